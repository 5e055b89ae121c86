// lexinstall's command line as a user types it: each case is the arguments,
// the exit code and the start of the first line printed. None of these
// reaches a machine image or a display.
#include <string>

#include <gtest/gtest.h>

#include "platform/files/testing/program_run.h"

namespace {

using platform::testing::ProgramRun;

// The three variables HaveDisplay looks at are taken out of the environment and WINEPREFIX names a
// folder that does not exist, so a line that parses still ends at the image. The arguments are
// pasted in unquoted: the shell splits them at spaces, as it would for a user.
ProgramRun Lexinstall(const std::string& arguments) {
  return platform::testing::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM WINEPREFIX=/nonexistent " +
                                     std::string(LEXINSTALL_BINARY) + " " + arguments);
}

// The exit code tells how far a line got: 1 comes from parsing, before the image is opened, and 2
// from opening the image. Help and version end with 0 before the image is touched, so they work
// without one.
TEST(LexinstallCommandLine, UsageErrorsAreNamed) {
  struct Case {
    const char* arguments;
    int code;
    const char* firstLine;
  };
  const Case cases[] = {
      {"--version", 0, "lexinstall 1."},
      {"--help", 0, "lexinstall: installs, registers and removes"},
      {"-x", 1, "lexinstall: unknown option -x;"},
      {"-V", 1, "lexinstall: unknown option -V;"},
      {"--source /tmp --remove", 1, "lexinstall: --remove works only with --unattended; the wizard offers removal"},
      {"--unattended", 1, "lexinstall: --source DIR is needed"},
      {"--unattended --remove", 1, "lexinstall: --source DIR is needed"},
      {"--sauce /tmp", 1, "lexinstall: unknown option --sauce"},
      {"--dry-run", 1, "lexinstall: --source DIR is needed"},
      {"--dry-run --remove", 1, "lexinstall: --source DIR is needed"},
      {"--verify", 1, "lexinstall: --source DIR is needed"},
      {"--source /tmp --verify --dry-run", 1, "lexinstall: --verify changes nothing already"},
      {"--source /tmp --verify", 2, "lexinstall: "},
      {"--source /tmp --json", 1, "lexinstall: --json, --quiet, --progress and --log work only with --unattended"},
      {"--source /tmp --quiet", 1, "lexinstall: --json, --quiet, --progress and --log work only with --unattended"},
      {"--source /tmp --unattended --log", 1, "lexinstall: --log needs a value"},
      {"--source /tmp --unattended --verbose", 1, "lexinstall: unknown option --verbose"},
      // A well-formed line goes on to the image, which is not there.
      {"--source /tmp --unattended", 2, "lexinstall: "},
      {"--source /tmp --dry-run", 2, "lexinstall: "},
      {"--source /tmp --dry-run --remove --json", 2, "lexinstall: "},
      {"--source /tmp --unattended --quiet --no-progress --log /dev/null", 2, "lexinstall: "},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Lexinstall(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.output;
    // Only as many characters as the expected text has are compared. For "lexinstall: " that is
    // 12, so the image cases check the prefix and leave the reason open. The output must hold
    // stderr too, where Fail prints.
    EXPECT_EQ(run.output.substr(0, std::string(c.firstLine).size()), c.firstLine) << c.arguments << "\n" << run.output;
  }
}

}  // namespace
