// lexinstall's arguments on Linux. Two forms mean the same:
//
//   lexinstall 'WEXO "D:\" "D:\SETUP.EXE" /s'      the starter's command line:
//                                                the arguments joined with blanks
//   lexinstall --source D:\ --unattended           long options, turned into that line
//
// Long options: --source DIR, --modules DIR, --unattended (/s), --remove
// (/u), --admin (/a), --lang LCID (/L:LCID); --machine DIR chooses the
// machine image in either form, --no-desktop-entry leaves the Linux desktop's
// menu alone; --dry-run, --verify, --json, --quiet, --progress, --no-progress and
// --log FILE say what an unattended run tells; --help and --version print
// and end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "setup/app/command_line.h"

struct LaunchArguments {
  bool help = false;
  bool version = false;
  std::optional<std::string> machine;  // --machine DIR
  // The starter's form: every argument that is not a long option.
  std::vector<std::string> commandWords;
  // The long options' form.
  std::optional<std::string> source;
  std::optional<std::string> modules;
  std::optional<std::string> lang;
  bool unattended = false;
  bool remove = false;
  bool admin = false;
  bool noDesktopEntry = false;  // --no-desktop-entry, in either form
  // What an unattended run tells, in either form.
  bool dryRun = false;           // --dry-run: tell what would be done, change nothing
  bool verify = false;           // --verify: compare the image with what the kit installs
  bool json = false;             // --json: the result as a JSON object on stdout
  bool quiet = false;            // --quiet: no summary line
  std::optional<bool> progress;  // --progress / --no-progress; unset: when stderr is a terminal
  std::optional<std::string> log;  // --log FILE: every file and key changed

  bool UsesLongForm() const { return source || modules || lang || unattended || remove || admin; }
};

// Reads `args` (without the program name). False, with one line in `error`,
// for an unknown long option, a missing value, an LCID that is not a
// decimal number, a folder holding a double quote, or both forms at once.
bool ParseLaunchArguments(const std::vector<std::string>& args, LaunchArguments& out, std::string& error);

// The command line the program parses: the starter's words joined with
// blanks, or for the long options "WEXO", the quoted source folder, the
// quoted module folder followed by the program's name, and the options.
// `moduleDir` is the module folder in the form the program uses (a Windows
// path), used when --modules is not given or already converted.
std::string StarterCommandLine(const LaunchArguments& arguments, const std::string& moduleDir);

// The same request without the round trip through a line: the long options'
// fields as they are (the options in the starter's letters), or the
// starter's words parsed once. ANSI like the line.
StartRequest StartRequestOf(const LaunchArguments& arguments, const std::string& moduleDir);

// The --help text.
std::string LaunchUsage();
