#include "platform/process/win_exec.h"

#include <gtest/gtest.h>

#include "platform/files/testing/test_image.h"
#include "platform/process/testing/stand_in_wine.h"

namespace {

using platform::testing::StandInWine;
using platform::testing::TestImage;

TEST(WinExecTest, StartsTheProgramThroughWineForTheCurrentImageWithoutAShell) {
  TestImage image;
  StandInWine wine;
  // Characters a shell would act on reach the program untouched.
  const std::uint32_t result =
      platform::WinExec(R"("C:\Program Files\Office\winword.exe" "C:\Docs\a $HOME; b.doc")", 5);
  EXPECT_GT(result, 31u);
  // The script records "$@", which leaves out argv[0], so "wine" itself does not appear.
  const std::vector<std::string> expected = {"WINEPREFIX=" + image.Root(),
                                             R"(ARG=C:\Program Files\Office\winword.exe)",
                                             R"(ARG=C:\Docs\a $HOME; b.doc)"};
  EXPECT_EQ(wine.WaitForRecord(), expected);
}

TEST(WinExecTest, FailsQuietlyWhenWineCannotBeRun) {
  TestImage image;
  {
    StandInWine notAProgram(false);  // PATH holds no executable wine
    EXPECT_EQ(platform::WinExec("winword.exe x.doc", 5), platform::kWinExecFileNotFound);
    EXPECT_FALSE(notAProgram.WasRun());
  }
  {
    // Found, but its exec fails: a script without an interpreter line.
    StandInWine broken;
    std::ofstream(broken.Folder() / "wine", std::ios::trunc) << "\x7f" "ELF not really";
    // The file keeps its execute permission, so FindOnPath accepts it and the failure comes back
    // through the pipe.
    EXPECT_EQ(platform::WinExec("winword.exe x.doc", 5), platform::kWinExecFileNotFound);
  }
  StandInWine wine;
  EXPECT_EQ(platform::WinExec("   ", 5), platform::kWinExecBadFormat);
  // Checking without a wait is enough, since a blank line returns before anything is forked.
  EXPECT_FALSE(wine.WasRun());
}

}  // namespace
