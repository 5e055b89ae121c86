#include "setup/engine/install_space.h"
#include "platform/files/testing/scoped_tmpfs.h"


#include <climits>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/files/current_directory.h"
#include "platform/files/disk_space.h"
#include "setup/engine/engine_test_support.h"

namespace {

class InstallSpace : public EngineTest {};

TEST_F(InstallSpace, RequiredSpaceCountsOnlyWhatIsMissing) {
  WriteToolFile("A.LEX", std::string(40, 'a'));
  CSetupFileArray files{Entry("A.LEX", "%TOOLDIR%", 100, 0, 1),
                        Entry("LEXIPICKER.EXE", "%WORDDIR%", 10, 0, 1),
                        Entry("G.LEX", "%TOOLDIR%", 1000, 0, 1)};
  kit_.AppendFiles(files);
  CSetupPackage spelling("Spelling");
  spelling.AddFileIndex(0);
  CSetupPackage selector("LexTool");
  selector.AddFileIndex(1);
  CSetupPackage grammar("Grammar");
  grammar.AddFileIndex(2);
  kit_.AddPackage(spelling);
  kit_.AddPackage(selector);
  kit_.AddPackage(grammar);
  run_.m_bSpelling = true;
  EXPECT_EQ(GetRequiredSpace(run_), 60u + 10u);  // Grammar is not selected
}

TEST_F(InstallSpace, LocalFreeSpaceIsTheDrivesIn64Bits) {
  const std::uint64_t expected = platform::GetDiskFreeBytes("C:\\");
  ASSERT_GT(expected, 0u);
  const std::uint64_t measured = GetFreeSpace(run_);
  // The host disk is shared with other work: allow for what it did meanwhile.
  EXPECT_NEAR(static_cast<double>(measured), static_cast<double>(expected), 64.0 * 1024 * 1024);
  EXPECT_EQ(GetDriveFreeSpace("Q:\\"), 0u);
}

TEST_F(InstallSpace, UncFolderIsMeasuredThroughItsMappedDrive) {
  image_.AddDrive('n', "unc/server/share", "network");
  const std::uint64_t viaDrive = GetDriveFreeSpace("N:\\");
  ASSERT_GT(viaDrive, 0u);
  EXPECT_NEAR(static_cast<double>(GetUncFreeSpace("\\\\SERVER\\share\\PROOF\\").value_or(0)),
              static_cast<double>(viaDrive), 64.0 * 1024 * 1024);
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\");  // no connection was needed
}

TEST_F(InstallSpace, UnmappedUncFolderIsConnectedAndMeasured) {
  image_.MakeFolder("dosdevices/unc/server/share/PROOF");
  EXPECT_GT(GetUncFreeSpace("\\\\server\\share\\PROOF\\").value_or(0), 0u);
  EXPECT_EQ(GetUncFreeSpace("\\\\server\\missing\\PROOF\\"), std::nullopt);
  EXPECT_EQ(GetUncFreeSpace("\\\\nobody\\share\\"), std::nullopt);
}

// A share that connects but whose folder cannot be made current is not
// measured: the current drive would be another one, and no answer is no full
// share.
TEST_F(InstallSpace, AFolderThatCannotBeMadeCurrentIsNotMeasured) {
  image_.MakeFolder("dosdevices/unc/server/share");
  EXPECT_EQ(GetUncFreeSpace("\\\\server\\share\\MISSING\\"), std::nullopt);
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\");
  run_.m_bAdminMode = true;
  run_.m_strAdminDir = "\\\\server\\share\\MISSING";
  EXPECT_EQ(GetFreeSpace(run_), 0u);  // "cannot be reached", not a measured 0
}

TEST_F(InstallSpace, AdministrativeModeMeasuresTheAdministrativeFolder) {
  run_.m_bAdminMode = true;
  run_.m_strAdminDir = "Q:\\PROOF";  // a drive that does not exist
  EXPECT_EQ(GetFreeSpace(run_), 0u);
  EXPECT_EQ(GetSpaceFolder(run_), "Q:\\PROOF\\");
}

TEST(UncShareName, TakesServerAndShare) {
  EXPECT_EQ(UncShareName("\\\\SERVER\\SHARE\\PROOF\\"), "\\\\SERVER\\SHARE");
  EXPECT_EQ(UncShareName("\\\\SERVER\\SHARE"), "\\\\SERVER\\SHARE");
  EXPECT_EQ(UncShareName("\\\\SERVER"), "\\\\SERVER");
}

TEST(DisplayKilobytes, DividesByAThousandAndHoldsAtTheLargestInt) {
  EXPECT_EQ(DisplayKilobytes(2500000), 2500);
  EXPECT_EQ(DisplayKilobytes(999), 0);
  EXPECT_EQ(DisplayKilobytes(std::uint64_t{1} << 50), INT_MAX);
}

// A drive of 8 GB: a 32-bit product of its cluster counts would wrap.
class LargeToolDrive : public EngineTest {
 protected:
  void SetUp() override {
    if (!disk_.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    image_.AddDrive('e', "../big");
    image_.SetSystemValue("SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion", "CommonFilesDir", "E:\\Common");
  }
  platform::testing::ScopedTmpfs disk_{image_.Path("big"), "8g"};
};

TEST_F(LargeToolDrive, FreeSpaceAboveFourGigabytesDoesNotWrap) {
  const std::uint64_t free = GetFreeSpace(run_);
  EXPECT_GT(free, std::uint64_t{4} << 30);
  EXPECT_LE(free, std::uint64_t{8} << 30);
}

}  // namespace
