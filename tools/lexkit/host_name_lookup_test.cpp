#include "tools/lexkit/host_name_lookup.h"

#include <gtest/gtest.h>

#include "platform/files/testing/scratch_folder.h"

namespace lexkit {
namespace {

using platform::testing::ScratchFolder;

TEST(HostNameLookupTest, MatchesEachComponentWithoutRegardToCase) {
  ScratchFolder folder;
  folder.Write("Disk2/Sub/ReadMe.Tx_", "x");
  folder.Write("Disk2/se\xC3\xB1or.lex", "x");  // UTF-8 on the host
  struct Case {
    const char* windowsName;
    const char* found;  // relative to the folder; null: not found
  };
  for (const Case& c : {Case{"DISK2\\SUB\\README.TX_", "Disk2/Sub/ReadMe.Tx_"},
                        Case{"disk2\\sub\\readme.tx_", "Disk2/Sub/ReadMe.Tx_"},
                        Case{"DISK2\\SE\xD1OR.LEX", "Disk2/se\xC3\xB1or.lex"},  // Windows-1252 in the kit
                        Case{"DISK2\\SUB\\README.TXT", nullptr}, Case{"DISK2\\\\SUB", nullptr},
                        Case{"", nullptr}}) {
    const std::optional<std::filesystem::path> found = FindNoCase(folder.path(), c.windowsName);
    if (c.found == nullptr) {
      EXPECT_FALSE(found.has_value()) << c.windowsName;
    } else {
      ASSERT_TRUE(found.has_value()) << c.windowsName;
      EXPECT_EQ(*found, folder.path() / c.found);
    }
  }
}

TEST(HostNameLookupTest, ExactMatchWinsOverOneDifferingInCase) {
  ScratchFolder folder;
  folder.Write("a.lex", "lower");
  folder.Write("A.LEX", "upper");
  EXPECT_EQ(FindNoCase(folder.path(), "A.LEX"), folder.path() / "A.LEX");
  EXPECT_EQ(FindNoCase(folder.path(), "a.lex"), folder.path() / "a.lex");
}

}  // namespace
}  // namespace lexkit
