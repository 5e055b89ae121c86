// The wizard's start, apart from the rest of lexinstall's start-up: the
// program the user runs needs no Qt for an unattended run, so
// it hands the wizard to the front end "lexinstall-wizard" beside it, which
// links them and runs the wizard itself.
#pragma once

#include <string>

// Runs the wizard for `commandLine` (marker, folders and options) with the
// program's arguments; returns the program's exit code.
int StartWizard(const std::string& commandLine, int argc, char** argv);
