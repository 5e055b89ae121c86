/*
 * Checks string lookup through whole fixture files and block decoding on hand-made blocks, where a
 * missing slot or a broken count must give no text.
 */
#include "platform/res/string_table.h"

#include <gtest/gtest.h>

#include "platform/res/test_fixtures.h"

namespace platform {
namespace {

using testing::Bytes;

class FixtureStrings : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureStrings, FindsIdsOnBothSidesOfBlockBoundaries) {
  const auto table = ResourceTable::FromFile(testing::FixturePath(GetParam()));
  ASSERT_TRUE(table);
  // Ids 15 and 16 are slot 15 of block 1 and slot 0 of block 2. Id 4000 needs block 251, which the
  // fixtures lack, while 17 and 202 are empty slots of blocks that exist.
  struct Case {
    std::uint32_t id;
    const char* text;  // null: absent
  } cases[] = {
      {0, nullptr},          {1, "first"},
      {15, "last of block one"}, {16, "first of block two"},
      {17, nullptr},         {109, "Proofing Tools Setup"},
      {124, "%d K"},         {200, "Portugu\xEAs"},
      {201, "Pi\xF9"},       {202, nullptr},
      {4000, nullptr},       {0x10001, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> text = FindString(*table, c.id, 0x0410);
    if (c.text == nullptr) {
      EXPECT_FALSE(text) << c.id;
    } else {
      EXPECT_EQ(text.value_or("<absent>"), c.text) << c.id;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ResAndDll, FixtureStrings, ::testing::Values("fixture.res", "fixture.dll"));

TEST(StringBlockTest, ASlotPastTheBlockOrACountPastItsEndIsAbsent) {
  Bytes block = testing::StringBlock({u"a", u"bc"});
  EXPECT_EQ(DecodeStringBlockEntry(block, 1).value_or("?"), "bc");
  // An empty slot decodes to empty text; FindString is what turns that into absent.
  EXPECT_EQ(DecodeStringBlockEntry(block, 15).value_or("?"), "");
  Bytes cut(block.begin(), block.begin() + 6);  // "a" and the count of "bc" only
  EXPECT_FALSE(DecodeStringBlockEntry(cut, 1));
  // Slot 2 fails too, since stepping over slot 1 needs the 4 bytes that were cut off.
  EXPECT_FALSE(DecodeStringBlockEntry(cut, 2));
  Bytes huge = block;
  testing::SetU16(huge, 0, 0xFFFF);
  EXPECT_FALSE(DecodeStringBlockEntry(huge, 0));
  EXPECT_FALSE(DecodeStringBlockEntry(huge, 1));
}

TEST(StringBlockTest, TextBeyondWindows1252BecomesQuestionMarks) {
  const Bytes block = testing::StringBlock({u"\u20AC \u0416"});
  // 0x80 is the euro sign in Windows-1252; the Cyrillic letter has no code there.
  EXPECT_EQ(DecodeStringBlockEntry(block, 0).value_or(""), "\x80 ?");
}

}  // namespace
}  // namespace platform
