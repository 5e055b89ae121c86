// lexinstall's start of the wizard: the program replaces itself with the
// wizard front end beside it, with the same arguments, so that only a run
// that shows windows loads Qt.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "setup/app/lexinstall/wizard_start.h"

namespace {

// The same code as a wizard that cannot show itself for want of a display.
constexpr int kExitNoWizard = 3;

std::string WizardFrontEnd() {
  std::error_code failure;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
  return (self.parent_path() / "lexinstall-wizard").string();
}

}  // namespace

int StartWizard(const std::string& /*commandLine*/, int argc, char** argv) {
  const std::string program = WizardFrontEnd();
  std::vector<char*> arguments(argv, argv + argc);
  arguments[0] = const_cast<char*>(program.c_str());
  arguments.push_back(nullptr);
  ::execv(program.c_str(), arguments.data());
  std::fprintf(stderr, "lexinstall: the setup wizard cannot start: %s: %s\n", program.c_str(), std::strerror(errno));
  return kExitNoWizard;
}
