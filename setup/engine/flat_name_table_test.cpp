#include "setup/engine/flat_name_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Enough names to grow the slots several times over, with keys that share
// long prefixes (as a folder's F00001.LEX ... do): every one is found with
// its own value after all growth, a second addition keeps the first value,
// and a name never added is not found.
TEST(FlatNameTable, FindsEveryAddedNameAcrossGrowthAndKeepsTheFirstValue) {
  FlatNameTable<int> table;
  EXPECT_EQ(table.Find("F00000.LEX"), nullptr);
  constexpr int kCount = 5000;
  for (int i = 0; i < kCount; ++i) {
    const auto added = table.Emplace("F" + std::to_string(100000 + i) + ".LEX", i);
    ASSERT_TRUE(added.second) << i;
    ASSERT_EQ(*added.first, i);
  }
  EXPECT_EQ(table.Size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    const std::string key = "F" + std::to_string(100000 + i) + ".LEX";
    const int* value = table.Find(key);
    ASSERT_NE(value, nullptr) << key;
    EXPECT_EQ(*value, i) << key;
    const auto again = table.Emplace(key, -1);
    EXPECT_FALSE(again.second) << key;
    EXPECT_EQ(*again.first, i) << key;
  }
  EXPECT_EQ(table.Size(), static_cast<std::size_t>(kCount));
  EXPECT_EQ(table.Find("F" + std::to_string(100000 + kCount) + ".LEX"), nullptr);
  EXPECT_EQ(table.Find(""), nullptr);
  *table.Find("F100007.LEX") = 70;  // a value found may be changed in place
  EXPECT_EQ(*table.Find("F100007.LEX"), 70);

  table.Clear();
  EXPECT_EQ(table.Size(), 0u);
  EXPECT_EQ(table.Find("F100001.LEX"), nullptr);
  EXPECT_TRUE(table.Emplace("F100001.LEX", 9).second);
  EXPECT_EQ(*table.Find("F100001.LEX"), 9);
}

}  // namespace
