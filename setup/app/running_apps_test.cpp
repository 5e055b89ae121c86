/*
 * Checks the matching of window titles, the split of names into columns and the scan of a real X
 * display. The first two work on plain tables of cases, while the scan starts a private Xvfb
 * server, so that windows on the user's own desktop cannot affect it.
 */
#include "setup/app/running_apps.h"

#include <gtest/gtest.h>

#include "platform/ui/core/xvfb_test_server.h"

namespace {

// The match is on the exact text apart from case, so a doubled or missing space between the words
// gives 0.
TEST(RunningAppBit, TheFirstApplicationTheTitleNamesCounts) {
  const struct {
    const char* title;
    std::uint32_t bit;
  } cases[] = {
      {"Document1 - Zivuduvad Word", kAppWord},
      {"zivuduvad excel - Book1", kAppExcel},
      {"Zivuduvad Excel and Zivuduvad Word", kAppWord},  // table order, not title order
      {"Zivuduvad PowerPoint - [Presentation1]", kAppPowerPoint},
      {"ZIVUDUVAD PROJECT", kAppProject},
      {"Inbox - Zivuduvad Exchange", kAppExchange},
      {"Zivuduvad Access", kAppAccess},
      {"Inbox - Zivuduvad Outlook", kAppOutlook},
      {"Zivuduvad  Word", 0},
      {"ZivuduvadWord", 0},
      {"Notepad", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RunningAppBit(c.title), c.bit) << c.title;
}

TEST(RunningAppColumns, FourNamesInTheFirstColumnTheRestInTheSecond) {
  const struct {
    std::uint32_t mask;
    int count;
    const char* first;
    const char* second;
  } cases[] = {
      {0, 0, "", ""},
      {kAppOutlook, 1, "Zivuduvad Outlook", ""},
      {kAppWord | kAppExcel | kAppPowerPoint | kAppProject | kAppOutlook, 5,
       "Zivuduvad Word\nZivuduvad Excel\nZivuduvad PowerPoint\nZivuduvad Project", "Zivuduvad Outlook"},
      {0x7F, 7, "Zivuduvad Word\nZivuduvad Excel\nZivuduvad PowerPoint\nZivuduvad Project",
       "Zivuduvad Exchange\nZivuduvad Access\nZivuduvad Outlook"},
      {kAppExcel | kAppAccess, 2, "Zivuduvad Excel\nZivuduvad Access", ""},
      {0x80, 0, "", ""},  // bits of no application
  };
  for (const auto& c : cases) {
    // The stale texts prove that both columns are cleared, even when the mask names nothing.
    std::string first = "stale", second = "stale";
    EXPECT_EQ(RunningAppColumns(c.mask, first, second), c.count) << c.mask;
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

TEST(ScanRunningApps, EveryTopLevelWindowCounts) {
  if (!platform::testing::XvfbTestServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
  platform::testing::XvfbTestServer server;
  ASSERT_TRUE(server.Start());
  // An empty server gives 0 first, so the bits found below can come only from the windows added
  // here.
  EXPECT_EQ(ScanRunningApps(server.Display().c_str()), 0u);
  server.AddWindow("Untitled - Notepad");
  server.AddWindow("Document1 - Zivuduvad Word");
  server.AddWindow("Inbox - Zivuduvad Outlook");
  // The 300 filler characters push the name past the part of the title that is read, so its bit
  // must be absent from the mask.
  server.AddWindow(std::string(300, 'x') + " Zivuduvad Excel");  // beyond the 254 characters read
  EXPECT_EQ(ScanRunningApps(server.Display().c_str()), kAppWord | kAppOutlook);
}

TEST(ScanRunningApps, WithoutADisplayNothingRuns) {
  EXPECT_EQ(ScanRunningApps(":no-such-display"), 0u);
}

}  // namespace
