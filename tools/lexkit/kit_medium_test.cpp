/*
 * Builds real kits in scratch folders and checks what lands on disk. Build takes manifest JSON
 * through parsing, planning and writing; the tests then look at the files, load the kit file back
 * or expand the compressed payloads. The blocked-output test runs the same chain itself, because
 * Build asserts that writing succeeds.
 */
#include "tools/lexkit/kit_medium.h"

#include <gtest/gtest.h>

#include "platform/lz/host_file.h"
#include "setup/kit/setup_kit.h"
#include "platform/files/testing/scratch_folder.h"

namespace lexkit {
namespace {

using platform::testing::ScratchFolder;

// Holds the payload folder, the output folder and the plan. GoogleTest makes a new fixture object
// for each test, so a plan built by one test is not seen by the next.
class KitMediumTest : public testing::Test {
 protected:
  void SetUp() override {
    // The lengths 700, 400, 250 and 16 all differ, as do the contents, so a swapped part shows up
    // in both the size and the content checks.
    payloads_.Write("spell.dll", std::string(700, 'd'));
    payloads_.Write("part1.lex", std::string(400, '1'));
    payloads_.Write("part2.lex", std::string(250, '2'));
    payloads_.Write("readme.txt", "Read me first.\r\n");
  }

  // A failed ASSERT_TRUE leaves this helper but not the test that called it, so later checks may
  // then fail as well.
  void Build(const std::string& json, bool compress = false) {
    KitManifest manifest;
    std::string error;
    ASSERT_TRUE(ParseKitManifest(json, "m.json", payloads_.path(), manifest, error)) << error;
    ASSERT_TRUE(PlanKit(manifest, "m.json", PlanOptions{compress}, plan_, error)) << error;
    ASSERT_TRUE(WriteKitMedium(plan_, out_.path(), error)) << error;
  }

  ScratchFolder payloads_;
  ScratchFolder out_;
  KitPlan plan_;
};

// Puts the harder cases in one manifest: a split file with its parts on different disks, a
// README.TXT with no disk given, which ends up on disk 1, and a second package that names
// README.TXT alone and so shares the first package's entry.
constexpr const char* kTwoDiskKit = R"({"name": "Two", "value": 2, "disks": ["Disk One", "Disk Two"], "packages": [
    {"name": "Spelling", "files": [
       {"name": "SPELL.DLL", "destination": "%TOOLDIR%", "source": "spell.dll", "disk": 2},
       {"name": "SPELL.LEX", "destination": "%TOOLDIR%",
        "parts": [{"source": "part1.lex", "disk": 1}, {"source": "part2.lex", "disk": 2}]},
       {"name": "README.TXT", "destination": "%WORDDIR%", "source": "readme.txt"}],
     "wordKeys": [{"key": "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "engine": "SPELL.DLL",
                   "dictionary": "SPELL.LEX"}]},
    {"name": "LexTool", "files": ["README.TXT"]}]})";

TEST_F(KitMediumTest, SeveralDisksGoToDiskFoldersWithTheKitOnTheFirst) {
  Build(kTwoDiskKit);
  const std::filesystem::path disk1 = out_.path() / "DISK1";
  const std::filesystem::path disk2 = out_.path() / "DISK2";
  EXPECT_TRUE(std::filesystem::is_regular_file(disk1 / "SETUP.KIT"));
  EXPECT_FALSE(std::filesystem::exists(disk2 / "SETUP.KIT"));
  EXPECT_EQ(ScratchFolder::Read(disk1 / "SPELL.TA1"), std::string(400, '1'));
  EXPECT_EQ(ScratchFolder::Read(disk2 / "SPELL.TA2"), std::string(250, '2'));
  EXPECT_EQ(ScratchFolder::Read(disk2 / "SPELL.DLL"), std::string(700, 'd'));
  EXPECT_TRUE(std::filesystem::is_regular_file(disk1 / "README.TXT"));
  EXPECT_FALSE(std::filesystem::exists(out_.path() / "SETUP.KIT"));
}

TEST_F(KitMediumTest, OneDiskKitLiesFlatInTheOutputFolder) {
  Build(R"({"name": "One", "packages": [{"name": "Spelling", "files": [
      {"name": "SPELL.DLL", "destination": "%TOOLDIR%", "source": "spell.dll"}]}]})");
  EXPECT_TRUE(std::filesystem::is_regular_file(out_.path() / "SETUP.KIT"));
  EXPECT_TRUE(std::filesystem::is_regular_file(out_.path() / "SPELL.DLL"));
  EXPECT_FALSE(std::filesystem::exists(out_.path() / "DISK1"));
}

TEST_F(KitMediumTest, KitLoadsBackWithTheManifestContent) {
  Build(kTwoDiskKit);
  CSetupKit kit;
  ASSERT_TRUE(kit.Load((out_.path() / "DISK1" / "SETUP.KIT").string()));
  EXPECT_EQ(kit.GetKitName(), "Two");
  EXPECT_EQ(kit.GetKitValue(), 2);
  ASSERT_EQ(kit.GetDiskCount(), 2u);
  EXPECT_EQ(kit.GetDisks()[0].GetName(), "Disk One");
  ASSERT_EQ(kit.GetPackageCount(), 2u);
  CSetupPackage* spelling = kit.GetPackage(0);
  EXPECT_EQ(spelling->GetName(), "Spelling");
  ASSERT_EQ(spelling->GetFileIndexCount(), 4u);
  ASSERT_EQ(spelling->GetWordKeyCount(), 1u);
  EXPECT_EQ(spelling->GetWordKey(0)->GetKey(), "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal");
  EXPECT_EQ(spelling->GetWordKey(0)->GetDictionary(), "SPELL.LEX");
  struct Entry {
    const char* name;
    const char* destination;
    std::uint32_t size;
    std::uint16_t disk;
  };
  // The parts carry %TOOLDIR%SPELL.LEX in full because their stored names differ from SPELL.LEX,
  // while SPELL.DLL keeps the bare pattern. README.TXT is 16 bytes: 14 characters plus CR and LF.
  const Entry expected[] = {{"SPELL.DLL", "%TOOLDIR%", 700, 2},
                            {"SPELL.TA1", "%TOOLDIR%SPELL.LEX", 400, 1},
                            {"SPELL.TA2", "%TOOLDIR%SPELL.LEX", 250, 2},
                            {"README.TXT", "%WORDDIR%", 16, 1}};
  // Five file references, four from Spelling and one from LexTool, come down to four stored
  // entries.
  ASSERT_EQ(kit.GetFiles().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const CSetupFile& file = kit.GetFiles()[spelling->GetFileIndex(i)];
    EXPECT_EQ(file.GetName(), expected[i].name);
    EXPECT_EQ(file.GetDestination(), expected[i].destination);
    EXPECT_EQ(file.GetSize(), expected[i].size);
    EXPECT_EQ(file.GetDisk(), expected[i].disk);
  }
  CSetupPackage* lexTool = kit.GetPackage(1);
  ASSERT_EQ(lexTool->GetFileIndexCount(), 1u);
  EXPECT_EQ(lexTool->GetFileIndex(0), spelling->GetFileIndex(3));  // stored once
}

TEST_F(KitMediumTest, CompressedPayloadsExpandToTheOriginals) {
  Build(kTwoDiskKit, true);
  const std::filesystem::path disk1 = out_.path() / "DISK1";
  const std::filesystem::path disk2 = out_.path() / "DISK2";
  EXPECT_FALSE(std::filesystem::exists(disk2 / "SPELL.DLL"));
  EXPECT_EQ(ScratchFolder::Read(disk2 / "SPELL.TA2"), std::string(250, '2'));  // appended as stored
  struct Case {
    std::filesystem::path stored;
    std::string original;
  };
  // Whole files and first parts are compressed and end in an underscore; the SZDD signature shows
  // that the content was really packed, not just renamed.
  for (const Case& c : {Case{disk2 / "SPELL.DL_", std::string(700, 'd')}, Case{disk1 / "SPELL.TA_", std::string(400, '1')},
                        Case{disk1 / "README.TX_", "Read me first.\r\n"}}) {
    ASSERT_TRUE(std::filesystem::is_regular_file(c.stored)) << c.stored;
    EXPECT_EQ(ScratchFolder::Read(c.stored).substr(0, 4), "SZDD") << c.stored;
    const std::filesystem::path expanded = out_.path() / "expanded";
    // The result is the expanded length, so it must equal 700, 400 and 16 in turn.
    ASSERT_EQ(platform::ExpandFile(c.stored.string(), expanded.string()), static_cast<long>(c.original.size()));
    EXPECT_EQ(ScratchFolder::Read(expanded), c.original);
  }
}

TEST_F(KitMediumTest, UnwritableOutputIsReported) {
  KitManifest manifest;
  std::string error;
  ASSERT_TRUE(ParseKitManifest(R"({"name": "K", "packages": [{"name": "P", "files": [
      {"name": "SPELL.DLL", "destination": "%TOOLDIR%", "source": "spell.dll"}]}]})",
                               "m.json", payloads_.path(), manifest, error));
  ASSERT_TRUE(PlanKit(manifest, "m.json", PlanOptions{}, plan_, error));
  // A regular file stands where a parent folder is needed, so the folder cannot be created
  // whatever the user's permissions are. With one disk there is no DISK1 level, so the folder
  // named in the message is the kit folder itself.
  const std::filesystem::path blocked = out_.Write("file-in-the-way", "x");
  EXPECT_FALSE(WriteKitMedium(plan_, blocked / "kit", error));
  EXPECT_NE(error.find("file-in-the-way/kit"), std::string::npos) << error;
}

}  // namespace
}  // namespace lexkit
