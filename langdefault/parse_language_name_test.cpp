/*
 * Checks the lookup from display name to LCID and variant against images holding chosen spelling
 * tools. Names come from the active resource source, so the tests vary that as well as the
 * registry: English, Italian and a made-up table with duplicate names. Failed lookups are also
 * checked for leaving their output arguments alone.
 */
#include "langdefault/parse_language_name.h"

#include <gtest/gtest.h>

#include "langdefault/language_test_image.h"
#include "platform/res/module.h"
#include "platform/res/test_fixtures.h"
#include "proofreg/proof_tool_inventory.h"

namespace {

using langtest::Join;
using langtest::Speller;

// TearDown puts the program module back as resource source after the Italian test. Program
// resources replaced by the duplicate-name test are restored by the next SetUp.
class ParseLanguageNameTest : public ::testing::Test {
 protected:
  void SetUp() override { langtest::UseEnglishNames(); }
  void TearDown() override {
    platform::SetResourceSource(platform::ProgramModule());
    platform::RegistryFlushCache();
  }
};

TEST_F(ParseLanguageNameTest, FindsOnlyInstalledToolsByTheirExactDisplayName) {
  platform::testing::TestImage image(Join({Speller(1033, "NORMAL"), Speller(1031, "LEGAL"),
                                           Speller(1061, "CONCISE"), Speller(19, "NORMAL")}));
  struct Case {
    const char* name;
    bool found;
    int lcid;
    int variant;
  } cases[] = {
      {"English (United States)", true, 1033, 0},
      {"German (Standard) Legal", true, 1031, 4},
      {"1061 Concise", true, 1061, 1},
      {"German (Standard)", false, 77, 7},        // only its Legal variant is installed
      {"English (United States) Legal", false, 77, 7},
      {"english (united states)", false, 77, 7},  // letter case counts
      {"English (United States) ", false, 77, 7},
      {"English (United", false, 77, 7},
      {"French (Standard)", false, 77, 7},        // never invented from the text
      {"1036", false, 77, 7},
      {"Dutch Preferred", false, 77, 7},          // language key 19 is not read
      {"", false, 77, 7},
  };
  for (const auto& c : cases) {
    // 77 and 7 are preset markers that match no installed tool, so a failed lookup that wrote to
    // either argument would show.
    int lcid = 77;
    int variant = 7;
    EXPECT_EQ(ParseLanguageName(c.name, lcid, variant), c.found) << c.name;
    EXPECT_EQ(lcid, c.lcid) << c.name;
    EXPECT_EQ(variant, c.variant) << c.name;
  }
}

TEST_F(ParseLanguageNameTest, MatchesTheNamesOfTheCurrentResourceSource) {
  platform::testing::TestImage image(Speller(1033, "NORMAL"));
  platform::HMODULE italian = platform::LoadLibraryFromHostPath(std::string(LEX_MODULES_DIR) + "/1040.DLL");
  ASSERT_NE(italian, nullptr);
  ASSERT_TRUE(platform::SetResourceSource(italian));
  int lcid = 0;
  int variant = -1;
  // With Italian names active, the English name of the same installed tool is no longer
  // recognised.
  EXPECT_FALSE(ParseLanguageName("English (United States)", lcid, variant));
  EXPECT_TRUE(ParseLanguageName("Inglese (Stati Uniti)", lcid, variant));
  EXPECT_EQ(lcid, 1033);
  EXPECT_EQ(variant, 0);
  platform::FreeLibrary(italian);
}

TEST_F(ParseLanguageNameTest, TwoToolsOfOneNameResolveToTheFirstInInventoryOrder) {
  // A resource source that names 1033 (string 135) and 2057 (string 136) alike.
  std::vector<std::u16string> slots(7);
  // String blocks hold 16 entries. String 135 is in block 135 / 16 + 1 = 9, which starts at 128,
  // so seven empty slots come before it and 136 follows directly.
  slots.push_back(u"Same");
  slots.push_back(u"Same");
  platform::testing::Bytes res = platform::testing::ResFileStart();
  platform::testing::AddResRecord(res, 6 /* RT_STRING */, 135 / 16 + 1, 0x0409, platform::testing::StringBlock(slots));
  ASSERT_TRUE(platform::SetProgramResources(res.data(), res.size()));

  // Both registration orders are tried, and the expected winner is read from the inventory, so the
  // test does not assume how registration order affects it.
  for (const std::string& keys : {Join({Speller(2057, "NORMAL"), Speller(1033, "NORMAL")}),
                                  Join({Speller(1033, "NORMAL"), Speller(2057, "NORMAL")})}) {
    platform::testing::TestImage image(keys);
    CProofToolList spellers;
    EnumSpellers(spellers);
    ASSERT_EQ(spellers.GetCount(), 2);
    int lcid = 0;
    int variant = -1;
    EXPECT_TRUE(ParseLanguageName("Same", lcid, variant));
    EXPECT_EQ(lcid, spellers.GetAt(0).m_nLanguage);
  }
}

TEST_F(ParseLanguageNameTest, NothingInstalledFindsNothing) {
  platform::testing::TestImage image;
  int lcid = 1033;
  int variant = 0;
  EXPECT_FALSE(ParseLanguageName("English (United States)", lcid, variant));
  // The arguments started as the very language asked for, so only the false result tells that
  // nothing was found.
  EXPECT_EQ(lcid, 1033);
  EXPECT_EQ(variant, 0);
}

}  // namespace
