/*
 * Checks what registering a word key writes to the registry of a test machine image. Each test
 * passes a key path, an engine and a dictionary to the Register helper and then reads the stored
 * values back. An ordinary entry gives two values, Engine and Dictionary, holding full paths,
 * while for some keys the engine text stands for a single named value instead. Within one test the
 * registry carries over from call to call, so tools registered earlier can decide the folder and
 * the engine path that later calls write.
 */
#include <gtest/gtest.h>

#include "setup/engine/word_key_fixture.h"
#include "setup/kit/setup_word_key.h"

namespace {

using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using proofreg_test::kMachineTree;
using proofreg_test::kProofFolder;
using proofreg_test::kUserTree;

class RegisterTest : public proofreg_test::WordKeyTest {
 protected:
  // Builds a new key for each call, so a repeated registration cannot lean on anything an earlier
  // key object kept.
  bool Register(const std::string& path, const std::string& engine, const std::string& dictionary) const {
    CSetupWordKey key = Key(path, engine, dictionary);
    return key.Register();
  }
};

TEST_F(RegisterTest, ToolEntryWritesEnginePathAndDictionaryPath) {
  EXPECT_TRUE(Register("HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "XSPELL.DLL", "XSPELL.LEX"));
  const std::string key = kMachineTree + "\\SPELLING\\1033\\NORMAL";
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, key, "Engine"), kProofFolder + "XSPELL.DLL");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, key, "Dictionary"), kProofFolder + "XSPELL.LEX");
  const auto engine = proofreg_test::ReadValue(HKEY_LOCAL_MACHINE, key, "Engine");
  ASSERT_TRUE(engine);
  EXPECT_EQ(engine->type, platform::REG_SZ);
  // XSPELL.DLL has ten characters, and one more byte is the zero.
  EXPECT_EQ(engine->data.size(), kProofFolder.size() + 10 + 1) << "the terminating zero is counted";

  // The user hive has its own proofing root, but the files it names still lie in the one shared
  // folder.
  EXPECT_TRUE(Register("HKEY_CURRENT_USER\\Spelling\\1033\\Normal", "XSPELL.DLL", "XSPELL.LEX"));
  EXPECT_EQ(Text(HKEY_CURRENT_USER, kUserTree + "\\SPELLING\\1033\\NORMAL", "Engine"), kProofFolder + "XSPELL.DLL");
}

TEST_F(RegisterTest, NewKeysAreUpperCaseAndExistingKeysKeepTheirCase) {
  ASSERT_TRUE(proofreg_test::CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling"));
  ASSERT_TRUE(Register("HKEY_LOCAL_MACHINE\\Spelling\\1036\\Normal", "X.DLL", "X.LEX"));
  platform::HKEY tree = nullptr;
  ASSERT_EQ(platform::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMachineTree.c_str(), 0, platform::KEY_READ, &tree),
            platform::ERROR_SUCCESS);
  char name[256];
  // Opening a key ignores case, so only enumeration shows the name as stored. Spelling existed
  // before and keeps its mixed case, while NORMAL was created by Register from the upper-case
  // subkey.
  ASSERT_EQ(platform::RegEnumKeyA(tree, 0, name, sizeof name), platform::ERROR_SUCCESS);
  EXPECT_STREQ(name, "Spelling");
  platform::HKEY spelling = nullptr;
  ASSERT_EQ(platform::RegOpenKeyExA(tree, "Spelling\\1036", 0, platform::KEY_READ, &spelling), platform::ERROR_SUCCESS);
  ASSERT_EQ(platform::RegEnumKeyA(spelling, 0, name, sizeof name), platform::ERROR_SUCCESS);
  EXPECT_STREQ(name, "NORMAL");
  platform::RegCloseKey(spelling);
  platform::RegCloseKey(tree);
}

TEST_F(RegisterTest, RegisteringAgainRewritesTheSameValues) {
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Register("HKEY_LOCAL_MACHINE\\Grammar\\1034\\Normal", "G.DLL", "MSGR_ES.LEX"));
  platform::HKEY key = nullptr;
  ASSERT_EQ(platform::RegOpenKeyExA(HKEY_LOCAL_MACHINE, (kMachineTree + "\\GRAMMAR\\1034\\NORMAL").c_str(), 0,
                                    platform::KEY_READ, &key),
            platform::ERROR_SUCCESS);
  char name[64];
  std::uint32_t size = sizeof name;
  // Indexes start at zero: index 1 must be there and index 2 must not, so three registrations
  // still leave exactly two values.
  EXPECT_EQ(platform::RegEnumValueA(key, 1, name, &size, nullptr, nullptr, nullptr, nullptr), platform::ERROR_SUCCESS);
  // RegEnumValueA overwrites size with the length of the name it returned, so the buffer's full
  // room has to be given again.
  size = sizeof name;
  EXPECT_EQ(platform::RegEnumValueA(key, 2, name, &size, nullptr, nullptr, nullptr, nullptr),
            platform::ERROR_NO_MORE_ITEMS);
  platform::RegCloseKey(key);
}

// Zezivi's engines are taken from where a registered tool already has them.
TEST_F(RegisterTest, ZeziviEnginesPointAtTheRegisteredCopy) {
  image_.WriteFile("drive_c/zezivi/proof/mssp232.dll", "engine");
  image_.WriteFile("drive_c/zezivi/proof/msgren32.dll", "engine");
  // No file exists below C:\Gone, so this registration must be passed over in favour of the one
  // under 1033, whose file is in the image.
  RegisterExisting("Spelling\\1031\\Normal", "C:\\Gone\\MSSP232.DLL", "C:\\Gone\\DE.LEX");
  RegisterExisting("Spelling\\1033\\Normal", "c:\\zezivi\\proof\\mssp232.dll", "C:\\Zezivi\\Proof\\EN.LEX");
  RegisterExisting("Grammar\\1033\\Normal", "C:\\Zezivi\\Proof\\MSGREN32.DLL", "C:\\Zezivi\\Proof\\EN.LEX");

  // The found member is the result expected from Register: false when an engine that has to be
  // looked up has no registered copy. GRAM32.DLL is found under the name MSGREN32.DLL.
  // MSSP232.DLL.OLD only begins like a known engine, so it is not looked up and succeeds.
  struct Case {
    const char* engine;
    bool found;
    std::string enginePath;
  } const cases[] = {
      {"MSSP232.DLL", true, "C:\\ZEZIVI\\PROOF\\MSSP232.DLL"},
      {"mssp232.dll", true, "C:\\ZEZIVI\\PROOF\\MSSP232.DLL"},
      {"GRAM32.DLL", true, "C:\\ZEZIVI\\PROOF\\MSGREN32.DLL"},
      {"MSGREN32.DLL", true, "C:\\ZEZIVI\\PROOF\\MSGREN32.DLL"},
      // No registered hyphenator: Zezivi's newer name, and missing files.
      {"HYPH32.DLL", false, kProofFolder + "mshy32.dll"},
      {"Hyph32.Dll", false, kProofFolder + "mshy32.dll"},
      {"MSHY32.DLL", false, kProofFolder + "MSHY32.DLL"},
      {"MSTH32.DLL", false, kProofFolder + "MSTH32.DLL"},
      // Not one of Zezivi's own: never looked up.
      {"MSSP232.DLL.OLD", true, kProofFolder + "MSSP232.DLL.OLD"},
  };
  // The shared proofing folder itself comes from the registered speller.
  const std::string folder = "C:\\ZEZIVI\\PROOF\\";
  for (const Case& c : cases) {
    // All cases write the same key, so each must replace the previous Engine value. The paths are
    // checked after a false result too, because the fallback path is still written.
    EXPECT_EQ(Register("HKEY_LOCAL_MACHINE\\Thesaurus\\1040\\Normal", c.engine, "IT.THS"), c.found) << c.engine;
    std::string expected = c.enginePath;
    // The table names the default folder, but here the registered speller moves it. A path that
    // starts with the default is rebased, so the entry for HYPH32.DLL is expected as
    // C:\ZEZIVI\PROOF\mshy32.dll; paths of found engines stay as listed.
    if (expected.rfind(kProofFolder, 0) == 0) expected = folder + expected.substr(kProofFolder.size());
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kMachineTree + "\\THESAURUS\\1040\\NORMAL", "Engine"), expected) << c.engine;
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kMachineTree + "\\THESAURUS\\1040\\NORMAL", "Dictionary"), folder + "IT.THS");
  }
}

TEST_F(RegisterTest, NamedValueEntriesWriteOneValue) {
  const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Morphologic\\Speller\\1034";
  const std::string stored = "SOFTWARE\\MORPHOLOGIC\\SPELLER\\1034";
  // The engine text selects the value's name and the dictionary text its form. The codes count
  // only in upper case, so ~ud becomes a value name itself. HM and CEEWIN are stored as they are,
  // but hm is taken for a file name and gets the folder in front. Of the hexadecimal texts,
  // 0x0000000f becomes the number 15, whereas 0X, a capital F or an all-zero number make it a file
  // name again.
  struct Case {
    const char* engine;
    const char* dictionary;
    const char* valueName;
    std::uint32_t type;
    std::string text;     // REG_SZ
    std::uint32_t dword;  // REG_DWORD
  } const cases[] = {
      {"~UD", "CUSTOM.DIC", "User Dictionary", platform::REG_SZ, kProofFolder + "CUSTOM.DIC", 0},
      {"~ID", "ES.LEX", "Inflectional Dictionary", platform::REG_SZ, kProofFolder + "ES.LEX", 0},
      {"~SD", "ES.SUG", "Suggest Dictionary", platform::REG_SZ, kProofFolder + "ES.SUG", 0},
      {"~HD", "ES.HYP", "Hyphenation Dictionary", platform::REG_SZ, kProofFolder + "ES.HYP", 0},
      {"~SO", "HM", "Suggest Options", platform::REG_SZ, "HM", 0},
      {"~SO", "CEEWIN", "Suggest Options", platform::REG_SZ, "CEEWIN", 0},
      {"~SO", "hm", "Suggest Options", platform::REG_SZ, kProofFolder + "hm", 0},
      {"~ST", "0xffffffff", "Suggest Time", platform::REG_DWORD, "", 0xFFFFFFFFu},
      {"~SO", "0x0000000f", "Suggest Options", platform::REG_DWORD, "", 15},
      {"~SO", "0X0000000f", "Suggest Options", platform::REG_SZ, kProofFolder + "0X0000000f", 0},
      {"~SO", "0x0000000F", "Suggest Options", platform::REG_SZ, kProofFolder + "0x0000000F", 0},
      {"~SO", "0x00000000", "Suggest Options", platform::REG_SZ, kProofFolder + "0x00000000", 0},
      {"~ud", "CUSTOM.DIC", "~ud", platform::REG_SZ, kProofFolder + "CUSTOM.DIC", 0},
      {"Plain Name", "X", "Plain Name", platform::REG_SZ, kProofFolder + "X", 0},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Register(key, c.engine, c.dictionary));
    const auto value = proofreg_test::ReadValue(HKEY_LOCAL_MACHINE, stored, c.valueName);
    ASSERT_TRUE(value) << c.engine << " " << c.dictionary;
    // Suggest Options changes from text to number and back between cases, so the type has to be
    // replaced together with the data.
    EXPECT_EQ(value->type, c.type) << c.dictionary;
    if (c.type == platform::REG_DWORD) {
      ASSERT_EQ(value->data.size(), 4u);
      // The number is stored lowest byte first, so 0F 00 00 00 gives 15. The top byte is made
      // unsigned before the shift, because 0xFF shifted by 24 does not fit a signed 32-bit
      // integer.
      const std::uint32_t dword = value->data[0] | value->data[1] << 8 | value->data[2] << 16 |
                                  static_cast<std::uint32_t>(value->data[3]) << 24;
      EXPECT_EQ(dword, c.dword);
    } else {
      EXPECT_EQ(value->Text(), c.text);
      EXPECT_EQ(value->data.size(), c.text.size() + 1);
    }
  }
  // All cases share this key, so an Engine value here would mean that one of them was written as
  // an ordinary two-value entry.
  EXPECT_FALSE(proofreg_test::ReadValue(HKEY_LOCAL_MACHINE, stored, "Engine"));
}

TEST_F(RegisterTest, LanguageKeysTakeNamedValuesInAnyCase) {
  // Neither path in this test names Morphologic. Each has a Language key, here above the number
  // and below as the lower-case last part, and each takes one named value.
  EXPECT_TRUE(Register("HKEY_CURRENT_USER\\Software\\Vendor\\Language\\1034", "~UD", "MY.DIC"));
  EXPECT_EQ(Text(HKEY_CURRENT_USER, "SOFTWARE\\VENDOR\\LANGUAGE\\1034", "User Dictionary"), kProofFolder + "MY.DIC");
  // A relative path whose variant key is called after a language setting.
  EXPECT_TRUE(Register("HKEY_LOCAL_MACHINE\\Spelling\\1034\\language", "~SO", "HM"));
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kMachineTree + "\\SPELLING\\1034\\LANGUAGE", "Suggest Options"), "HM");
}

TEST_F(RegisterTest, EntryWithoutKeyPathWritesNothingIntoTheHive) {
  // The result is true although there is no key to write to, since X.DLL needs no lookup.
  // MSSP232.DLL does need one and no tool is registered, so the next call returns false.
  EXPECT_TRUE(Register("HKEY_LOCAL_MACHINE", "X.DLL", "X.LEX"));
  EXPECT_FALSE(Register("HKEY_CURRENT_USER", "MSSP232.DLL", "X.LEX"));
  // An empty subkey addresses the hive itself, which is where a value would land if the empty path
  // were opened for writing.
  EXPECT_FALSE(proofreg_test::ReadValue(HKEY_LOCAL_MACHINE, "", "Engine"));
  EXPECT_FALSE(proofreg_test::ReadValue(HKEY_CURRENT_USER, "", "Engine"));
}

}  // namespace
