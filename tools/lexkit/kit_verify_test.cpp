/*
 * Builds a small kit of two disks in a scratch folder, spoils one thing about it, and compares the
 * whole list of problems that VerifyKitMedium reports. Build writes the medium from the payloads,
 * and Problems runs the check and hands back the messages. Because most comparisons cover the full
 * list, they also fail when one fault draws a second message. The expected texts depend on the
 * entry order that Build produces: the DLL, then the two parts of the split file.
 */
#include "tools/lexkit/kit_verify.h"

#include <gtest/gtest.h>

#include "setup/kit/setup_kit.h"
#include "tools/lexkit/kit_medium.h"
#include "platform/files/testing/scratch_folder.h"

namespace lexkit {
namespace {

using platform::testing::ScratchFolder;

class KitVerifyTest : public testing::Test {
 protected:
  // The three lengths differ, so a size in a message tells which payload it came from.
  void SetUp() override {
    payloads_.Write("spell.dll", std::string(700, 'd'));
    payloads_.Write("part1.lex", std::string(400, '1'));
    payloads_.Write("part2.lex", std::string(250, '2'));
  }

  // Entry 0 is SPELL.DLL on disk 2, entry 1 the first part of SPELL.LEX on disk 1, and entry 2 its
  // second part, SPELL.TA2, on disk 2. A failed ASSERT leaves this function but not the test that
  // called it.
  void Build(bool compress) {
    KitManifest manifest;
    KitPlan plan;
    std::string error;
    ASSERT_TRUE(ParseKitManifest(R"({"name": "Two", "disks": ["1", "2"], "packages": [{"name": "Spelling", "files": [
        {"name": "SPELL.DLL", "destination": "%TOOLDIR%", "source": "spell.dll", "disk": 2},
        {"name": "SPELL.LEX", "destination": "%TOOLDIR%",
         "parts": [{"source": "part1.lex", "disk": 1}, {"source": "part2.lex", "disk": 2}]}]}]})",
                                 "m.json", payloads_.path(), manifest, error))
        << error;
    ASSERT_TRUE(PlanKit(manifest, "m.json", PlanOptions{compress}, plan, error)) << error;
    ASSERT_TRUE(WriteKitMedium(plan, out_.path(), error)) << error;
  }

  // Uses EXPECT because ASSERT needs a function returning void. The count of 3 holds for each kit
  // made here, even a damaged one, since entries are counted whether or not they pass.
  std::vector<std::string> Problems(const std::filesystem::path& where) {
    KitVerifyReport report;
    std::string error;
    EXPECT_TRUE(VerifyKitMedium(where, report, error)) << error;
    EXPECT_EQ(report.entriesChecked, 3u);
    return report.problems;
  }

  // Replaces the kit file by one whose entry `index` has `name` (same disk, size, destination).
  void RenameEntry(std::size_t index, const std::string& name) {
    // Changes the kit file and leaves the stored files alone, so a test that wants the entry found
    // must write a file of the new name itself.
    const std::string kitPath = (out_.path() / "DISK1" / "SETUP.KIT").string();
    CSetupKit kit;
    ASSERT_TRUE(kit.Load(kitPath));
    CSetupFile file = *kit.GetFile(index);
    file.SetName(name);
    ASSERT_TRUE(kit.SetFile(index, file));
    ASSERT_TRUE(kit.Save(kitPath));
  }

  ScratchFolder payloads_;
  ScratchFolder out_;
};

TEST_F(KitVerifyTest, BuiltKitsAreCleanFromEitherFolder) {
  for (bool compress : {false, true}) {
    Build(compress);
    EXPECT_TRUE(Problems(out_.path()).empty()) << compress;
    EXPECT_TRUE(Problems(out_.path() / "DISK1").empty()) << compress;
  }
}

TEST_F(KitVerifyTest, FilesAreFoundWithoutRegardToCase) {
  Build(true);
  std::filesystem::rename(out_.path() / "DISK2", out_.path() / "disk2");
  std::filesystem::rename(out_.path() / "disk2" / "SPELL.DL_", out_.path() / "disk2" / "spell.dl_");
  EXPECT_TRUE(Problems(out_.path()).empty());
}

TEST_F(KitVerifyTest, MissingFileIsNamedWithItsDisk) {
  Build(false);
  std::filesystem::remove(out_.path() / "DISK2" / "SPELL.DLL");
  EXPECT_EQ(Problems(out_.path()), (std::vector<std::string>{"files[0] \"SPELL.DLL\" (disk 2): missing from " +
                                                              (out_.path() / "DISK2").string()}));
}

TEST_F(KitVerifyTest, MissingDiskFolderIsNamed) {
  Build(false);
  std::filesystem::remove_all(out_.path() / "DISK2");
  const std::vector<std::string> problems = Problems(out_.path());
  // Entries 0 and 2 are both on disk 2, hence two problems. The continuation check adds none, as
  // it reads the kit data and not the folders.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "files[0] \"SPELL.DLL\" (disk 2): the folder DISK2 is missing");
}

TEST_F(KitVerifyTest, WrongSizesAreReportedForPlainAndCompressedFiles) {
  Build(false);
  out_.Write("DISK2/SPELL.DLL", std::string(699, 'd'));
  EXPECT_EQ(Problems(out_.path()),
            (std::vector<std::string>{"files[0] \"SPELL.DLL\" (disk 2): is 699 bytes, the kit expects 700"}));
  Build(true);
  // The file put in place of the DLL is a sound compressed file, the first part with its 400
  // bytes. It expands without error and so reaches the comparison of lengths.
  std::filesystem::copy_file(out_.path() / "DISK1" / "SPELL.TA_", out_.path() / "DISK2" / "SPELL.DL_",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(Problems(out_.path()),
            (std::vector<std::string>{"files[0] \"SPELL.DL_\" (disk 2): expands to 400 bytes, the kit expects 700"}));
}

TEST_F(KitVerifyTest, DamagedCompressedFileIsReported) {
  Build(true);
  std::string bytes = ScratchFolder::Read(out_.path() / "DISK2" / "SPELL.DL_");
  // The signature at the front stays, so the file is still expanded and runs out of data near its
  // end. The -3 in the message is what ExpandSzdd returned, passed on unchanged.
  bytes.resize(bytes.size() - 3);
  out_.Write("DISK2/SPELL.DL_", bytes);
  EXPECT_EQ(Problems(out_.path()),
            (std::vector<std::string>{"files[0] \"SPELL.DL_\" (disk 2): cannot be expanded (LZ error -3)"}));
}

TEST_F(KitVerifyTest, ContinuationMustBePlainAndFollowItsFirstPart) {
  Build(true);
  // The copy also expands to 700 bytes where the part has 250, but being compressed is tested
  // first, so that is the one message.
  std::filesystem::copy_file(out_.path() / "DISK2" / "SPELL.DL_", out_.path() / "DISK2" / "SPELL.TA2",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(Problems(out_.path()),
            (std::vector<std::string>{"files[2] \"SPELL.TA2\" (disk 2): is compressed, but a later part of a split "
                                      "file is appended as it is stored"}));
  Build(false);
  RenameEntry(1, "SPELL.TA3");  // the first part now looks like a continuation itself
  // The renamed entry gets a file of the right 400 bytes, which keeps the entry check quiet. What
  // remains is that both entries append to SPELL.LEX and neither creates it.
  out_.Write("DISK1/SPELL.TA3", std::string(400, '1'));
  EXPECT_EQ(Problems(out_.path()),
            (std::vector<std::string>{
                "files[1] \"SPELL.TA3\": is appended to %TOOLDIR%SPELL.LEX, but no entry installed before it "
                "creates that file",
                "files[2] \"SPELL.TA2\": is appended to %TOOLDIR%SPELL.LEX, but no entry installed before it "
                "creates that file"}));
}

TEST_F(KitVerifyTest, NoKitFileIsAnError) {
  KitVerifyReport report;
  std::string error;
  EXPECT_FALSE(VerifyKitMedium(out_.path(), report, error));
  EXPECT_EQ(error, out_.path().string() + ": no SETUP.KIT here or in DISK1");
  // The literal is split because A and B are hex digits and would otherwise be read as part of the
  // \x escape.
  out_.Write("SETUP.KIT", "\x05" "AB");
  EXPECT_FALSE(VerifyKitMedium(out_.path(), report, error));
  EXPECT_EQ(error, (out_.path() / "SETUP.KIT").string() + ": not a readable kit file");
}

}  // namespace
}  // namespace lexkit
