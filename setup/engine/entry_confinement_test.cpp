#include "setup/engine/entry_confinement.h"

#include <gtest/gtest.h>

#include "setup/kit/setup_word_key.h"

namespace {

// The engine field of a Morphologic or language key names a value, not a
// file, so only there may it hold what no file name may; the dictionary is a
// file name everywhere. The key's kind is told in any letter case.
TEST(CheckWordKeyTest, TheEngineFieldIsAFileNameUnlessTheKeyNamesAValue) {
  struct Case {
    const char* key;
    const char* engine;
    const char* dictionary;
    bool fine;
  } const cases[] = {
      {"HKEY_LOCAL_MACHINE\\Spelling\\1034\\Normal", "ESSPELL.DLL", "ESSPELL.LEX", true},
      {"HKEY_LOCAL_MACHINE\\Spelling\\1034\\Normal", "..\\..\\evil.exe", "ESSPELL.LEX", false},
      {"HKEY_LOCAL_MACHINE\\Spelling\\1034\\Normal", "ESSPELL.DLL", "..\\ESSPELL.LEX", false},
      {"HKEY_LOCAL_MACHINE\\Software\\morphologic\\Speller", "..\\Value: name", "HU.LEX", true},
      {"HKEY_CURRENT_USER\\Software\\Vendor\\Language\\1038", "C:\\x", "0xffffffff", true},
      {"HKEY_LOCAL_MACHINE\\Software\\Morphologic\\Speller", "~ID", "..\\HU.LEX", false},
      {"HKEY_LOCAL_MACHINE\\Software\\Morphologic\\Speller", "..\\x", "C:\\HU.LEX", false},
      {"HKEY_LOCAL_MACHINE\\Software\\Wine\\Morphologic", "~ID", "HU.LEX", false},
  };
  for (const Case& c : cases) {
    const EntryVerdict verdict = CheckWordKey(CSetupWordKey(c.key, c.engine, c.dictionary));
    EXPECT_EQ(verdict.Fine(), c.fine) << c.key << " " << c.engine << " " << c.dictionary << ": " << verdict.reason;
  }
}

}  // namespace
