/*
 * Checks the splitting of the command line and the option searches with two tables. Each parse
 * case becomes a test of its own that runs CommandLineAfterMarker and ParseCommandLineText in
 * turn, while the option cases share one loop over the option functions. A separate test covers
 * the options that stay as they were when nothing follows the second path.
 */
#include "setup/app/command_line.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
  const char* name;
  const char* commandLine;  // the whole line, marker and all
  const char* sourceDir;
  const char* moduleDir;
  const char* options;
};

// The expected texts are what failed searches leave. With the unclosed source quote, C:\SRC
// remains after the first quote and each later search fails, so both folders are empty and that
// same text ends up as the options.
const ParseCase kParseCases[] = {
    {"usual", "WEXO \"D:\\\" \"D:\\SETUP\\SETUP.EXE\" /s /u", "D:\\", "D:\\SETUP\\", "/s /u"},
    {"text before the marker is ignored", "C:\\SETUP.EXE WEXO \"E:\\KIT\" \"E:\\SETUP.EXE\" /a",
     "E:\\KIT", "E:\\", "/a"},
    {"any separator is skipped unseen", "WEXO\t\"A:\\\" \"A:\\X.EXE\"/S", "A:\\", "A:\\", "/S"},
    {"without the marker parsing starts at the fifth character", "1234\"C:\\SRC\" \"C:\\M\\P\" /s",
     "C:\\SRC", "C:\\M\\", "/s"},
    {"options before the paths are not seen", "WEXO /s \"C:\\SRC\" \"C:\\M\\P\"", "C:\\SRC", "C:\\M\\",
     ""},
    {"nothing after the second path: no options", "WEXO \"C:\\SRC\" \"C:\\M\\P\"", "C:\\SRC", "C:\\M\\", ""},
    {"text without a slash after the paths is the options", "WEXO \"C:\\SRC\" \"C:\\M\\P\" xyz",
     "C:\\SRC", "C:\\M\\", " xyz"},
    {"options run from the first slash", "WEXO \"C:\\SRC\" \"C:\\M\\P\" junk /L:1040 /s", "C:\\SRC",
     "C:\\M\\", "/L:1040 /s"},
    {"a module path without backslash gives no folder", "WEXO \"C:\\SRC\" \"SETUP.EXE\" /s", "C:\\SRC",
     "", "/s"},
    {"only one quoted text", "WEXO \"C:\\SRC\"", "C:\\SRC", "", ""},
    {"an unclosed source quote gives an empty source and leaves the text", "WEXO \"C:\\SRC", "", "",
     "C:\\SRC"},
    {"no quotes at all: every search fails and the whole text is left", "WEXO /s", "", "", "/s"},
    {"empty line", "", "", "", ""},
    {"shorter than the marker", "WEX", "", "", ""},
    {"the first marker counts", "WEXO \"A\" \"B\\C\" /s WEXO \"X\" \"Y\\Z\"", "A", "B\\",
     "/s WEXO \"X\" \"Y\\Z\""},
    {"empty quoted texts", "WEXO \"\" \"\" /s", "", "", "/s"},
    {"a marker at the very end", "setup WEXO", "", "", ""},
};

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, SplitsTheFields) {
  const ParseCase& c = GetParam();
  // The folders start with old text to show that even an empty result overwrites them. The options
  // start empty because the parser may leave them alone.
  std::string source = "old source";
  std::string modules = "old modules";
  std::string options;
  ParseCommandLineText(CommandLineAfterMarker(c.commandLine), source, modules, options);
  EXPECT_EQ(source, c.sourceDir);
  EXPECT_EQ(modules, c.moduleDir);
  EXPECT_EQ(options, c.options);
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseCommandLineTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) {
                           std::string name;
                           // GoogleTest wants plain characters in a parameterized test's name, so
                           // blanks and punctuation become underscores. Case names must still
                           // differ after that, because duplicate test names are refused.
                           for (const char* p = info.param.name; *p; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST(ParseCommandLine, OptionsKeepTheirOldTextWhenNothingFollowsThePaths) {
  // Both quoted texts are consumed and nothing is left, so the assignment to the options is
  // skipped and the earlier "/s" survives.
  std::string source, modules, options = "/s";
  ParseCommandLineText(" \"C:\\SRC\" \"C:\\M\\P\"", source, modules, options);
  EXPECT_EQ(options, "/s");
}

// The two admin fields are the results of WantsAdminMode for an interactive and an unattended run
// of the same options.
struct OptionCase {
  const char* options;
  bool unattended;
  bool removal;
  bool adminInteractive;
  bool adminUnattended;
  bool language;
  std::uint32_t resourceLanguage;
};

// "/L:1033" names a language yet gives 0: NamesLanguage looks just for "/L:", while the number has
// to be one of the three known ones.
const OptionCase kOptionCases[] = {
    {"", false, false, false, false, false, 0},
    {"/S", true, false, false, false, false, 0},
    {"/s /u", true, true, false, false, false, 0},
    {"/s /U", true, true, false, false, false, 0},
    {"/A /s", true, false, true, false, false, 0},
    {"/a", false, false, true, true, false, 0},
    {"/L:", false, false, false, false, true, 0},
    {"/L:1033", false, false, false, false, true, 0},
    {"/L:1040", false, false, false, false, true, 1040},
    {"/L:1040 /L:2070", false, false, false, false, true, 2070},
    {"/L:1046/L:1040", false, false, false, false, true, 1046},
    {"/l:1040", false, false, false, false, false, 0},  // options compare case-sensitively
    {"/silent", true, false, false, false, false, 0},  // found anywhere
};

TEST(CommandLineOptions, AreFoundAnywhereCaseSensitively) {
  for (const OptionCase& c : kOptionCases) {
    // Puts the row's options into a failure message, since one test runs all rows and goes on
    // after a failed EXPECT.
    SCOPED_TRACE(c.options);
    EXPECT_EQ(WantsUnattendedRun(c.options), c.unattended);
    EXPECT_EQ(WantsUnattendedRemoval(c.options), c.removal);
    EXPECT_EQ(WantsAdminMode(c.options, false), c.adminInteractive);
    EXPECT_EQ(WantsAdminMode(c.options, true), c.adminUnattended);
    EXPECT_EQ(NamesLanguage(c.options), c.language);
    EXPECT_EQ(RequestedResourceLanguage(c.options), c.resourceLanguage);
  }
}

}  // namespace
