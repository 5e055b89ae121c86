/*
 * Checks the index-to-name lookup with its limits, then the name-to-index lookup under both name
 * sets, which differ here only for names beginning with "Hyphenation".
 */
#include "langdefault/catalog/tool_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolNames, KeyNamesByIndex) {
  const char* expected[] = {"Spelling", "Hyphenate", "Grammar", "Thesaurus"};
  for (int tool = 0; tool < kToolCount; ++tool) EXPECT_STREQ(GetToolKeyName(tool), expected[tool]);
  // The nearest numbers on either side of the valid range 0 to 3.
  EXPECT_EQ(GetToolKeyName(-1), nullptr);
  EXPECT_EQ(GetToolKeyName(kToolCount), nullptr);
}

TEST(ToolNames, KeyNamesMatchByPrefixWithoutCase) {
  struct Case {
    const char* keyName;
    int setup;     // lexinstall
    int selector;  // dictpick
  } cases[] = {
      {"Spelling", 0, 0},      {"SPELLING", 0, 0},       {"spelling", 0, 0},
      {"Spellings", 0, 0},     {"Spell", -1, -1},        {"", -1, -1},
      {"Hyphenate", 1, 1},     {"HYPHENATE", 1, 1},      {"Hyphenates", 1, 1},
      {"Hyphenation", 1, -1},  {"HYPHENATION", 1, -1},   {"hyphenationS", 1, -1},
      {"Hyphenat", -1, -1},    {"Grammar", 2, 2},        {"grammarian", 2, 2},
      {"Thesaurus", 3, 3},     {"THESAURI", -1, -1},     {"Vendor", -1, -1},
      {" Spelling", -1, -1},   {"Spelling\\1033", 0, 0},
  };
  for (const Case& c : cases) {
    // The call without a name set must give the setup result, so the same expectation serves the
    // default and kSetup.
    EXPECT_EQ(GetToolIndex(c.keyName), c.setup) << c.keyName;
    EXPECT_EQ(GetToolIndex(c.keyName, ToolNameSet::kSetup), c.setup) << c.keyName;
    EXPECT_EQ(GetToolIndex(c.keyName, ToolNameSet::kSelector), c.selector) << c.keyName;
  }
}

}  // namespace
