#include "proofreg/named_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The key is told by the letter G of both names: every place and overlap of
// the names must give what searching for each whole name gives.
TEST(NamedValue, KeyIsToldByEitherNameAnywhereInThePath) {
  const char* const paths[] = {
      "SOFTWARE\\MORPHOLOGIC\\SPELLER",
      "SOFTWARE\\ZIVUDUVAD\\SHARED TOOLS\\PROOFING TOOLS\\GRAMMAR\\1033\\LANGUAGE",
      "LANGUAGE",
      "MORPHOLOGIC",
      "XMORPHOLOGICX",
      "LANGUAG",
      "ANGUAGE",
      "MORPHOLOGI",
      "ORPHOLOGIC",
      "LANGLANGUAGE",
      "LANGUAGLANGUAGE",
      "MORPHOLOGMORPHOLOGIC",
      "GGGGGGGGGGG",
      "G",
      "",
      "SOFTWARE\\BENCH\\SPELLING\\1024\\NORMAL",
      "SOFTWARE\\VENDOR\\LANGUAGES\\X",
      "SOFTWARE\\VENDOR\\Language\\X",  // not upper-cased: no match
  };
  for (const std::string path : paths) {
    const bool expected =
        path.find("MORPHOLOGIC") != std::string::npos || path.find("LANGUAGE") != std::string::npos;
    EXPECT_EQ(IsNamedValueKey(path), expected) << path;
  }
}

}  // namespace
