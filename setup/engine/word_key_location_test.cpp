/*
 * Checks how a kit's key path is split into a registry root and a subkey, and that asking for them
 * leaves the entry itself unchanged. The first two tests work on key objects alone and compare the
 * resulting strings and roots. The last two run on the fixture's machine image, because their
 * answers depend on which registry keys exist and on the run that supplies the shared proofing
 * folder.
 */
#include <gtest/gtest.h>

#include "proofreg/word_key_entry.h"
#include "setup/engine/word_key_fixture.h"
#include "setup/kit/setup_word_key.h"

namespace {

using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using proofreg_test::kMachineTree;
using proofreg_test::kUserTree;

// A path that goes on with Software after the hive is used as it stands, in upper case. Any other,
// such as Spelling\1033\Normal, goes below the proofing root, which differs between the machine
// and the user hive.
TEST(WordKeyLocation, PlacesRelativePathsBelowTheirHivesProofingRoot) {
  struct Case {
    const char* kitPath;
    platform::HKEY root;
    std::string subKey;
  } const cases[] = {
      {"HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", HKEY_LOCAL_MACHINE, kMachineTree + "\\SPELLING\\1033\\NORMAL"},
      {"hkey_local_machine\\Thesaurus\\1036\\Legal", HKEY_LOCAL_MACHINE, kMachineTree + "\\THESAURUS\\1036\\LEGAL"},
      {"HKEY_CURRENT_USER\\Spelling\\1033\\Normal", HKEY_CURRENT_USER, kUserTree + "\\SPELLING\\1033\\NORMAL"},
      {"HKEY_LOCAL_MACHINE\\Software\\Vendor\\X", HKEY_LOCAL_MACHINE, "SOFTWARE\\VENDOR\\X"},
      {"HKEY_CURRENT_USER\\Software\\Morphologic\\Speller", HKEY_CURRENT_USER, "SOFTWARE\\MORPHOLOGIC\\SPELLER"},
      // Nothing below the hive: no key is addressed.
      {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE, ""},
      {"HKEY_CURRENT_USER", HKEY_CURRENT_USER, ""},
      {"", HKEY_CURRENT_USER, ""},
  };
  std::string reused;  // the buffer form, kept from case to case as registration keeps it
  for (const Case& c : cases) {
    platform::HKEY root = nullptr;
    // The same string serves each case, so the empty results after long ones show that old content
    // is replaced, not appended to.
    WordKeySubKeyInto(c.kitPath, reused, root);
    EXPECT_EQ(reused, c.subKey) << c.kitPath;
    EXPECT_EQ(root, c.root) << c.kitPath;
    CSetupWordKey key(c.kitPath, "E.DLL", "D.LEX");
    std::string subKey;
    key.GetSubKey(subKey);
    EXPECT_EQ(subKey, c.subKey) << c.kitPath;
    EXPECT_EQ(key.GetRootKey(), c.root) << c.kitPath;
    // Asking again gives the same answer.
    std::string again;
    key.GetSubKey(again);
    EXPECT_EQ(again, c.subKey) << c.kitPath;
  }
}

TEST(WordKeyLocation, CopiesKeepTheKitsEntryUnchanged) {
  const CSetupWordKey stored("HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "E.DLL", "D.LEX");
  CSetupWordKey copy(stored);
  std::string subKey;
  copy.GetSubKey(subKey);
  EXPECT_EQ(stored.GetKey(), "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal");
  EXPECT_EQ(subKey, kMachineTree + "\\SPELLING\\1033\\NORMAL");
  // Asking for the location is a query: the copy keeps its path as stored.
  EXPECT_EQ(copy.GetRootKey(), HKEY_LOCAL_MACHINE);
  EXPECT_EQ(copy.GetKey(), "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal");
}

class WordKeyRegisteredTest : public proofreg_test::WordKeyTest {};

TEST_F(WordKeyRegisteredTest, RegisteredWhileTheKeyExists) {
  CSetupWordKey key("HKEY_LOCAL_MACHINE\\Spelling\\1031\\Normal", "X.DLL", "X.LEX");
  EXPECT_FALSE(CSetupWordKey(key).IsRegistered());
  // The key is created without values and with "normal" in lower case: its existence alone counts,
  // whatever the case of its name.
  ASSERT_TRUE(proofreg_test::CreateKey(HKEY_LOCAL_MACHINE,
                                       "Software\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1031\\normal"));
  EXPECT_TRUE(CSetupWordKey(key).IsRegistered());
  // Without a key path the hive itself would always open.
  EXPECT_FALSE(CSetupWordKey("HKEY_LOCAL_MACHINE", "X.DLL", "X.LEX").IsRegistered());
}

TEST_F(WordKeyRegisteredTest, ProofFolderIsTheSharedProofingFolder) {
  // Built with Key, because the folder comes from the run services that Key attaches.
  CSetupWordKey key = Key("HKEY_LOCAL_MACHINE\\Spelling\\1031\\Normal", "X.DLL", "X.LEX");
  std::string folder;
  key.GetProofFolder(folder);
  EXPECT_EQ(folder, proofreg_test::kProofFolder);
}

}  // namespace
