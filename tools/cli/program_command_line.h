// The command-line style lexkit and lexmachine share, on top of CLI11:
//   - `--version` on the program and on every subcommand;
//   - a mistyped subcommand or option is named with the nearest one
//     ("lexkit: unknown subcommand 'dmp'; did you mean 'dump'?");
//   - every message starts with the program's name;
//   - help and version end with 0, usage errors with the program's usage code.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace lexcli {

// "lexkit 1.0.0": the program's name and the project's version.
std::string VersionText(const std::string& program);

// Gives `app` and every subcommand below it (added before this call) a
// `--version` flag that prints VersionText(program).
void AddVersionFlags(CLI::App& app, const std::string& program);

// Every command's help in one text: the program's own help, then for each
// subcommand (depth first) a block headed "PROGRAM SUB ARGS [OPTIONS]:" with
// its description, arguments and options, then the program's footer. It is
// what the man pages are made of (help2man reads each block as a section).
std::string FullHelp(CLI::App& app);

// Gives `app` a `--help-all` flag that prints FullHelp and ends with 0.
void AddFullHelpFlag(CLI::App& app);

// What is wrong with `args` (without the program name) that CLI11 would
// report less helpfully: an unknown subcommand or option, with the nearest
// known name, or a missing subcommand, with the ones there are. Empty when
// the words name only known subcommands and options.
std::string DiagnoseWords(CLI::App& app, const std::vector<std::string>& args);

// Parses argv into `app`. Returns true when the program is to go on; false
// when it is to end with `exitCode`: 0 after printing help or the version,
// `usageCode` after a usage error, which is printed on standard error as
// one line "PROGRAM: what is wrong (see PROGRAM [SUBCOMMAND] --help)".
bool ParseProgramArguments(CLI::App& app, const std::string& program, int argc, const char* const* argv,
                           int usageCode, int& exitCode);

}  // namespace lexcli
