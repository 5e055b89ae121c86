/*
 * Checks the text and JSON dumps of a kit against expected strings and against each other. Kits
 * are either literal bytes written to a scratch file and loaded, or built in memory. The document
 * tree's dump(2) is the reference for the directly written JSON, and the in-memory dumps are the
 * reference for WriteKitDump.
 */
#include "tools/lexkit/kit_dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "setup/kit/setup_kit.h"
#include "platform/files/testing/scratch_folder.h"

namespace lexkit {
namespace {

using platform::testing::ScratchFolder;

// Kit "Kit", value 0; package Spelling naming file 0; file A.LEX to C:\P\,
// 1024 bytes, aux 0, disk 1; one disk D1.
const std::string kWorkedExample(
    "\x03Kit" "\x00\x00" "\x01\x00"
    "\x08Spelling" "\x01\x00\x00\x00" "\x00\x00"
    "\x01\x00" "\x05" "A.LEX" "\x05" "C:\\P\\" "\x00\x04\x00\x00" "\x00\x00\x00\x00" "\x01\x00"
    "\x01\x00" "\x02" "D1",
    52);

class KitDumpTest : public testing::Test {
 protected:
  void Load(const std::string& bytes) { ASSERT_TRUE(kit_.Load(folder_.Write("SETUP.KIT", bytes).string())); }

  ScratchFolder folder_;
  CSetupKit kit_;
};

TEST_F(KitDumpTest, TextShowsEveryNameAndValueOfTheWorkedExample) {
  // The constant carries an explicit length because its bytes hold zeros, at which a plain C
  // string would end. It adds up as 8 bytes through the package count, 15 for the package, 24 for
  // the file array and 5 for the disks.
  ASSERT_EQ(kWorkedExample.size(), 52u);
  Load(kWorkedExample);
  // The one file shows twice, under the package naming index 0 and in the file array. Packages and
  // files count from 0, disks from 1, so "disk 1" matches the label line "1:".
  EXPECT_EQ(DumpKitText(kit_),
            "kit \"Kit\"  value 0\n"
            "packages: 1\n"
            "  [0] \"Spelling\"\n"
            "      file 0: \"A.LEX\" -> \"C:\\P\\\"  size 1024  aux 0  disk 1\n"
            "files: 1\n"
            "  [0] \"A.LEX\" -> \"C:\\P\\\"  size 1024  aux 0  disk 1\n"
            "disks: 1\n"
            "  1: \"D1\"\n");
}

TEST_F(KitDumpTest, JsonHoldsTheSameContent) {
  Load(kWorkedExample);
  const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"({
    "name": "Kit", "value": 0,
    "packages": [{"name": "Spelling", "files": [0], "wordKeys": []}],
    "files": [{"name": "A.LEX", "destination": "C:\\P\\", "size": 1024, "aux": 0, "disk": 1}],
    "disks": ["D1"]})");
  EXPECT_EQ(DumpKitJson(kit_), expected);
}

TEST_F(KitDumpTest, WindowsTextIsShownAsUtf8AndControlsAreEscaped) {
  // Kit "Señor" whose package "Fr\x01" has one word key, no files, no disks.
  Load(std::string("\x05Se\xF1or" "\x07\x00" "\x01\x00"
                   "\x03" "Fr\x01" "\x00\x00" "\x01\x00"
                   "\x00" "\x03K\\1" "\x05" "E.DLL" "\x05" "\xC9.LEX"
                   "\x00\x00" "\x00\x00",
                   39));
  const std::string text = DumpKitText(kit_);
  EXPECT_NE(text.find("kit \"Se\xC3\xB1or\"  value 7\n"), std::string::npos) << text;
  // Control byte 1 turns into the four characters \x01, while the backslash of K\1 below stays
  // single: the text form does not double backslashes.
  EXPECT_NE(text.find("  [0] \"Fr\\x01\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("word key \"K\\1\"  engine \"E.DLL\"  dictionary \"\xC3\x89.LEX\""), std::string::npos)
      << text;
  EXPECT_EQ(DumpKitJson(kit_)["packages"][0]["wordKeys"][0]["dictionary"], "\xC3\x89.LEX");
}

// The text is the document's own dump, awkward characters, empty arrays and
// all.
TEST_F(KitDumpTest, JsonTextIsTheDocumentsDump) {
  using namespace std::string_literals;
  const std::string awkward = "\x0AQ\"\\\x01\x7F\xE9\t\r\x08\x0C"s;
  // Eleven is the length byte \x0B written by hand before each use below, so a change to the text
  // needs that byte changed too.
  ASSERT_EQ(awkward.size(), 11u);
  // The s suffix takes the length of the whole joined literal and so keeps its zero bytes; a piece
  // without it ends at its first zero.
  const std::string kits[] = {
      kWorkedExample,
      // Kit, package, word key, file and disk named with the awkward text.
      "\x0B"s + awkward + "\x07\x00" "\x01\x00"s +
          "\x0B" + awkward + "\x01\x00\x00\x00" "\x01\x00"s +
          "\x00" "\x03K\\1" "\x05" "E.DLL" "\x0B"s + awkward +
          "\x01\x00" "\x05" "A.LEX" "\x0B"s + awkward + "\x00\x04\x00\x00" "\x00\x00\x00\x00" "\x01\x00"s +
          "\x01\x00" "\x0B"s + awkward,
      // Nothing at all.
      "\x00" "\x00\x00" "\x00\x00" "\x00\x00" "\x00\x00"s,
  };
  for (const std::string& bytes : kits) {
    CSetupKit kit;
    ASSERT_TRUE(kit.Load(folder_.Write("K.KIT", bytes).string())) << bytes.size();
    EXPECT_EQ(DumpKitJsonText(kit), DumpKitJson(kit).dump(2));
  }
}

// A dump many times the size of the writer's pieces reads the same.
TEST_F(KitDumpTest, WrittenInPiecesTheDumpIsTheSame) {
  CSetupKit kit;
  CSetupFileArray files;
  CSetupPackage package("Spelling");
  for (std::uint16_t i = 0; i < 5000; ++i) {
    files.emplace_back("F" + std::to_string(i) + ".LEX", "%TOOLDIR%Lex\\", 1000u + i, 0u, std::uint16_t{1});
    package.AddFileIndex(i);
  }
  kit.AppendFiles(files);
  kit.AddPackage(package);
  kit.AddDiskNamed("Disk 1");
  for (const bool asJson : {false, true}) {
    // tmpfile opens in binary update mode, so newlines are not translated and ftell below gives
    // the exact number of bytes written.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(WriteKitDump(kit, asJson, file));
    std::string written(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    ASSERT_EQ(std::fread(written.data(), 1, written.size(), file), written.size());
    std::fclose(file);
    // This is more than three pieces of 64 KB, so joins between pieces are covered.
    EXPECT_GT(written.size(), 200000u);
    EXPECT_EQ(written, asJson ? DumpKitJsonText(kit) + "\n" : DumpKitText(kit)) << asJson;
  }
}

// Entries share destinations in every pattern (more of them than the writer
// remembers, plain and awkward, the same text at other places once the
// array is built): each entry is dumped with its own texts.
TEST_F(KitDumpTest, SharedDestinationsAreDumpedWithEachEntry) {
  using namespace std::string_literals;
  const std::string destinations[] = {"%TOOLDIR%", "%WORDDIR%Proof\\", "C:\\A\\", "Q\"\x01\xE9\\"s,
                                      "", "C:\\B\\", "C:\\A\\x"};
  CSetupKit built;
  CSetupFileArray files;
  CSetupPackage package("Spelling");
  for (std::uint16_t i = 0; i < 60; ++i) {
    const std::string& destination = destinations[(i * i + i / 7) % 7];
    const std::string name = i % 11 == 5 ? "N\"" + std::to_string(i) : "F" + std::to_string(i) + ".LEX";
    files.emplace_back(name, destination, 1000u + i, i % 3, std::uint16_t{1});
    package.AddFileIndex(static_cast<std::uint16_t>(59 - i));
  }
  built.AppendFiles(files);
  built.AddPackage(package);
  ASSERT_TRUE(built.Save((folder_.path() / "SETUP.KIT").string()));
  ASSERT_TRUE(kit_.Load((folder_.path() / "SETUP.KIT").string()));

  // Both dumps must be taken before DumpKitJson builds the file array; they are repeated after it,
  // so that the two states are compared.
  const std::string storedText = DumpKitText(kit_);
  const std::string storedJson = DumpKitJsonText(kit_);
  EXPECT_EQ(storedJson, DumpKitJson(kit_).dump(2));  // builds the file array
  EXPECT_EQ(DumpKitText(kit_), storedText);
  EXPECT_EQ(DumpKitJsonText(kit_), storedJson);
  EXPECT_EQ(DumpKitText(built), storedText);
  for (std::uint16_t i = 0; i < 60; ++i) {
    const CSetupFile& file = files[i];
    // The expected line is plain concatenation, so entries with a quote are passed over. That also
    // leaves out the destination holding a control byte and 0xE9, which the text form rewrites.
    if (file.GetName().find('"') != std::string::npos || file.GetDestination().find('"') != std::string::npos) {
      continue;
    }
    const std::string line = "  [" + std::to_string(i) + "] \"" + file.GetName() + "\" -> \"" +
                             file.GetDestination() + "\"  size " + std::to_string(file.GetSize()) + "  aux " +
                             std::to_string(file.GetAux()) + "  disk 1\n";
    EXPECT_NE(storedText.find(line), std::string::npos) << line;
  }
}

// Numbers are written by their number of digits: every width, at its ends.
TEST_F(KitDumpTest, NumbersOfEveryWidthAreWrittenWhole) {
  // Both ends of one to five digits, then 100000 and the largest 32-bit value, which has ten
  // digits.
  const std::uint32_t sizes[] = {0, 9, 10, 99, 100, 999, 1000, 9999, 10000, 99999, 100000, 4294967295u};
  CSetupKit kit;
  CSetupFileArray files;
  // The disk number keeps only the low 16 bits: 100000 becomes 34464 and 4294967295 becomes 65535.
  for (std::uint32_t size : sizes) files.emplace_back("F", "D", size, size, static_cast<std::uint16_t>(size));
  kit.AppendFiles(files);
  const std::string text = DumpKitText(kit);
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    const std::string n = std::to_string(sizes[i]);
    const std::string line = "  [" + std::to_string(i) + "] \"F\" -> \"D\"  size " + n + "  aux " + n +
                             "  disk " + std::to_string(static_cast<std::uint16_t>(sizes[i])) + "\n";
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(DumpKitJsonText(kit), DumpKitJson(kit).dump(2));
}

}  // namespace
}  // namespace lexkit
