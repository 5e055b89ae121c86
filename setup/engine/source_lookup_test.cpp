#include "setup/engine/source_lookup.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "setup/engine/engine_test_support.h"

namespace {

using SourceLookup = EngineTest;

// Found as the LZ calls open a file for reading: the name in any case, the
// plain name before the compressed one, the compressed one (README.TX_)
// when the plain one is missing.
TEST_F(SourceLookup, FindsNamesAsTheCopyOpensThem) {
  WriteSource("Plain.lex", "p");
  WriteSource("Readme.tx_", "r");
  WriteSource("BOTH.TXT", "plain");
  WriteSource("BOTH.TX_", "compressed");
  image_.WriteFile("drive_c/SETUP/Sub/INNER.DLL", "i");
  struct Case {
    const char* source;
    const char* host;      // below drive_c/SETUP/, empty when none is found
    const char* foundAs;
  } cases[] = {
      {"C:\\SETUP\\PLAIN.LEX", "Plain.lex", "C:\\SETUP\\PLAIN.LEX"},
      {"c:\\setup\\plain.LEX", "Plain.lex", "c:\\setup\\plain.LEX"},
      {"C:\\SETUP\\README.TXT", "Readme.tx_", "C:\\SETUP\\README.TX_"},
      {"C:\\SETUP\\BOTH.TXT", "BOTH.TXT", "C:\\SETUP\\BOTH.TXT"},
      {"C:\\SETUP\\sub\\inner.dll", "Sub/INNER.DLL", "C:\\SETUP\\sub\\inner.dll"},
      {"C:\\SETUP\\MISSING.LEX", "", ""},
      {"C:\\NOWHERE\\PLAIN.LEX", "", ""},
      {"C:\\SETUP\\", "", ""},
  };
  for (const Case& c : cases) {
    std::string host;
    std::string foundAs;
    const bool found = FindHostSource(c.source, host, &foundAs);
    EXPECT_EQ(found, *c.host != '\0') << c.source;
    if (!found) continue;
    const std::filesystem::path expected = image_.Path(std::string("drive_c/SETUP/") + c.host);
    EXPECT_TRUE(std::filesystem::equivalent(host, expected)) << c.source << ": " << host;
    EXPECT_EQ(std::filesystem::path(host).filename(), expected.filename()) << c.source;
    EXPECT_EQ(foundAs, c.foundAs);
  }
}

// A file that appears after a first look is found at the next one.
TEST_F(SourceLookup, SeesFilesAddedToAFolderItLookedAt) {
  std::string host;
  EXPECT_FALSE(FindHostSource("C:\\SETUP\\LATER.LEX", host));
  WriteSource("later.lex", "l");
  EXPECT_TRUE(FindHostSource("C:\\SETUP\\LATER.LEX", host));
  EXPECT_EQ(std::filesystem::path(host).filename(), "later.lex");
}

}  // namespace
