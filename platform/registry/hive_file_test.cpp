#include "platform/registry/hive_file.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/testing/kill_mid_write.h"
#include "platform/files/testing/scratch_folder.h"

namespace platform {
namespace {

// A registry writer killed while it writes the hive leaves the old hive,
// whole, and nothing beside it; one that is not killed leaves the new one.
TEST(HiveFile, AWriterKilledMidWriteLeavesTheOldHive) {
  const testing::ScratchFolder scratch;
  const std::string oldHive = "WINE REGISTRY Version 2\n\n[Software] 1\n";
  const std::string path = scratch.Write("system.reg", oldHive).string();
  std::string newHive = oldHive;
  for (int i = 0; i < 20000; ++i) newHive += "[Software\\\\Key" + std::to_string(i) + "] 1\n";
  std::string error;
  EXPECT_TRUE(testing::KilledMidWrite([&] { ReplaceHiveFile(path, newHive, error); }, oldHive.size() + 100));
  EXPECT_EQ(testing::ScratchFolder::Read(path), oldHive);
  std::size_t entries = 0;
  for (const auto& item : std::filesystem::directory_iterator(scratch.path())) entries += item.exists();
  EXPECT_EQ(entries, 1u) << "no temporary left beside the hive";
  EXPECT_FALSE(testing::KilledMidWrite([&] { ReplaceHiveFile(path, newHive, error); }, 16 << 20));
  EXPECT_EQ(testing::ScratchFolder::Read(path), newHive);
}

}  // namespace
}  // namespace platform
