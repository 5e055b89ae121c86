#include <gtest/gtest.h>

#include "setup/engine/engine_test_support.h"
#include "setup/kit/setup_file.h"

namespace {

class PathMacros : public EngineTest {};

TEST_F(PathMacros, ExpandKnownNamesAndDropEverythingElse) {
  struct Case {
    const char* pattern;
    const char* expanded;
  };
  const Case cases[] = {
      {"%SRCDIR%X.LEX", "C:\\SETUP\\X.LEX"},
      {"%TOOLDIR%X.LEX", "C:\\Common\\Zivuduvad Shared\\Proof\\X.LEX"},
      {"%WORDDIR%X.LEX", "C:\\Zezivi\\X.LEX"},
      {"%TEMPLATEDIR%X.LEX", "C:\\ZezivPROOF\\X.LEX"},
      {"%tooldir%X.LEX", "X.LEX"},  // names compare case-sensitively
      {"ABC%DEF", "ABCDEF"},        // a lone '%' is deleted
      {"%%X", "X"},                 // an empty span
      {"%HELPDIR%%WEXODIR%X", "X"},  // the markers of the help and maker's folders
      {"%SRCDIR%%SRCDIR%", "C:\\SETUP\\C:\\SETUP\\"},
      {"D:\\PLAIN\\X", "D:\\PLAIN\\X"},
      {"", ""},
  };
  const CSetupFile entry = Entry();
  for (const Case& c : cases) {
    std::string path = c.pattern;
    entry.ExpandMacros(path);
    EXPECT_EQ(path, c.expanded) << c.pattern;
  }
}

TEST_F(PathMacros, FindMacroGivesTheSpanOrALonePercent) {
  const CSetupFile entry = Entry();
  int start = -1;
  int end = -1;
  EXPECT_FALSE(entry.FindMacro(start, end, "NO MACRO"));
  ASSERT_TRUE(entry.FindMacro(start, end, "AB%CD%EF"));
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 5);
  ASSERT_TRUE(entry.FindMacro(start, end, "AB%CD"));
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 2);
  std::string path = "AB%CD%EF";
  entry.ReplaceRange(2, 5, path, "<>");
  EXPECT_EQ(path, "AB<>EF");
}

// A folder name may hold a '%'; expanding it must not expand its own text
// again, which would never end.
TEST_F(PathMacros, AFolderHoldingAMacroIsInsertedOnce) {
  run_.m_strSourceDir = "C:\\%SRCDIR%";
  const CSetupFile entry = Entry();
  std::string path = "%SRCDIR%A";
  entry.ExpandMacros(path);
  EXPECT_EQ(path, "C:\\%SRCDIR%\\A");
}

TEST_F(PathMacros, DestinationEndingInAMacroGetsTheEntryName) {
  const CSetupFile readme = Entry("README.DOC", "%WORDDIR%", 1, 0, 1);
  const CSetupFile manual = Entry("README.DOC", "%WORDDIR%MANUAL.DOC", 1, 0, 1);
  std::string dest;
  readme.GetDestPath(dest);
  EXPECT_EQ(dest, "C:\\Zezivi\\README.DOC");
  manual.GetDestPath(dest);
  EXPECT_EQ(dest, "C:\\Zezivi\\MANUAL.DOC");
  std::string source;
  manual.GetSourcePath(source);
  EXPECT_EQ(source, "C:\\SETUP\\README.DOC");
}

}  // namespace
