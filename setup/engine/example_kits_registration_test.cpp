// The word keys of the sample kits, registered on a fresh machine and read
// back through the inventory, then removed again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "proofreg/proof_tool_inventory.h"
#include "setup/engine/word_key_fixture.h"
#include "setup/kit/setup_word_key.h"
#include "tools/lexkit/kit_manifest.h"

namespace {

using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using proofreg_test::KeyExists;
using proofreg_test::kProofFolder;

// Reads the kit's manifest below LEX_SOURCE_DIR, or below the current directory when that is not
// set, and flattens the word keys of its packages into one list in manifest order. A failed read
// is recorded but does not stop the test, so callers assert that the list is not empty before they
// rely on it.
std::vector<CSetupWordKey> WordKeysOf(const std::string& kit) {
  const char* source = std::getenv("LEX_SOURCE_DIR");
  lexkit::KitManifest manifest;
  std::string error;
  const std::string path = std::string(source ? source : ".") + "/examples/kits/" + kit + "/kit.json";
  EXPECT_TRUE(lexkit::ReadKitManifest(path, manifest, error)) << error;
  std::vector<CSetupWordKey> keys;
  for (const lexkit::ManifestPackage& package : manifest.packages) {
    for (const lexkit::ManifestWordKey& key : package.wordKeys) keys.emplace_back(key.key, key.engine, key.dictionary);
  }
  return keys;
}

// Each tool becomes one line of tool, language, variant, engine and dictionary, such as "0 1034 4
// C:\Other\LEGAL.DLL C:\Other\LEGAL.LEX". Being a set, the result does not depend on enumeration
// order, but two identical tools would show as one.
std::set<std::string> Inventory() {
  CProofToolList tools;
  EnumProofTools(tools);
  std::set<std::string> lines;
  for (const CProofTool& tool : tools) {
    lines.insert(std::to_string(tool.m_nTool) + " " + std::to_string(tool.m_nLanguage) + " " +
                 std::to_string(tool.m_nVariant) + " " + tool.m_strEngine + " " + tool.m_strDictionary);
  }
  return lines;
}

class ExampleKitsTest : public proofreg_test::WordKeyTest {
 protected:
  // Works on copies, since the services are attached to the key object and the caller's list is
  // const. A failure names its key and the loop goes on.
  void RegisterAll(const std::vector<CSetupWordKey>& keys) {
    for (const CSetupWordKey& stored : keys) {
      CSetupWordKey key(stored);
      key.SetEntryServices(&services_);
      EXPECT_TRUE(key.Register()) << stored.GetKey();
    }
  }
  // The results of Unregister are not checked here; the tests judge removal by what is left
  // afterwards.
  void UnregisterAll(const std::vector<CSetupWordKey>& keys) {
    for (const CSetupWordKey& stored : keys) {
      CSetupWordKey key(stored);
      key.Unregister();
    }
  }
};

TEST_F(ExampleKitsTest, SpanishKitRegistersItsToolsAndRemovesThemAgain) {
  const std::vector<CSetupWordKey> keys = WordKeysOf("spanish");
  ASSERT_FALSE(keys.empty());
  // Another vendor's tool for the same language, which must survive.
  RegisterExisting("Spelling\\1034\\Legal", "C:\\Other\\LEGAL.DLL", "C:\\Other\\LEGAL.LEX");
  const std::string settings = "SOFTWARE\\Novell\\Grammatik\\6.1\\Zivuduvad\\ES\\Writing Styles\\Style 0";
  ASSERT_TRUE(proofreg_test::CreateKey(HKEY_CURRENT_USER, settings));

  RegisterAll(keys);
  const std::string f = kProofFolder;
  // The whole set is compared, so an extra tool fails as surely as a lost one.
  EXPECT_EQ(Inventory(), (std::set<std::string>{
                             "0 1034 0 " + f + "ESSPELL.DLL " + f + "ESSPELL.LEX",
                             "0 1034 4 C:\\Other\\LEGAL.DLL C:\\Other\\LEGAL.LEX",
                             "0 3082 0 " + f + "ESSPELL.DLL " + f + "ESSPELL.LEX",
                             "1 1034 0 " + f + "ESHYPH.DLL " + f + "ESHYPH.LEX",
                             "2 1034 0 " + f + "ESGRAM.DLL " + f + "MSGR_ES.LEX",
                             "3 1034 0 " + f + "ESTHES.DLL " + f + "ESTHES.LEX",
                         }));
  EXPECT_TRUE(IsSpellerInstalled(3082, 0));
  // Asked in lower case although the inventory holds MSGR_ES.LEX: the lookup must ignore case.
  EXPECT_TRUE(IsFileRegistered("msgr_es.lex"));
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "SOFTWARE\\MORPHOLOGIC\\SPELLER\\1034", "Inflectional Dictionary"),
            f + "ESSPELL.LEX");
  EXPECT_EQ(Text(HKEY_CURRENT_USER, proofreg_test::kUserTree + "\\THESAURUS\\1034\\NORMAL", "Dictionary"),
            f + "ESTHES.LEX");
  // These copies took no part in registering, so the answer cannot come from state left in the
  // objects that did.
  for (const CSetupWordKey& stored : keys) EXPECT_TRUE(CSetupWordKey(stored).IsRegistered()) << stored.GetKey();

  UnregisterAll(keys);
  EXPECT_EQ(Inventory(), (std::set<std::string>{"0 1034 4 C:\\Other\\LEGAL.DLL C:\\Other\\LEGAL.LEX"}));
  for (const CSetupWordKey& stored : keys) EXPECT_FALSE(CSetupWordKey(stored).IsRegistered()) << stored.GetKey();
  // Both 1034 and 3082 named this file, so it stays registered until the two entries are gone.
  EXPECT_FALSE(IsFileRegistered("ESSPELL.LEX"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Morphologic\\Speller"));
  // The style key created before registration lies below this one and has to go with it.
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Novell\\Grammatik\\6.1\\Zivuduvad\\ES"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, proofreg_test::kUserTree + "\\THESAURUS\\1034"));
}

TEST_F(ExampleKitsTest, EnglishKitKeepsTheEnglishLanguageKeys) {
  const std::vector<CSetupWordKey> keys = WordKeysOf("english");
  ASSERT_FALSE(keys.empty());
  RegisterAll(keys);
  const std::set<std::string> registered = Inventory();
  // Without this, an empty inventory would pass the loop below unnoticed.
  EXPECT_FALSE(registered.empty());
  // The spaces on both sides make 1033 match as a whole field, not as digits inside a longer
  // number.
  for (const std::string& line : registered) EXPECT_NE(line.find(" 1033 "), std::string::npos) << line;
  UnregisterAll(keys);
  EXPECT_TRUE(Inventory().empty());
  // The language key outlives its last tool here, unlike the Spanish thesaurus key above.
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, proofreg_test::kMachineTree + "\\SPELLING\\1033"));
}

}  // namespace
