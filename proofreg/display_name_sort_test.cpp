#include "proofreg/display_name_sort.h"

#include <gtest/gtest.h>

namespace {

TEST(SortDisplayNames, SortsWithoutRegardToCaseAndKeepsEqualNamesInOrder) {
  struct Case {
    std::vector<std::string> in;
    std::vector<std::string> out;
  } const cases[] = {
      {{}, {}},
      {{"Only"}, {"Only"}},
      {{"German (Standard)", "english (United States)", "French (Standard)"},
       {"english (United States)", "French (Standard)", "German (Standard)"}},
      // Equal without case: the earlier stays earlier.
      {{"ENGLISH", "Danish", "english", "English"}, {"Danish", "ENGLISH", "english", "English"}},
      // Accented letters upper-case as the code page says: "é" equals "É".
      {{"\xC9z", "\xE9" "a"}, {"\xE9" "a", "\xC9z"}},
      {{"1061 Concise", "1061", "Afrikaans"}, {"1061", "1061 Concise", "Afrikaans"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = c.in;
    SortDisplayNames(names);
    EXPECT_EQ(names, c.out);
  }
}

}  // namespace
