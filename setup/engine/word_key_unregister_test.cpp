/*
 * Checks that unregistering a word key takes away what registering wrote and leaves what belongs
 * to others. The tests mostly register an entry, put foreign keys or values below, beside or above
 * it, unregister it and look at what remains. Registering and unregistering usually use separate
 * key objects built from the same path and texts, so the registry alone links the two steps. A key
 * that is already gone, or that the registry will not delete because of a foreign subkey, still
 * counts as success; a hive that cannot be rewritten is reported as failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "proofreg/proof_tool_inventory.h"
#include "setup/engine/word_key_fixture.h"
#include "setup/kit/setup_word_key.h"

namespace {

using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using proofreg_test::CreateKey;
using proofreg_test::KeyExists;
using proofreg_test::kMachineTree;

class UnregisterTest : public proofreg_test::WordKeyTest {
 protected:
  // Expects success even where nothing is deleted, so a test that expects a failure has to call
  // the key itself.
  void Unregister(const std::string& path, const std::string& dictionary = "X.LEX") const {
    CSetupWordKey key = Key(path, "X.DLL", dictionary);
    EXPECT_TRUE(key.Unregister());
  }
  // X.DLL is not an engine that gets looked up, so this succeeds without any installed copy.
  void Register(const std::string& path, const std::string& dictionary = "X.LEX") const {
    CSetupWordKey key = Key(path, "X.DLL", dictionary);
    EXPECT_TRUE(key.Register());
  }
};

TEST_F(UnregisterTest, RemovesTheKeyItsClientsAndTheLanguageKeyExceptEnglish) {
  // The numbers are Windows language identifiers: 1033 and 2057 are US and British English, 1036
  // is French and 3082 Spanish. Only the two English keys are expected to outlive their last
  // variant.
  struct Case {
    const char* language;
    bool languageKeyStays;
  } const cases[] = {{"1036", false}, {"1033", true}, {"2057", true}, {"3082", false}};
  for (const Case& c : cases) {
    const std::string relative = std::string("Spelling\\") + c.language + "\\Normal";
    Register("HKEY_LOCAL_MACHINE\\" + relative);
    // The registry does not delete a key that still has subkeys, so Clients has to go first for
    // the entry to be removable.
    ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, kMachineTree + "\\" + relative + "\\Clients"));
    Unregister("HKEY_LOCAL_MACHINE\\" + relative);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kMachineTree + "\\" + relative)) << c.language;
    EXPECT_EQ(KeyExists(HKEY_LOCAL_MACHINE, kMachineTree + "\\Spelling\\" + c.language), c.languageKeyStays)
        << c.language;
  }
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kMachineTree + "\\Spelling")) << "the tool key is never removed";
}

TEST_F(UnregisterTest, KeepsTheLanguageKeyAndOtherVariantsRegisteredBelowIt) {
  // Legal sits below the same language key, so 1036 is not empty once Normal is gone and has to
  // stay.
  RegisterExisting("Spelling\\1036\\Legal", "C:\\Z\\FRLEGAL.DLL", "C:\\Z\\FRLEGAL.LEX");
  Register("HKEY_LOCAL_MACHINE\\Spelling\\1036\\Normal");
  Unregister("HKEY_LOCAL_MACHINE\\Spelling\\1036\\Normal");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kMachineTree + "\\Spelling\\1036\\Normal"));
  const std::string legal = kMachineTree + "\\Spelling\\1036\\Legal";
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, legal, "Engine"), "C:\\Z\\FRLEGAL.DLL");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, legal, "Dictionary"), "C:\\Z\\FRLEGAL.LEX");
}

// A registration key with a subkey of another program's is refused by the
// registry: the entry stays whole, both values with it.
TEST_F(UnregisterTest, RefusedDeletionLeavesTheEntryWhole) {
  Register("HKEY_LOCAL_MACHINE\\Thesaurus\\1031\\Normal");
  const std::string entry = kMachineTree + "\\THESAURUS\\1031\\NORMAL";
  // Unlike Clients, an Options subkey is not taken along, so it blocks the deletion. Both values
  // are checked afterwards to catch a removal that clears them before it learns that the key
  // cannot go.
  ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, entry + "\\Options"));
  Unregister("HKEY_LOCAL_MACHINE\\Thesaurus\\1031\\Normal");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, entry, "Engine"), proofreg_test::kProofFolder + "X.DLL");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, entry, "Dictionary"), proofreg_test::kProofFolder + "X.LEX");
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, entry + "\\Options"));
  EXPECT_TRUE(CSetupWordKey("HKEY_LOCAL_MACHINE\\Thesaurus\\1031\\Normal", "", "").IsRegistered());
}

TEST_F(UnregisterTest, NamedValueKeysGoWithTheirEmptyParent) {
  // On this key the engine text X.DLL serves as the value's name, so the removal has a single
  // value to take before the key is empty.
  Register("HKEY_LOCAL_MACHINE\\SOFTWARE\\Morphologic\\Speller\\1034");
  // With Hyphenator beside Speller, the test can tell the removal of the emptied parent from the
  // loss of the whole Morphologic branch.
  ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Morphologic\\Hyphenator\\1034"));
  Unregister("HKEY_LOCAL_MACHINE\\SOFTWARE\\Morphologic\\Speller\\1034");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Morphologic\\Speller"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Morphologic\\Hyphenator\\1034"));
}

TEST_F(UnregisterTest, GrammarLexiconTakesItsSettingsAlong) {
  // The entry is in the machine hive, but these settings are in the user hive; the dictionary
  // MSGR_ES.LEX leads to the ES branch. The nested options and styles show that the whole branch
  // goes, while its parent stays.
  const std::string settings = "SOFTWARE\\Novell\\Grammatik\\6.1\\Zivuduvad\\ES";
  ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, settings + "\\Engine Options\\Option 3"));
  ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, settings + "\\Writing Styles\\Style 12"));
  Register("HKEY_LOCAL_MACHINE\\Grammar\\1034\\Normal", "MSGR_ES.LEX");
  Unregister("HKEY_LOCAL_MACHINE\\Grammar\\1034\\Normal", "MSGR_ES.LEX");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, settings));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Novell\\Grammatik\\6.1\\Zivuduvad"));
}

// An entry that names no key below its hive deletes nothing: not the hive's
// top-level "Clients" key, not the hive.
TEST_F(UnregisterTest, EntryWithoutKeyPathDeletesNothing) {
  ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, "Clients"));
  ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, "Clients"));
  Unregister("HKEY_LOCAL_MACHINE");
  Unregister("HKEY_CURRENT_USER");
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "Clients"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Clients"));
}

// Removal keeps a file while another registered tool still names it.
TEST_F(UnregisterTest, SharedEngineStaysRegisteredUntilItsLastToolGoes) {
  const CSetupWordKey spain = Key("HKEY_LOCAL_MACHINE\\Spelling\\1034\\Normal", "ESSPELL.DLL", "ESSPELL.LEX");
  const CSetupWordKey modern = Key("HKEY_LOCAL_MACHINE\\Spelling\\3082\\Normal", "ESSPELL.DLL", "ESMOD.LEX");
  EXPECT_TRUE(CSetupWordKey(spain).Register());
  EXPECT_TRUE(CSetupWordKey(modern).Register());
  CSetupWordKey(spain).Unregister();
  // The entry under 3082 still names ESSPELL.DLL, but only the removed one named ESSPELL.LEX. Each
  // file is therefore judged on its own, not together with its entry.
  EXPECT_TRUE(IsFileRegistered("ESSPELL.DLL"));
  EXPECT_FALSE(IsFileRegistered("ESSPELL.LEX"));
  CSetupWordKey(modern).Unregister();
  EXPECT_FALSE(IsFileRegistered("ESSPELL.DLL"));
}

TEST_F(UnregisterTest, MissingKeysAreNoError) {
  Unregister("HKEY_LOCAL_MACHINE\\Spelling\\1040\\Normal");
  Unregister("HKEY_CURRENT_USER\\Software\\Nobody\\Here");
  // Looking for a missing key must not create the path to it on the way.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kMachineTree));
}

}  // namespace

namespace {

using proofreg_test::SetString;

// A kit may name any key below SOFTWARE; its removal takes only what the
// registration wrote there.
TEST_F(UnregisterTest, AKeyThatHoldsOtherValuesKeepsThem) {
  const char* const windows = "SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion";
  ASSERT_TRUE(SetString(HKEY_LOCAL_MACHINE, windows, "CommonFilesDir", "C:\\Program Files\\Common Files"));
  // The entry points at a key already in use. Its own values must go again, but the key has to
  // stay because CommonFilesDir is still in it.
  Register("HKEY_LOCAL_MACHINE\\Software\\Zivuduvad\\Windows\\CurrentVersion");
  Unregister("HKEY_LOCAL_MACHINE\\Software\\Zivuduvad\\Windows\\CurrentVersion");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, windows, "CommonFilesDir"), "C:\\Program Files\\Common Files");
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zivuduvad\\Windows"));

  // The LCID key goes only when empty: a value of someone else's keeps it.
  Register("HKEY_LOCAL_MACHINE\\Spelling\\1036\\Normal");
  ASSERT_TRUE(SetString(HKEY_LOCAL_MACHINE, kMachineTree + "\\Spelling\\1036", "Note", "kept"));
  Unregister("HKEY_LOCAL_MACHINE\\Spelling\\1036\\Normal");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kMachineTree + "\\Spelling\\1036\\Normal"));
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kMachineTree + "\\Spelling\\1036", "Note"), "kept");
}

TEST_F(UnregisterTest, ANamedValueGoesAloneFromAKeyOthersUse) {
  const char* const speller = "SOFTWARE\\Morphologic\\Speller\\1034";
  ASSERT_TRUE(SetString(HKEY_LOCAL_MACHINE, speller, "Licence", "another product's"));
  CSetupWordKey key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Morphologic\\Speller\\1034", "~UD", "CUSTOM.DIC");
  ASSERT_TRUE(CSetupWordKey(key).Register());
  // Text returns this marker for an absent value, so the check proves that the value was written
  // before its removal is tested.
  EXPECT_NE(Text(HKEY_LOCAL_MACHINE, speller, "User Dictionary"), "<missing>");
  EXPECT_TRUE(CSetupWordKey(key).Unregister());
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, speller, "User Dictionary"), "<missing>");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, speller, "Licence"), "another product's");
}

TEST_F(UnregisterTest, ARefusedChangeOfTheRegistryIsReported) {
  Register("HKEY_LOCAL_MACHINE\\Spelling\\1036\\Normal");
  // A hive that cannot be replaced: its folder takes no new file, not even
  // for root.
  const std::string root = image_.Root();
  // A non-zero status means that the folder could not be made immutable, for want of rights or
  // file system support. The refusal cannot be produced then, so the test is skipped.
  if (std::system(("chattr +i " + root + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "cannot make the image's folder immutable here (chattr)";
  }
  // The result is only stored here, so that the folder is made changeable again before it is
  // judged; files in an immutable folder cannot be deleted.
  const bool refused = !CSetupWordKey("HKEY_LOCAL_MACHINE\\Spelling\\1036\\Normal", "X.DLL", "X.LEX").Unregister();
  EXPECT_EQ(std::system(("chattr -i " + root).c_str()), 0);
  EXPECT_TRUE(refused);
  platform::RegistryFlushCache();
  EXPECT_TRUE(CSetupWordKey("HKEY_LOCAL_MACHINE\\Spelling\\1036\\Normal", "X.DLL", "X.LEX").IsRegistered());
}

}  // namespace
