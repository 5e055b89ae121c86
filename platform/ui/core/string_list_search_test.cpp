/*
 * Runs the prefix search, the exact search and the sorted insert on small lists and compares the
 * indexes or the final order with fixed answers. Both searches share kLanguages, so its order
 * fixes the expected numbers.
 */
#include "platform/ui/core/string_list_search.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The last literal is split because a hex escape takes every hex digit after it, and the "a" of
// "ais" would become part of \xE7.
const std::vector<std::string> kLanguages = {"English (Australia)", "English (United Kingdom)",
                                             "English (United States)", "English (United States) Legal",
                                             "Espa\xF1ol", "Fran\xE7" "ais"};

// With a start of 3 the search passes 4, 5 and 0 before it matches at 1.
TEST(StringListSearch, SelectStringFindsTheFirstItemBeginningWithTheText) {
  struct Case {
    const char* what;
    int startAfter;
    std::string prefix;
    int expected;
  } cases[] = {
      {"whole list", -1, "English (United States)", 2},
      {"case is ignored", -1, "ENGLISH (UNITED STATES) legal", 3},
      {"accented letters ignore case", -1, "FRAN\xC7", 5},
      {"prefix", -1, "Esp", 4},
      {"search starts after the index", 2, "English (United", 3},
      {"search wraps round", 3, "English (United", 1},
      {"start past the end restarts at the top", 99, "English", 0},
      {"no match", -1, "German", kListError},
      {"empty text never matches", -1, "", kListError},
      {"longer than every item", -1, "English (United States) Legal and more", kListError},
  };
  for (const auto& c : cases) EXPECT_EQ(FindStringPrefix(kLanguages, c.startAfter, c.prefix), c.expected) << c.what;
}

TEST(StringListSearch, ExactSearchNeedsTheWholeText) {
  EXPECT_EQ(FindStringExact(kLanguages, -1, "english (united states)"), 2);
  EXPECT_EQ(FindStringExact(kLanguages, -1, "English"), kListError);
  EXPECT_EQ(FindStringExact({}, -1, "x"), kListError);
}

TEST(StringListSearch, SortedInsertIgnoresCaseAndKeepsEqualItemsInArrivalOrder) {
  std::vector<std::string> items;
  for (const char* text : {"beta", "Alpha", "gamma", "ALPHA", "alpha2"}) {
    // "ALPHA" arrives when the list is Alpha, beta, gamma and must get index 1, after its equal.
    items.insert(items.begin() + SortedInsertIndex(items, text), text);
  }
  EXPECT_EQ(items, (std::vector<std::string>{"Alpha", "ALPHA", "alpha2", "beta", "gamma"}));
}

}  // namespace
}  // namespace platform
