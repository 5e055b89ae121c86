/*
 * Checks the name helpers on small fixed examples, mainly at their edges: short texts, dots in
 * folder names, and patterns with or without a closing percent sign.
 */
#include "tools/lexkit/kit_names.h"

#include <gtest/gtest.h>

namespace lexkit {
namespace {

TEST(KitNamesTest, ExtensionIsTheLastFourCharactersUpperCased) {
  EXPECT_EQ(PathExtension("c:\\p\\mssp.ta2"), ".TA2");
  EXPECT_EQ(PathExtension("A.B"), "A.B");
  EXPECT_TRUE(IsContinuationExtension(".TA5"));
  // A first part creates the installed file, so .TA1 is not a continuation; .TA5 is the last
  // extension that is.
  EXPECT_FALSE(IsContinuationExtension(".TA1"));
  EXPECT_FALSE(IsContinuationExtension(".TA6"));
}

TEST(KitNamesTest, SplitPartsReplaceTheExtensionOfTheLastComponent) {
  struct Case {
    const char* name;
    int part;
    const char* expected;
  };
  // The dot in SUB.D belongs to the folder, so THES counts as having no extension and gets .TA3
  // appended.
  for (const Case& c : {Case{"MSSPES.LEX", 1, "MSSPES.TA1"}, Case{"MSSPES.LEX", 2, "MSSPES.TA2"},
                        Case{"SUB.D\\THES", 3, "SUB.D\\THES.TA3"}, Case{"SUB\\A.B.C", 2, "SUB\\A.B.TA2"}}) {
    EXPECT_EQ(SplitPartName(c.name, c.part), c.expected) << c.name;
  }
}

TEST(KitNamesTest, PatternEndingInMacroGetsTheName) {
  EXPECT_EQ(DestinationWithName("%TOOLDIR%", "A.LEX"), "%TOOLDIR%A.LEX");
  EXPECT_EQ(DestinationWithName("%WORDDIR%MANUAL.DOC", "A.DO_"), "%WORDDIR%MANUAL.DOC");
  EXPECT_EQ(LastComponent("A\\B\\C.TXT"), "C.TXT");
}

}  // namespace
}  // namespace lexkit
