/*
 * Checks the wildcard matcher on its own through a table, then the folder listing against files
 * created in a temporary image, including the last error left by each way a listing can end or
 * fail.
 */
#include "platform/files/file_finder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/files/file_errors.h"
#include "platform/files/file_status.h"
#include "platform/files/testing/test_image.h"

namespace platform {
namespace {

using testing::TestImage;

// The rows cover a dotless name under *.*, ? needing exactly one character, case folding beyond
// ASCII, and a many-starred pattern that must fail after backtracking. MSSP?_EN.* rejects
// mssp_en.lex because ? consumes the underscore and the next pattern character then meets E.
TEST(MatchesWildcard, MatchesAsWindowsDoes) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*", "anything", true},         {"*.*", "README", true},
      {"*.*", "a.b", true},            {"*.DIC", "mssp2_en.dic", true},
      {"*.dic", "mssp2_en.lex", false}, {"MSSP?_EN.*", "mssp2_en.lex", true},
      {"MSSP?_EN.*", "mssp_en.lex", false}, {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},      {"", "", true},
      {"\xE9*", "\xC9t\xE9", true},     {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaa", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
  }
}

TEST(FileFinder, ListsMatchesInTheirOwnCase) {
  TestImage image;
  image.WriteFile("drive_c/Proof/mssp2_en.lex", "12");
  image.WriteFile("drive_c/Proof/MSSP2_IT.LEX");
  image.WriteFile("drive_c/Proof/Readme.txt");
  image.MakeFolder("drive_c/Proof/Sub.lex");
  FileFinder finder;
  FindData data;
  std::vector<std::string> names;
  ASSERT_TRUE(finder.FindFirst("c:\\PROOF\\*.LEX", data));
  do {
    names.push_back(data.name);
    if (data.name == "mssp2_en.lex") {
      EXPECT_EQ(data.size, 2u);
    }
    if (data.name == "Sub.lex") {
      EXPECT_NE(data.attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    }
  } while (finder.FindNext(data));
  // The loop ends on a false FindNext, so this is the error of that last call.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  // Upper-case order puts EN before IT before SUB; plain byte order would put the lower-case
  // mssp2_en.lex last. The folder is listed beside the files.
  EXPECT_EQ(names, (std::vector<std::string>{"mssp2_en.lex", "MSSP2_IT.LEX", "Sub.lex"}));
}

TEST(FileFinder, ReportsEmptyAndMissing) {
  TestImage image;
  image.MakeFolder("drive_c/Empty");
  FileFinder finder;
  FindData data;
  EXPECT_FALSE(finder.FindFirst("C:\\Empty\\*.*", data));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(finder.FindFirst("C:\\Missing\\*.*", data));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // The bar is rejected in the name part, so the existing empty folder does not turn this into a
  // not-found error.
  EXPECT_FALSE(finder.FindFirst("C:\\Empty\\a|b", data));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

}  // namespace
}  // namespace platform
