/*
 * Checks which grammar settings keys RemoveGrammarSettings deletes for a given lexicon path. Each
 * test sets up a test image, writes language keys below kGrammatik, makes the call and probes what
 * is left with KeyExists. The hive passed in is the one of the registration entry; the settings
 * under the current user are expected to go even when that hive is HKEY_LOCAL_MACHINE.
 */
#include "proofreg/grammar_settings.h"

#include <gtest/gtest.h>

#include "platform/files/testing/test_image.h"
#include "proofreg/test_registry.h"

namespace {

using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using proofreg_test::CreateKey;
using proofreg_test::KeyExists;
using proofreg_test::SetString;

const std::string kGrammatik = "SOFTWARE\\Novell\\Grammatik\\6.1\\Zivuduvad";

// A language's settings as the grammar engine leaves them: 20 options and 30
// styles, each with a value, under the current user.
void WriteSettings(platform::HKEY root, const std::string& code, int options = 20, int styles = 30) {
  const std::string language = kGrammatik + "\\" + code;
  for (int i = 0; i < options; ++i) {
    // A failed ASSERT returns from this helper only, so the calling test runs on with a partly
    // written tree and may report further failures.
    ASSERT_TRUE(SetString(root, language + "\\Engine Options\\Option " + std::to_string(i), "On", "1"));
  }
  for (int i = 0; i < styles; ++i) {
    ASSERT_TRUE(SetString(root, language + "\\Writing Styles\\Style " + std::to_string(i), "Name", "x"));
  }
}

// The language comes from the file name, whatever its case or folder. MSGR_IT.LEX has the right
// form but must remove nothing, and neither may a different lexicon name or an empty one.
TEST(RemoveGrammarSettings, RemovesTheTreeOfTheLexiconsLanguageOnly) {
  struct Case {
    const char* dictionary;
    const char* removed;  // nullptr: nothing removed
  } const cases[] = {
      {"MSGR_NL.LEX", "NL"},
      {"msgr_nl.lex", "NL"},
      {"C:\\PROOF\\MSGR_FR.LEX", "FR"},
      {"MSGR_ES.LEX", "ES"},
      {"MSGR_GE.LEX", "GE"},
      {"MSGR_IT.LEX", nullptr},
      {"ENSPELL.LEX", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so each case has an image of its own.
    platform::testing::TestImage image;
    for (const char* code : {"ES", "FR", "GE", "NL"}) WriteSettings(HKEY_CURRENT_USER, code);
    RemoveGrammarSettings(c.dictionary, HKEY_LOCAL_MACHINE);
    for (const char* code : {"ES", "FR", "GE", "NL"}) {
      // The null test must come first, because comparing a std::string with a null pointer is
      // undefined. For MSGR_FR.LEX only FR counts as gone; ES, GE and NL must still exist.
      const bool gone = c.removed != nullptr && std::string(code) == c.removed;
      EXPECT_EQ(KeyExists(HKEY_CURRENT_USER, kGrammatik + "\\" + code), !gone) << c.dictionary << " " << code;
    }
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kGrammatik)) << "keys above the language stay";
  }
}

TEST(RemoveGrammarSettings, TheEntrysHiveGetsOnlyTheLanguageKey) {
  platform::testing::TestImage image;
  ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, kGrammatik + "\\GE"));
  ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, kGrammatik + "\\NL"));
  // One option and one style are enough to show that another language's machine tree is left
  // alone.
  WriteSettings(HKEY_LOCAL_MACHINE, "FR", 1, 1);  // not the entry's lexicon
  WriteSettings(HKEY_CURRENT_USER, "GE");
  RemoveGrammarSettings("MSGR_GE.LEX", HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kGrammatik + "\\GE"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kGrammatik + "\\GE"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kGrammatik + "\\NL"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kGrammatik + "\\FR\\Engine Options\\Option 0"));
}

// The machine's own settings tree is never walked: below HKEY_LOCAL_MACHINE
// only an empty language key can go.
TEST(RemoveGrammarSettings, MachineSettingsWithSubkeysStay) {
  platform::testing::TestImage image;
  // With zero styles the second loop writes nothing, so Engine Options is the only subkey of ES.
  WriteSettings(HKEY_LOCAL_MACHINE, "ES", 1, 0);
  RemoveGrammarSettings("MSGR_ES.LEX", HKEY_LOCAL_MACHINE);
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kGrammatik + "\\ES\\Engine Options\\Option 0"));
}

TEST(RemoveGrammarSettings, KeysBeyondTheKnownNumbersKeepTheirParents) {
  platform::testing::TestImage image;
  // Counts of 21 and 31 give the indices 0 to 20 and 0 to 30, one past the known range in each
  // branch.
  WriteSettings(HKEY_CURRENT_USER, "NL", 21, 31);  // Option 20 and Style 30 are extra
  RemoveGrammarSettings("MSGR_NL.LEX", HKEY_CURRENT_USER);
  const std::string nl = kGrammatik + "\\NL";
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, nl + "\\Engine Options\\Option 19"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, nl + "\\Writing Styles\\Style 29"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, nl + "\\Engine Options\\Option 20"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, nl + "\\Writing Styles\\Style 30"));
  // The one key left is the extra one, and it is what keeps its parent from being deleted.
  EXPECT_EQ(proofreg_test::SubKeyCount(HKEY_CURRENT_USER, nl + "\\Engine Options"), 1);
  EXPECT_EQ(proofreg_test::SubKeyCount(HKEY_CURRENT_USER, nl + "\\Writing Styles"), 1);
}

}  // namespace
