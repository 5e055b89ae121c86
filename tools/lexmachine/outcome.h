// What one lexmachine command did, for main.cpp to print and exit with.
#pragma once

#include <string>

#include "tools/lexmachine/exit_codes.h"

namespace lexmachine {

// What a command did: its exit code and the texts for the two output streams
// (UTF-8 for the terminal, except where a command says otherwise).
struct Outcome {
  int exitCode = kExitOk;
  std::string output;
  std::string error;
};

}  // namespace lexmachine
