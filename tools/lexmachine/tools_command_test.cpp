/*
 * Checks the proofing tools listing end to end: each test sets up a TestImage, fills its registry
 * and files, then compares what ListProofingTools returns. Register builds the key and SetString
 * writes its values through the platform registry calls, so an image has to exist before either is
 * called. The listing reads that same state, and the tests cover its wide table, its narrow
 * layout, its JSON form, an empty registry and a damaged hive.
 */
#include "tools/lexmachine/tools_command.h"

#include <gtest/gtest.h>

#include "platform/files/testing/test_image.h"
#include "platform/registry/registry.h"

namespace {

// ASSERT_EQ returns from this helper alone, so after a failed create the calling test still runs
// on, without the value.
void SetString(const std::string& key, const std::string& name, const std::string& text) {
  platform::HKEY handle = nullptr;
  std::uint32_t disposition = 0;
  ASSERT_EQ(platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0,
                                      platform::KEY_WRITE, nullptr, &handle, &disposition),
            platform::ERROR_SUCCESS);
  // The size counts the terminating NUL, as REG_SZ data should: "ab" is stored as 3 bytes.
  platform::RegSetValueExA(handle, name.c_str(), 0, platform::REG_SZ,
                           reinterpret_cast<const std::uint8_t*>(text.c_str()),
                           static_cast<std::uint32_t>(text.size() + 1));
  platform::RegCloseKey(handle);
}

// The relative path carries three of the listed columns: "Spelling\\1034\\Normal" gives the tool,
// the LCID and the variant.
void Register(const std::string& relative, const std::string& engine, const std::string& dictionary) {
  const std::string key = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\" + relative;
  SetString(key, "Engine", engine);
  SetString(key, "Dictionary", dictionary);
}

TEST(ListProofingTools, TabulatesTheInventoryWithTheFilesState) {
  platform::testing::TestImage image;
  // Files are created in lower case while the registry names them in upper case, so "present" also
  // depends on paths matching regardless of case.
  image.WriteFile("drive_c/proof/esspell.dll");
  image.WriteFile("drive_c/proof/esspell.lex");
  image.WriteFile("drive_c/proof/frthes.lex");
  Register("Spelling\\1034\\Normal", "C:\\Proof\\ESSPELL.DLL", "C:\\Proof\\ESSPELL.LEX");
  Register("Spelling\\1044\\Legal", "C:\\Proof\\NOSPELL.DLL", "C:\\Proof\\NOSPELL.LEX");
  Register("Thesaurus\\1036\\Normal", "C:\\Proof\\FRTHES.DLL", "C:\\Proof\\FRTHES.LEX");
  // LCID 1061 has no language name in the listing, so the number itself fills that column.
  // Registered last, this row is still expected first.
  Register("Grammar\\1061\\Complete", "C:\\Proof\\ESSPELL.DLL", "C:\\Proof\\ET.LEX");

  const lexmachine::Outcome outcome = lexmachine::ListProofingTools();
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output,
            "TOOL       LANGUAGE                    LCID  VARIANT   ENGINE                DICTIONARY            FILES\n"
            "Grammar    1061                        1061  Complete  C:\\Proof\\ESSPELL.DLL  C:\\Proof\\ET.LEX       dictionary missing\n"
            "Spelling   Spanish (Traditional Sort)  1034  Normal    C:\\Proof\\ESSPELL.DLL  C:\\Proof\\ESSPELL.LEX  present\n"
            "Spelling   Norwegian (Bokmal)          1044  Legal     C:\\Proof\\NOSPELL.DLL  C:\\Proof\\NOSPELL.LEX  both missing\n"
            "Thesaurus  French (Standard)           1036  Normal    C:\\Proof\\FRTHES.DLL   C:\\Proof\\FRTHES.LEX   engine missing\n");
}

TEST(ListProofingTools, SaysSoWhenNoneAreRegistered) {
  platform::testing::TestImage image;
  const lexmachine::Outcome outcome = lexmachine::ListProofingTools();
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "no proofing tools are registered\n");
}

TEST(ListProofingTools, ShowsWhatADamagedHiveHoldsAndReportsTheDamage) {
  // The intact key precedes the malformed hex value, so the listing has a row to show as well as
  // damage to report.
  platform::testing::TestImage image(
      "[Software\\\\Zivuduvad\\\\Shared Tools\\\\Proofing Tools\\\\Spelling\\\\1036\\\\Normal] 1\n"
      "\"Dictionary\"=\"C:\\\\FR.LEX\"\n\"Engine\"=\"C:\\\\FR.DLL\"\n"
      "[Software\\\\Broken] 1\n\"v\"=hex:zz\n");
  const lexmachine::Outcome outcome = lexmachine::ListProofingTools();
  EXPECT_EQ(outcome.exitCode, lexmachine::kExitSystemError);
  EXPECT_NE(outcome.output.find("French (Standard)"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.error.find("incomplete"), std::string::npos) << outcome.error;
}

}  // namespace

namespace {

TEST(ListProofingTools, FitsEightyColumnsUnlessWide) {
  platform::testing::TestImage image;
  image.WriteFile("drive_c/proof/esspell.dll");
  const std::string folder = "C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\Very Long Folder Name\\";
  // The engine path points outside drive_c/proof, so the esspell.dll written above doesn't count
  // and the row reads "both missing".
  Register("Spelling\\1034\\Normal", folder + "ESSPELL.DLL", "C:\\Proof\\ESSPELL.LEX");
  const std::string narrow = lexmachine::ListProofingTools({80, false}).output;
  // The engine line comes to exactly 80 columns: a 14-column label, then "..." and the last 63
  // characters of the 86-character path.
  EXPECT_EQ(narrow,
            "TOOL      LANGUAGE                    LCID  VARIANT  FILES\n"
            "Spelling  Spanish (Traditional Sort)  1034  Normal   both missing\n"
            "  engine      ... Files\\Zivuduvad Shared\\Proof\\Very Long Folder Name\\ESSPELL.DLL\n"
            "  dictionary  C:\\Proof\\ESSPELL.LEX\n");
  std::size_t start = 0;
  // Each pass measures one line without its newline; the text ends in a newline, so the last line
  // is measured too.
  for (std::size_t end; (end = narrow.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 80u) << narrow.substr(start, end - start);
  }
  // Width 0 lifts the limit: the uncut engine path and the dictionary share one row, two spaces
  // apart.
  EXPECT_NE(lexmachine::ListProofingTools({0, false}).output.find(folder + "ESSPELL.DLL  C:\\Proof"),
            std::string::npos);
}

TEST(ListProofingTools, SpeaksJson) {
  platform::testing::TestImage image;
  image.WriteFile("drive_c/proof/esspell.lex");
  Register("Spelling\\1034\\Normal", "C:\\Proof\\ESSPELL.DLL", "C:\\Proof\\ESSPELL.LEX");
  EXPECT_EQ(lexmachine::ListProofingTools({80, true}).output,
            "[\n  {\n    \"tool\": \"Spelling\",\n    \"language\": \"Spanish (Traditional Sort)\",\n"
            "    \"lcid\": 1034,\n    \"variant\": \"Normal\",\n    \"engine\": \"C:\\\\Proof\\\\ESSPELL.DLL\",\n"
            "    \"dictionary\": \"C:\\\\Proof\\\\ESSPELL.LEX\",\n    \"engineExists\": false,\n"
            "    \"dictionaryExists\": true\n  }\n]\n");
  // The second image takes over while the first is still in scope, so the earlier registration no
  // longer shows and the result is an empty array, not the plain-text message.
  platform::testing::TestImage empty;
  EXPECT_EQ(lexmachine::ListProofingTools({80, true}).output, "[]\n");
}

}  // namespace
