/*
 * Checks the kit's byte format, its refusal of malformed input, saving and loading on disk, and
 * the editing functions. One small kit exists in three matching forms, as bytes, as a dump and as
 * building code, so that reading and writing are tested against fixed data and not only against
 * each other. A larger kit covers shared files, word keys and long texts. Dump turns a kit into
 * text, which lets one comparison show that a kit is complete or that a failed operation left it
 * unchanged.
 */
#include "setup/kit/kit_bytes_test_util.h"
#include "setup/kit/setup_kit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/host/memory_stream.h"
#include "setup/kit/test_bytes.h"

namespace {

using kit_test::Bytes;
using kit_test::LoadBytes;
using kit_test::Saved;

// Every field of a kit, word-key names included, one line per object.
std::string Dump(CSetupKit& kit) {
  // Goes through the public getters only. The path is left out, so a kit loaded from a file and
  // one built in memory can give the same text.
  std::ostringstream out;
  out << "kit '" << kit.GetKitName() << "' value " << kit.GetKitValue() << "\n";
  for (std::size_t p = 0; p < kit.GetPackageCount(); ++p) {
    CSetupPackage& package = *kit.GetPackage(p);
    out << "package '" << package.GetName() << "' files";
    for (std::size_t i = 0; i < package.GetFileIndexCount(); ++i) {
      out << " " << package.GetFileIndex(i);
    }
    out << "\n";
    for (std::size_t k = 0; k < package.GetWordKeyCount(); ++k) {
      const CSetupWordKey& key = *package.GetWordKey(k);
      out << "  key '" << key.GetName() << "' '" << key.GetKey() << "' '" << key.GetEngine()
          << "' '" << key.GetDictionary() << "'\n";
    }
  }
  // GetFiles builds the file array of a loaded kit, so the comparison covers the conversion from
  // the stored form as well.
  for (const CSetupFile& file : kit.GetFiles()) {
    out << "file '" << file.GetName() << "' -> '" << file.GetDestination() << "' size "
        << file.GetSize() << " aux " << file.GetAux() << " disk " << file.GetDisk() << "\n";
  }
  for (const CSetupDisk& disk : kit.GetDisks()) out << "disk '" << disk.GetName() << "'\n";
  return out.str();
}

// Numbers are stored low byte first, so 00 04 00 00 is 1024, and texts follow a length byte
// without a terminator. Tests patch this array by offset: the file index is at bytes 19 and 20,
// the file's disk number at 45 and 46. A change of layout must move those offsets too.
const Bytes kWorkedExample = {
    0x03, 0x4B, 0x69, 0x74,                                      // "Kit"
    0x00, 0x00,                                                  // kit value
    0x01, 0x00,                                                  // one package
    0x08, 0x53, 0x70, 0x65, 0x6C, 0x6C, 0x69, 0x6E, 0x67,        // "Spelling"
    0x01, 0x00, 0x00, 0x00,                                      // file index 0
    0x00, 0x00,                                                  // no word keys
    0x01, 0x00,                                                  // one file
    0x05, 0x41, 0x2E, 0x4C, 0x45, 0x58,                          // "A.LEX"
    0x05, 0x43, 0x3A, 0x5C, 0x50, 0x5C,                          // "C:\P\"
    0x00, 0x04, 0x00, 0x00,                                      // size 1024
    0x00, 0x00, 0x00, 0x00,                                      // aux 0
    0x01, 0x00,                                                  // disk 1
    0x01, 0x00,                                                  // one disk
    0x02, 0x44, 0x31,                                            // "D1"
};

// What Dump gives for the bytes above. The doubled backslashes are C++ escapes; the text itself
// has single ones.
const char kWorkedExampleDump[] =
    "kit 'Kit' value 0\n"
    "package 'Spelling' files 0\n"
    "file 'A.LEX' -> 'C:\\P\\' size 1024 aux 0 disk 1\n"
    "disk 'D1'\n";

void BuildWorkedExample(CSetupKit& kit) {
  kit.SetKitName("Kit");
  CSetupPackage spelling("Spelling");
  // File 0 does not exist yet at this point. Indexes are checked against the files when the kit is
  // saved or loaded, not when they are added.
  spelling.AddFileIndex(0);
  kit.AddPackage(spelling);
  kit.AppendFiles(CSetupFileArray{CSetupFile("A.LEX", "C:\\P\\", 1024, 0, 1)});
  kit.AddDiskNamed("D1");
}

// Three disks, shared and unshared files, packages with only indexes, only
// word keys, both, and neither; texts in all three prefix widths unless
// `longTexts` is false (the longest makes per-byte walks slow).
void BuildRealisticKit(CSetupKit& kit, bool longTexts = true) {
  kit.SetKitName("CompThes");
  kit.SetKitValue(0x0107);
  // The long form has 9 + 300 + 1 = 310 characters, too many for a one-byte length; the short form
  // has 13.
  const std::string longDestination = "%TOOLDIR%" + std::string(longTexts ? 300 : 3, 'd') + "\\";
  CSetupFileArray files;
  files.emplace_back("MSSP232.DLL", "%TOOLDIR%", 120000, 7, 1);
  files.emplace_back("MSSP2_IT.LEX", "%TOOLDIR%", 450000, 0, 1);
  files.emplace_back("MSTH32.DLL", longDestination, 90000, 0xFFFFFFFF, 2);
  // The escape ends before the "s", which is no hex digit, so the text holds the single byte 0xEA.
  // It must come back unchanged, without any conversion of characters.
  files.emplace_back("README.TXT", "%WORDDIR%Portugu\xEAs.txt", 0, 0, 2);
  // 70000 is more than a 16-bit length can hold, which forces the widest prefix. The empty
  // destination covers the other extreme.
  files.emplace_back(longTexts ? std::string(70000, 'n') : "F.HLP", "", 1, 2, 3);
  kit.AppendFiles(files);

  CSetupPackage spelling("Spelling");
  spelling.AddFileIndex(0);
  spelling.AddFileIndex(1);
  spelling.AddWordKey(CSetupWordKey(
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1040\\Normal",
      "MSSP232.DLL", "MSSP2_IT.LEX"));
  spelling.AddWordKey(CSetupWordKey("HKEY_CURRENT_USER\\X\\2070\\Complete", "E", "D"));
  kit.AddPackage(spelling);
  CSetupPackage thesaurus("Thesaurus");
  thesaurus.AddFileIndex(2);
  thesaurus.AddFileIndex(0);  // shared with Spelling
  kit.AddPackage(thesaurus);
  // A package with a word key but no files; "Network" below has neither.
  CSetupPackage registration("Grammar");
  registration.AddWordKey(CSetupWordKey("K", "", ""));
  kit.AddPackage(registration);
  kit.AddPackage(CSetupPackage("Network"));
  CSetupPackage manual("Italian");
  manual.AddFileIndex(3);
  manual.AddFileIndex(4);
  kit.AddPackage(manual);
  kit.AddDiskNamed("Disk 1");
  kit.AddDiskNamed("");
  kit.AddDiskNamed("Disk 3");
}

// Saving is compared with the fixed bytes and loading starts from them, so an error made alike in
// both directions still shows.
TEST(CSetupKitFile, WorkedExampleIsFiftyTwoBytes) {
  CSetupKit built;
  BuildWorkedExample(built);
  const Bytes bytes = Saved(built);
  ASSERT_EQ(bytes.size(), 52u);
  EXPECT_EQ(bytes, kWorkedExample);

  CSetupKit loaded;
  ASSERT_TRUE(LoadBytes(loaded, kWorkedExample));
  EXPECT_EQ(Dump(loaded), kWorkedExampleDump);
}

// One length byte for the empty name, two for the kit value and two for each of the three counts:
// 1 + 2 + 6 = 9. The target kit starts with a name to show that loading replaces it by the empty
// one.
TEST(CSetupKitFile, EmptyKitIsNineZeroBytes) {
  const Bytes empty(9, 0x00);
  CSetupKit kit;
  EXPECT_EQ(Saved(kit), empty);
  CSetupKit loaded("before");
  ASSERT_TRUE(LoadBytes(loaded, empty));
  EXPECT_EQ(Dump(loaded), "kit '' value 0\n");
}

// The word keys of this kit are built without names, so the dumps can match even though names do
// not survive a load. Saving the loaded kit again must give the same bytes.
TEST(CSetupKitFile, RoundTripKeepsEverythingButWordKeyNames) {
  CSetupKit kit;
  BuildRealisticKit(kit);
  const std::string before = Dump(kit);
  const Bytes bytes = Saved(kit);
  CSetupKit loaded;
  ASSERT_TRUE(LoadBytes(loaded, bytes));
  EXPECT_EQ(Dump(loaded), before);
  EXPECT_EQ(Saved(loaded), bytes);
}

// A count takes a WORD up to 65534. The WORD 0xFFFF announces a DWORD count instead, so 65535 is
// the first value to need six bytes: FF FF, then FF FF 00 00.
TEST(CSetupKitFile, RecordCollectionCountWidens) {
  struct Case {
    std::size_t disks;
    Bytes count;
  };
  for (const Case& c : {Case{65534, {0xFE, 0xFF}}, Case{65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}}}) {
    SCOPED_TRACE(c.disks);
    CSetupKit kit;
    // Disks at even positions are called "D" and those at odd positions have no name, which keeps
    // the file small and its size easy to work out.
    for (std::size_t i = 0; i < c.disks; ++i) kit.AddDiskNamed(i % 2 ? "" : "D");
    const Bytes bytes = Saved(kit);
    // Seven bytes come before the disk count: the empty name, the kit value and two zero counts.
    // Then each disk has a length byte and every second one a letter. For 65534 disks that is 7 +
    // 2 + 65534 + 32767 = 98310.
    ASSERT_EQ(bytes.size(), 7 + c.count.size() + c.disks + (c.disks + 1) / 2);
    EXPECT_EQ(Bytes(bytes.begin() + 7, bytes.begin() + 7 + static_cast<std::ptrdiff_t>(c.count.size())),
              c.count);
    CSetupKit loaded;
    ASSERT_TRUE(LoadBytes(loaded, bytes));
    EXPECT_EQ(loaded.GetDiskCount(), c.disks);
    // With 65535 disks the last position is 65534, an even one, so its name is "D"; with 65534 it
    // is odd and the name is empty.
    EXPECT_EQ(loaded.GetDisk(c.disks - 1)->GetName(), c.disks % 2 ? "D" : "");
  }
}

TEST(CSetupKitFile, WordKeyNamesAreDroppedOnLoad) {
  // One package without file indexes and with two word keys, written as four texts each: name,
  // key, engine, dictionary. The last two zero words are the file and disk counts.
  const Bytes bytes = TestBytes()
                          .Short("K")
                          .Word(0)
                          .Word(1)
                          .Short("P")
                          .Word(0)
                          .Word(2)
                          .Short("first name").Short("Key\\1033\\Normal").Short("E.DLL").Short("D.LEX")
                          .Short("second").Short("Key2").Short("").Short("D2")
                          .Word(0)
                          .Word(0)
                          .Get();
  CSetupKit kit;
  ASSERT_TRUE(LoadBytes(kit, bytes));
  EXPECT_EQ(Dump(kit),
            "kit 'K' value 0\n"
            "package 'P' files\n"
            "  key '' 'Key\\1033\\Normal' 'E.DLL' 'D.LEX'\n"
            "  key '' 'Key2' '' 'D2'\n");
}

TEST(CSetupKitFile, EveryTruncationFailsAndLeavesTheKitAlone) {
  CSetupKit source;
  // The short texts matter here: the loop loads once for every byte of the file, so its cost grows
  // with the square of the length.
  BuildRealisticKit(source, false);
  const Bytes bytes = Saved(source);
  CSetupKit kit;
  BuildWorkedExample(kit);
  // The same kit takes all the attempts and is dumped once afterwards, so content left behind by
  // any single cut would show.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    ASSERT_FALSE(LoadBytes(kit, cut)) << "cut at " << length;
  }
  EXPECT_EQ(Dump(kit), kWorkedExampleDump);
}

// Reading ends with the last disk. The added bytes start like a widened count, so a reader that
// went on would run into them.
TEST(CSetupKitFile, TrailingBytesAreIgnored) {
  Bytes bytes = kWorkedExample;
  bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x00});
  CSetupKit kit;
  ASSERT_TRUE(LoadBytes(kit, bytes));
  EXPECT_EQ(Dump(kit), kWorkedExampleDump);
}

TEST(CSetupKitFile, HugeCountsAndLengthsFailWithoutAllocating) {
  // Each would ask for gigabytes if taken at its word; each file is 20 bytes
  // or less. An allocation that size aborts under AddressSanitizer.
  const auto huge = [](TestBytes bytes) { return bytes.Word(0xFFFF).DoubleWord(0xFFFFFFFF); };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The fields before the one under test are small and valid, so that the load gets as far as the
  // huge value. For the disk count these are the name, the kit value and zero packages and files.
  // The helper writes the 0xFFFF marker and then a count of 4294967295; the name cases use the
  // length escapes instead.
  const Case cases[] = {
      {"package count", huge(TestBytes().Short("K").Word(0)).Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).Get()},
      {"file count", huge(TestBytes().Short("K").Word(0).Word(0)).Raw({0, 0, 0, 0, 0, 0, 0, 0}).Get()},
      {"disk count", huge(TestBytes().Short("K").Word(0).Word(0).Word(0)).Raw({1, 2, 3, 4, 5, 6}).Get()},
      {"file index count", huge(TestBytes().Raw({0}).Word(0).Word(1).Raw({0})).Raw({0, 0, 0, 0, 0, 0}).Get()},
      {"word key count", huge(TestBytes().Raw({0}).Word(0).Word(1).Raw({0}).Word(0)).Raw({0, 0, 0, 0}).Get()},
      {"name length", TestBytes().Raw({0xFF}).Word(0xFFFF).DoubleWord(0xFFFFFFFF).Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).Get()},
      {"wide name length", TestBytes().Raw({0xFF}).Word(0xFFFE).Raw({0xFF}).Word(0xFFFF).DoubleWord(0xFFFFFFFF).Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).Get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Keeps the cases honest: a count of billions must stand against a handful of bytes.
    EXPECT_LE(c.bytes.size(), 20u);
    CSetupKit kit;
    EXPECT_FALSE(LoadBytes(kit, c.bytes));
  }
}

// The example has one file, so 0 is the only valid index, 1 is the first one beyond it and 255 is
// far out.
TEST(CSetupKitFile, FileIndexBeyondTheFilesIsRejected) {
  struct Case {
    std::uint8_t index;
    bool loads;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{0xFF, false}}) {
    SCOPED_TRACE(c.index);
    Bytes bytes = kWorkedExample;
    // Only the low byte is replaced; the high byte at 20 stays zero.
    bytes[19] = c.index;  // the package's only file index
    CSetupKit kit;
    EXPECT_EQ(LoadBytes(kit, bytes), c.loads);
  }
}

TEST(CSetupKitFile, KitNamingAMissingFileIsNotSaved) {
  CSetupKit kit;
  BuildWorkedExample(kit);
  // Adding the index succeeds; the kit has only file 0, and it is saving that objects.
  kit.GetPackage(0)->AddFileIndex(1);
  platform::MemorySink stream;
  EXPECT_FALSE(kit.SaveTo(stream));
  // The refusal must come before the first byte, not after part of a record.
  EXPECT_TRUE(stream.Written().empty());
}

// File indexes are checked on loading but disk numbers are not: disk 9 is kept as read although
// the kit has a single disk.
TEST(CSetupKitFile, DiskNumbersOutsideTheDisksStillLoad) {
  Bytes bytes = kWorkedExample;
  bytes[45] = 9;  // the file's disk number
  CSetupKit kit;
  ASSERT_TRUE(LoadBytes(kit, bytes));
  EXPECT_EQ(kit.GetFile(0)->GetDisk(), 9);
}

TEST(CSetupKitFile, LoadingAgainReplacesRatherThanAppends) {
  CSetupKit source;
  BuildRealisticKit(source);
  const Bytes bytes = Saved(source);
  CSetupKit kit;
  ASSERT_TRUE(LoadBytes(kit, bytes));
  ASSERT_TRUE(LoadBytes(kit, bytes));
  // Two word keys and not four: the second load must not add its keys to those of the first.
  EXPECT_EQ(kit.GetPackage(0)->GetWordKeyCount(), 2u);
  EXPECT_EQ(Dump(kit), Dump(source));
}

// The fuzz corpus doubles as fixtures: the kits (*.kit) load, the named bad
// inputs (*.bin) are refused.
TEST(CSetupKitFile, CorpusKitsLoadAndBadInputsFail) {
  const char* root = std::getenv("LEX_SOURCE_DIR");
  // The variable has to name the source folder. The assertion leaves the test here, before a null
  // pointer could be made into a string.
  ASSERT_NE(root, nullptr);
  int seen = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(root) + "/fuzz/corpus/kit")) {
    const std::string path = entry.path().string();
    const std::string extension = entry.path().extension().string();
    if (extension != ".kit" && extension != ".bin") continue;
    CSetupKit kit;
    // The extension is the expected result, so a new corpus file is covered as soon as it has the
    // right ending.
    EXPECT_EQ(kit.Load(path), extension == ".kit") << path;
    ++seen;
  }
  // Without a lower bound, an empty corpus folder would let the test pass having checked nothing.
  EXPECT_GE(seen, 10);
}

// Gives each test a folder of its own and deletes it with its contents afterwards, so the tests
// can look at everything a save leaves behind.
class CSetupKitOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/kit_test_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  static Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string folder_;
};

TEST_F(CSetupKitOnDisk, SaveAndLoadRememberThePath) {
  CSetupKit kit;
  BuildWorkedExample(kit);
  ASSERT_TRUE(kit.Save(Path("SETUP.KIT")));
  EXPECT_EQ(kit.GetPath(), Path("SETUP.KIT"));
  // The file on disk holds exactly the bytes of the record; the path is not part of it.
  EXPECT_EQ(FileBytes(Path("SETUP.KIT")), kWorkedExample);
  EXPECT_EQ(std::filesystem::directory_iterator(folder_)->path().filename(), "SETUP.KIT");

  kit.SetKitName("Renamed");
  ASSERT_TRUE(kit.Save());  // to the remembered path
  CSetupKit loaded;
  ASSERT_TRUE(loaded.Load(Path("SETUP.KIT")));
  EXPECT_EQ(loaded.GetKitName(), "Renamed");
  EXPECT_EQ(loaded.GetPath(), Path("SETUP.KIT"));
}

TEST_F(CSetupKitOnDisk, FailuresKeepKitAndPath) {
  CSetupKit kit;
  BuildWorkedExample(kit);
  kit.SetPath("remembered");
  // Five bytes: the name "Kit" with its length, then half of the two-byte kit value. The length is
  // given because the data contains a zero byte. The temporary stream closes at the end of the
  // statement, so the file is complete before it is loaded.
  std::ofstream(Path("SHORT.KIT"), std::ios::binary).write("\x03Kit\x00", 5);

  EXPECT_FALSE(kit.Load(Path("MISSING.KIT")));
  EXPECT_FALSE(kit.Load(Path("SHORT.KIT")));
  EXPECT_FALSE(kit.Load(folder_));  // a folder is no kit
  // The parent folder does not exist, so the save fails and must not replace the remembered path.
  EXPECT_FALSE(kit.Save(Path("no/such/folder/SETUP.KIT")));
  EXPECT_EQ(kit.GetPath(), "remembered");
  EXPECT_EQ(Dump(kit), kWorkedExampleDump);

  CSetupKit unnamed;
  EXPECT_FALSE(unnamed.Save());  // no path given, none remembered
}

TEST_F(CSetupKitOnDisk, FailedSaveLeavesTheExistingFile) {
  CSetupKit kit;
  BuildWorkedExample(kit);
  ASSERT_TRUE(kit.Save(Path("SETUP.KIT")));
  // The kit has one file, so index 5 is out of range. The new name would show in the file if any
  // of this kit were written.
  kit.GetPackage(0)->AddFileIndex(5);  // unsaveable
  kit.SetKitName("Changed");
  EXPECT_FALSE(kit.Save());
  EXPECT_EQ(FileBytes(Path("SETUP.KIT")), kWorkedExample);
  // A single entry in the folder means that the failed save left no partly written file beside the
  // old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(CSetupKitEdit, RemoveFileRenumbersEveryPackage) {
  CSetupKit kit;
  kit.AppendFiles(CSetupFileArray{CSetupFile("F0", "", 0, 0, 1), CSetupFile("F1", "", 0, 0, 1),
                                  CSetupFile("F2", "", 0, 0, 1), CSetupFile("F3", "", 0, 0, 1)});
  CSetupPackage first("A");
  // Index 2 appears twice, to show that removing file 2 drops every reference and not just the
  // first.
  for (std::uint16_t index : {1, 2, 3, 2}) first.AddFileIndex(index);
  CSetupPackage second("B");
  for (std::uint16_t index : {3, 0}) second.AddFileIndex(index);
  kit.AddPackage(first);
  kit.AddPackage(second);

  // In "A" both 2s go and 3 becomes 2, giving 1 2; in "B" 3 becomes 2 and 0 stays. The order
  // within a package is kept.
  ASSERT_TRUE(kit.RemoveFile(2));
  // Three files are left, so 3, valid a moment ago, is now out of range.
  EXPECT_FALSE(kit.RemoveFile(3));
  EXPECT_EQ(Dump(kit),
            "kit '' value 0\n"
            "package 'A' files 1 2\n"
            "package 'B' files 2 0\n"
            "file 'F0' -> '' size 0 aux 0 disk 1\n"
            "file 'F1' -> '' size 0 aux 0 disk 1\n"
            "file 'F3' -> '' size 0 aux 0 disk 1\n");
}

// Every array of the example has one element, so index 1 equals the count and is the nearest value
// that must be refused. The dump at the end shows that no refused call changed anything.
TEST(CSetupKitEdit, PositionalOperationsRejectOutOfRange) {
  CSetupKit kit;
  BuildWorkedExample(kit);
  EXPECT_EQ(kit.GetPackage(1), nullptr);
  EXPECT_EQ(kit.GetFile(1), nullptr);
  EXPECT_EQ(kit.GetDisk(1), nullptr);
  EXPECT_FALSE(kit.SetPackage(1, CSetupPackage("X")));
  EXPECT_FALSE(kit.SetFile(1, CSetupFile()));
  EXPECT_FALSE(kit.SetDisk(1, CSetupDisk("X")));
  EXPECT_FALSE(kit.RemovePackageAt(1));
  EXPECT_FALSE(kit.RemoveDiskAt(1));
  EXPECT_FALSE(kit.SetFileInfo(1, 1, 1, 1, ""));
  EXPECT_EQ(Dump(kit), kWorkedExampleDump);
}

TEST(CSetupKitEdit, BuildingOperations) {
  CSetupKit kit;
  BuildWorkedExample(kit);
  EXPECT_EQ(kit.AddPackage(CSetupPackage("Thesaurus")), 1u);
  // Replaces the whole package and not only its name, which is why the dump below lists no file
  // index for it.
  EXPECT_TRUE(kit.SetPackage(0, CSetupPackage("Hyphenation")));
  EXPECT_TRUE(kit.RemovePackageAt(1));
  EXPECT_TRUE(kit.SetFileInfo(0, 2, 99, 5, "%WORDDIR%"));
  EXPECT_EQ(kit.AddDisk(CSetupDisk("D2")), 1u);
  // "D2" moves to the first place, yet the file still shows disk 2 in the dump: removing a disk
  // does not renumber the files.
  EXPECT_TRUE(kit.RemoveDiskAt(0));
  EXPECT_EQ(kit.GetFileCount(), 1);
  EXPECT_EQ(Dump(kit),
            "kit 'Kit' value 0\n"
            "package 'Hyphenation' files\n"
            "file 'A.LEX' -> '%WORDDIR%' size 99 aux 5 disk 2\n"
            "disk 'D2'\n");
  kit.RemoveAllDisks();
  EXPECT_EQ(kit.GetDiskCount(), 0u);
}

TEST(CSetupKitEdit, ForEachHandsOutCopiesAndStopsAtZero) {
  CSetupKit kit;
  BuildRealisticKit(kit);
  std::vector<std::string> seen;
  const bool completed = kit.ForEachPackage(
      [&seen](CSetupPackage& copy, void* callerValue) {
        seen.push_back(copy.GetName());
        // Changes the copy only; the kit's own package is checked below and must still be called
        // "Spelling".
        copy.SetName("changed");
        // Zero ends the walk. "Spelling" and "Thesaurus" have file indexes and give 1; "Grammar"
        // has none and gives 0, so "Network" is not visited. The test for 'x' proves that the
        // caller's value arrives.
        return copy.GetFileIndexCount() == 0 && static_cast<const char*>(callerValue)[0] == 'x' ? 0 : 1;
      },
      const_cast<char*>("x"));
  EXPECT_FALSE(completed);
  EXPECT_EQ(seen, (std::vector<std::string>{"Spelling", "Thesaurus", "Grammar"}));
  EXPECT_EQ(kit.GetPackage(0)->GetName(), "Spelling");

  int disks = 0;
  // The counter is also the return value: 1, 2, 3 are not zero, so the walk runs to its end and
  // reports true.
  EXPECT_TRUE(kit.ForEachDisk([](CSetupDisk&, void* count) { return ++*static_cast<int*>(count); },
                              &disks));
  EXPECT_EQ(disks, 3);
  int files = 0;
  EXPECT_TRUE(kit.ForEachFile([](CSetupFile&, void* count) { return ++*static_cast<int*>(count); },
                              &files));
  EXPECT_EQ(files, 5);
}

}  // namespace
