// Runs a command line in a shell and keeps what it printed and its exit
// code: how the tests run the built programs as a user does.
#pragma once

#include <filesystem>
#include <string>

namespace platform::testing {

struct ProgramRun {
  int code = -1;  // -1 when the program did not end by itself
  std::string output;  // standard output and error together
  std::string FirstLine() const { return output.substr(0, output.find('\n')); }
};

// `command` through /bin/sh, with its standard error joined to its output.
ProgramRun RunShell(const std::string& command);

struct RunResult {
  int code = -1;  // -1 when the program did not end by itself
  std::string out;
  std::string err;
};

// `command` through /bin/sh with its standard output and error kept apart,
// by way of two files in `folder` that are gone again when it returns.
RunResult RunCapturing(const std::string& command, const std::filesystem::path& folder);

}  // namespace platform::testing
