#include "setup/app/unattended_app.h"

#include <gtest/gtest.h>

namespace {

// The program decides on this test before any window library is needed, so
// it must agree with the application object's own reading of the line.
TEST(UnattendedAppTest, TheLineAsksForAnUnattendedRunExactlyWhenItsOptionsHaveS) {
  struct Case {
    const char* commandLine;
    bool unattended;
  };
  const Case cases[] = {
      {"WEXO \"D:\\\" \"D:\\SETUP.EXE\" /s", true},
      {"WEXO \"D:\\\" \"D:\\SETUP.EXE\" /S /u", true},
      {"WEXO \"D:\\\" \"D:\\SETUP.EXE\" /u", false},
      {"WEXO \"D:\\\" \"D:\\SETUP.EXE\"", false},
      {"WEXO /s \"D:\\\" \"D:\\SETUP.EXE\"", false},  // options before the paths are not seen
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsUnattendedCommandLine(c.commandLine), c.unattended) << c.commandLine;
}

TEST(UnattendedAppTest, IsTheCurrentApplicationWhileItLives) {
  CSetupAppState* before = CurrentSetupAppSlot();
  {
    CUnattendedApp app;
    EXPECT_EQ(CurrentSetupAppSlot(), &app);
  }
  EXPECT_EQ(CurrentSetupAppSlot(), before);
}

}  // namespace
