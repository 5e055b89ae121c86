/*
 * Checks the Speller text in both directions with tables of cases: the LCID read out of a stored
 * value, and the value built from an LCID and a variant. The edges are missing digits, several
 * backslashes, overflow and an embedded NUL.
 */
#include "langdefault/catalog/speller_setting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SpellerSetting, LcidIsTheLeadingNumberBeforeTheLastBackslash) {
  struct Case {
    // A std::string, because the last case holds a NUL: its length of 10 keeps "10", the NUL and
    // "33\Norm", and reading stops at the NUL with 10.
    std::string setting;
    int lcid;
  } cases[] = {
      {"1033\\Normal", 1033},
      {"3082\\Legal", 3082},
      {"19\\Normal", 19},
      {"1033", 0},  // no backslash: nothing before it to read
      {"", 0},
      {"\\Normal", 0},
      {"abc\\Legal", 0},
      {"1033abc\\Legal", 1033},
      {"1033\\x\\Complete", 1033},
      {"10\\33\\Complete", 10},
      {" 1033\\Normal", 0},
      {"-1033\\Normal", 0},
      {"2147483647\\Normal", 2147483647},
      {"2147483648\\Normal", 0},  // would wrap
      {"4294968329\\Normal", 0},  // 2^32 + 1033 must not come out as 1033
      {std::string("10\0" "33\\Normal", 10), 10},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLcidFromSetting(c.setting), c.lcid) << c.setting;
}

TEST(SpellerSetting, StoredTextIsLcidBackslashVariantKeyName) {
  struct Case {
    int lcid;
    int variant;
    const char* text;
  } cases[] = {
      {1033, 0, "1033\\Normal"},   {2057, 1, "2057\\Concise"}, {3082, 2, "3082\\Complete"},
      {1031, 3, "1031\\Medical"},  {1031, 4, "1031\\Legal"},   {1036, -1, "1036\\Normal"},
      {1036, 5, "1036\\Normal"},   {1061, 0, "1061\\Normal"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSpellerSetting(c.lcid, c.variant), c.text);
}

}  // namespace
