/*
 * Tests the inventory queries against a registry filled for each test. Register writes a
 * tool\language\variant key with both values, the query walks the tree, and Describe turns the
 * records into lines that can be compared in one go. Expected lists follow the enumeration order
 * of the keys, which is alphabetical and not the order of the Register calls.
 */
#include "proofreg/proof_tool_inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/testing/test_image.h"
#include "platform/res/module.h"
#include "proofreg/test_registry.h"
#include "resources/embedded_resources.h"

namespace {

using platform::HKEY_LOCAL_MACHINE;
using proofreg_test::CreateKey;
using proofreg_test::SetString;

const std::string kTree = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools";

// Gives each test its own image and the program's resources, with helpers to write registrations
// and to print records.
class InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto res = resources::LexinstallResourceData();
    // A fatal failure in SetUp makes the framework skip the test body.
    ASSERT_TRUE(platform::SetProgramResources(res.data(), res.size()));
  }

  // A registration below the tree: tool\language\variant with both values.
  void Register(const std::string& relative, const std::string& dictionary, const std::string& engine) {
    // Dictionary is written first; if that fails, the ASSERT leaves the helper and Engine is not
    // written.
    ASSERT_TRUE(SetString(HKEY_LOCAL_MACHINE, kTree + "\\" + relative, "Dictionary", dictionary));
    ASSERT_TRUE(SetString(HKEY_LOCAL_MACHINE, kTree + "\\" + relative, "Engine", engine));
  }

  // One line per record: tool, language, variant, dictionary, engine. "0 3082 4 ..." is a Spelling
  // record for 3082 in the Legal variant.
  static std::vector<std::string> Describe(const CProofToolList& list) {
    std::vector<std::string> lines;
    for (const CProofTool& tool : list) {
      lines.push_back(std::to_string(tool.m_nTool) + " " + std::to_string(tool.m_nLanguage) + " " +
                      std::to_string(tool.m_nVariant) + " " + tool.m_strDictionary + " " + tool.m_strEngine);
    }
    return lines;
  }

  // A member, so it is built before SetUp runs and lasts until the test is over.
  platform::testing::TestImage image_;
};

TEST_F(InventoryTest, ReadsRecordsWithToolLanguageAndVariantOfTheirKeys) {
  Register("Spelling\\1033\\Normal", "C:\\P\\EN.LEX", "C:\\P\\SP.DLL");
  Register("Thesaurus\\1036\\Normal", "C:\\P\\FR.THS", "C:\\P\\TH.DLL");
  Register("Spelling\\3082\\Legal", "C:\\P\\ES.LEX", "C:\\P\\SP.DLL");

  CProofToolList all;
  EnumProofTools(all);
  // Spelling is tool 0 and Thesaurus tool 3; both Spelling records come first because their tool
  // key enumerates first.
  EXPECT_EQ(Describe(all), (std::vector<std::string>{
                               "0 1033 0 C:\\P\\EN.LEX C:\\P\\SP.DLL",
                               "0 3082 4 C:\\P\\ES.LEX C:\\P\\SP.DLL",
                               "3 1036 0 C:\\P\\FR.THS C:\\P\\TH.DLL",
                           }));

  CProofToolList spellers;
  EnumSpellers(spellers);
  EXPECT_EQ(spellers.GetCount(), 2);
  EXPECT_EQ(CountSpellers(), 2);
}

TEST_F(InventoryTest, NoRegistrationTreeGivesEmptyAnswers) {
  CProofToolList all;
  EnumProofTools(all);
  std::vector<std::string> names;
  CProofToolList spellers;
  EnumSpellers(spellers, &names);
  // A marker value, to show that a failed search leaves the caller's string alone.
  std::string path = "unchanged";
  EXPECT_TRUE(all.IsEmpty());
  EXPECT_TRUE(spellers.IsEmpty());
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(CountSpellers(), 0);
  EXPECT_FALSE(IsSpellerInstalled(1033, 0));
  EXPECT_FALSE(FindInstalledEngine(path, "MSSP232.DLL"));
  EXPECT_EQ(path, "unchanged");
  EXPECT_FALSE(IsFileRegistered("MSSP232.DLL"));
}

// Variants enumerate alphabetically: Complete, Concise, Legal, Medical,
// Normal. A Legal key without its Dictionary ends the walk of 1031's
// variants; 1036 is still read.
TEST_F(InventoryTest, VariantWithoutDictionaryEndsThatLanguagesVariants) {
  Register("Spelling\\1031\\Complete", "D1", "E1");
  Register("Spelling\\1031\\Concise", "D2", "E2");
  // Only Engine is written, so reading Dictionary fails at the third variant. Medical and Normal
  // are complete but come later and are not reached.
  ASSERT_TRUE(SetString(HKEY_LOCAL_MACHINE, kTree + "\\Spelling\\1031\\Legal", "Engine", "E3"));
  Register("Spelling\\1031\\Medical", "D4", "E4");
  Register("Spelling\\1031\\Normal", "D5", "E5");
  Register("Spelling\\1036\\Normal", "D6", "E6");

  CProofToolList spellers;
  EnumSpellers(spellers);
  EXPECT_EQ(Describe(spellers), (std::vector<std::string>{
                                    "0 1031 2 D1 E1",
                                    "0 1031 1 D2 E2",
                                    "0 1036 0 D6 E6",
                                }));
}

TEST_F(InventoryTest, ValueTooLongForItsBufferEndsTheWalkLikeAMissingOne) {
  // Legal enumerates before Normal, so the record that fits is added before the long one ends the
  // walk of 1031. The terminating zero counts: 255 characters take 256 bytes, just the size of the
  // buffer.
  Register("Spelling\\1031\\Legal", std::string(255, 'D'), "E1");  // 256 bytes: fits
  Register("Spelling\\1031\\Normal", std::string(256, 'D'), "E2");  // 257 bytes: does not
  Register("Spelling\\1040\\Normal", "D3", "E3");

  CProofToolList spellers;
  EnumSpellers(spellers);
  ASSERT_EQ(spellers.GetCount(), 2);
  EXPECT_EQ(spellers.GetAt(0).m_strDictionary.size(), 255u);
  // Only the variants of 1031 were cut short; the language level went on to 1040.
  EXPECT_EQ(spellers.GetAt(1).m_nLanguage, 1040);
}

// An unknown name is passed over, while an unreadable value ends a level. The keys placed after
// each odd one prove that the walk went on.
TEST_F(InventoryTest, SkipsUnknownNamesAndDutchPreferredWithoutEndingTheWalk) {
  Register("Spelling\\1033\\Custom", "D0", "E0");     // unknown variant, before Normal
  Register("Spelling\\1033\\Normal", "D1", "E1");
  Register("Spelling\\19\\Normal", "D2", "E2");       // never descended into
  Register("Spelling\\Vendor\\Clients", "D3", "E3");  // language 0, unknown variant
  Register("Spell\\1033\\Normal", "D4", "E4");        // shorter than a tool name
  Register("Spellings\\1034\\Normal", "D5", "E5");    // longer: still Spelling
  Register("Hyphenation\\1034\\Normal", "D6", "E6");  // lexinstall's other spelling
  // An empty value can be read, so the walk does not stop here; the list refuses the record
  // because its dictionary path is empty.
  Register("Spelling\\1040\\Complete", "", "E7");     // empty path: invalid, walk goes on
  Register("Spelling\\1040\\Legal", "D8", "E8");
  // The number ends at the first character that is not a digit, which gives 1043.
  Register("Spelling\\1043abc\\Normal", "D9", "E9");  // leading digits count

  CProofToolList all;
  EnumProofTools(all);
  // Hyphenation enumerates before Spelling, and Spelling before Spellings, so 1034 of the last key
  // follows 1043.
  EXPECT_EQ(Describe(all), (std::vector<std::string>{
                               "1 1034 0 D6 E6",
                               "0 1033 0 D1 E1",
                               "0 1040 4 D8 E8",
                               "0 1043 0 D9 E9",
                               "0 1034 0 D5 E5",
                           }));
}

TEST_F(InventoryTest, DisplayNamesAreSortedWithoutRegardToCase) {
  Register("Spelling\\1036\\Normal", "D", "E");
  Register("Spelling\\1031\\Normal", "D", "E");
  Register("Spelling\\1033\\Normal", "D", "E");
  Register("Spelling\\1033\\Legal", "D", "E");

  std::vector<std::string> names;
  CProofToolList spellers;
  EnumSpellers(spellers, &names);
  // The walk meets 1031, then 1033 Legal, 1033 Normal and 1036, so this order can only come from
  // the sort. The Normal name carries no suffix and, being the shorter, precedes the Legal one.
  EXPECT_EQ(names, (std::vector<std::string>{"English (United States)", "English (United States) Legal",
                                             "French (Standard)", "German (Standard)"}));

  std::vector<std::string> normal;
  CProofToolList again;
  EnumSpellers(again, &normal, true);
  EXPECT_EQ(normal, (std::vector<std::string>{"English (United States)", "French (Standard)",
                                              "German (Standard)"}));
  EXPECT_EQ(again.GetCount(), 4) << "normalOnly filters names, not records";
}

// The thesaurus for 1036 must not count as a speller, and 1031 Legal is not installed just because
// 1031 Normal is.
TEST_F(InventoryTest, SpellerInstalledNeedsExactLanguageAndVariant) {
  Register("Spelling\\1031\\Normal", "D", "E");
  Register("Thesaurus\\1036\\Normal", "D", "E");
  struct Case {
    int lcid;
    int variant;
    bool installed;
  } const cases[] = {{1031, 0, true}, {1031, 4, false}, {1036, 0, false}, {1033, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsSpellerInstalled(c.lcid, c.variant), c.installed) << c.lcid << " " << c.variant;
  }
}

// All three spellers name MSSP232.DLL. The walk tries 1031, whose file is missing, then 1033,
// whose path is a folder, and settles on 1036.
TEST_F(InventoryTest, FindInstalledEngineTakesTheFirstRegistrationWhoseFileExists) {
  // Stored in lower case: the upper-cased path must still find the file.
  image_.WriteFile("drive_c/tools/second/mssp232.dll", "x");
  image_.MakeFolder("drive_c/tools/folder/MSSP232.DLL");
  Register("Spelling\\1031\\Normal", "D", "C:\\Tools\\Gone\\MSSP232.DLL");
  Register("Spelling\\1033\\Normal", "D", "C:\\Tools\\Folder\\MSSP232.DLL");  // a folder, not a file
  Register("Spelling\\1036\\Normal", "D", "c:\\tools\\second\\mssp232.dll");
  Register("Thesaurus\\1036\\Normal", "D", "C:\\Tools\\Second\\MSTH32.DLL");  // missing

  std::string path;
  EXPECT_TRUE(FindInstalledEngine(path, "MSSP232.DLL"));
  EXPECT_EQ(path, "C:\\TOOLS\\SECOND\\MSSP232.DLL");
  EXPECT_FALSE(FindInstalledEngine(path, "MSTH32.DLL"));
  // The failed search for MSTH32.DLL keeps the result of the search before it.
  EXPECT_EQ(path, "C:\\TOOLS\\SECOND\\MSSP232.DLL");
}

// Case does not matter, and a match in either path is enough. MSSP2.DLL fails because in
// MSSP232.DLL the text after MSSP2 is 32.DLL, so a shared beginning is not a match.
TEST_F(InventoryTest, FileIsRegisteredWhileAnyToolNamesIt) {
  Register("Spelling\\1033\\Normal", "C:\\P\\ENSPELL.LEX", "C:\\P\\MSSP232.DLL");
  Register("Spelling\\2057\\Normal", "C:\\P\\ENGB.LEX", "C:\\P\\MSSP232.DLL");
  struct Case {
    const char* name;
    bool registered;
  } const cases[] = {
      {"MSSP232.DLL", true}, {"mssp232.dll", true}, {"engb.lex", true},
      {"ENTHES.LEX", false}, {"MSSP2.DLL", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFileRegistered(c.name), c.registered) << c.name;
}

}  // namespace
