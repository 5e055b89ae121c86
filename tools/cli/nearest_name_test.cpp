/*
 * Checks the distance for each kind of slip, then the suggestions for command names and for dashed
 * options, including words that must get no suggestion.
 */
#include "tools/cli/nearest_name.h"

#include <gtest/gtest.h>

namespace lexcli {
namespace {

TEST(EditDistanceTest, CountsEachKindOfSlip) {
  EXPECT_EQ(EditDistance("dump", "dump"), 0u);
  EXPECT_EQ(EditDistance("dmp", "dump"), 1u);     // a letter left out
  EXPECT_EQ(EditDistance("dumpp", "dump"), 1u);   // one too many
  EXPECT_EQ(EditDistance("dunp", "dump"), 1u);    // a wrong one
  EXPECT_EQ(EditDistance("dupm", "dump"), 1u);    // two swapped
  EXPECT_EQ(EditDistance("", "dump"), 4u);
  // The "i" the two words share saves one of the six edits.
  EXPECT_EQ(EditDistance("build", "verify"), 5u);
}

TEST(NearestNameTest, SuggestsOnlyPlausibleSlips) {
  const std::vector<std::string> commands{"build", "dump", "verify", "compress", "expand"};
  struct Case {
    const char* word;
    const char* expected;
  };
  // "exp" is three edits from "expand" and may have only one, so the prefix rule finds it.
  const Case cases[] = {
      {"dmp", "dump"},       {"biuld", "build"},  {"verfy", "verify"}, {"compres", "compress"},
      {"exp", "expand"},     // the start of one name
      {"frobnicate", ""},    {"x", ""},           {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NearestName(c.word, commands), c.expected) << c.word;
}

TEST(NearestNameTest, OptionDashesAreNotCountedAsLetters) {
  const std::vector<std::string> options{"--json", "--machine", "--help", "--version"};
  EXPECT_EQ(NearestName("--jsn", options), "--json");
  EXPECT_EQ(NearestName("--machin", options), "--machine");
  // The swapped "re" counts as one slip, not two.
  EXPECT_EQ(NearestName("--vresion", options), "--version");
  EXPECT_EQ(NearestName("--xyz", options), "");
  // This starts every option but holds no letter, so nothing is suggested.
  EXPECT_EQ(NearestName("--", options), "");
}

}  // namespace
}  // namespace lexcli
