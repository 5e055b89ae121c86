
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/lz/host_file.h"
#include "platform/files/testing/kill_mid_write.h"
#include "platform/files/testing/scoped_tmpfs.h"
#include "platform/registry/registry.h"
#include "setup/engine/copy_failure.h"
#include "setup/engine/engine_test_support.h"
#include "setup/kit/setup_file.h"

namespace {

class FileInstall : public EngineTest {
 protected:
  // Writes `plain` SZDD-compressed as source `name`.
  void WriteCompressedSource(const std::string& name, const std::string& plain) const {
    image_.WriteFile("plain.tmp", plain);
    ASSERT_GE(platform::CompressFile(image_.Path("plain.tmp"), image_.Path("drive_c/SETUP/" + name)), 0);
  }
};

// No temporary copy may be left beside the installed files.
bool HasLeftovers(const std::string& hostFolder) {
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(hostFolder, error)) {
    if (item.path().filename().string().rfind("~LX", 0) == 0) return true;
  }
  return false;
}

TEST_F(FileInstall, CopiesPlainAndExpandsCompressedSources) {
  WriteSource("A.LEX", "plain words");
  WriteCompressedSource("B.LE_", std::string(5000, 'b') + "tail");
  const CSetupFile plain = Entry("A.LEX", "%TOOLDIR%", 11, 0, 1);
  const CSetupFile packed = Entry("B.LE_", "%TOOLDIR%B.LEX", 5004, 0, 1);
  ASSERT_TRUE(plain.Install(1, status_));
  EXPECT_EQ(status_.GetCurrentFile(), std::string(kToolDir) + "A.LEX");
  ASSERT_TRUE(packed.Install(1, status_));
  EXPECT_EQ(ToolFile("A.LEX"), "plain words");
  EXPECT_EQ(ToolFile("B.LEX"), std::string(5000, 'b') + "tail");
  EXPECT_EQ(status_.m_dwBytesDone, 11u + 5004u);
  EXPECT_EQ(status_.m_nState, stateRunning);
  EXPECT_FALSE(HasLeftovers(image_.Path(kToolHost)));
}

TEST_F(FileInstall, EntryOfAnotherDiskIsLeftForItsDisk) {
  WriteSource("A.LEX", "words");
  const CSetupFile entry = Entry("A.LEX", "%TOOLDIR%", 5, 0, 2);
  EXPECT_TRUE(entry.Install(1, status_));
  EXPECT_FALSE(ToolFileExists("A.LEX"));
  EXPECT_EQ(status_.m_dwBytesDone, 0u);
  EXPECT_EQ(status_.GetCurrentFile(), "");
}

TEST_F(FileInstall, RecopyOffSkipsOnlyNonEmptyFiles) {
  WriteSource("A.LEX", "new");
  WriteSource("B.LEX", "new");
  WriteToolFile("A.LEX", "old contents");
  WriteToolFile("B.LEX", "");
  status_.m_bRecopyFiles = false;
  ASSERT_TRUE(Entry("A.LEX", "%TOOLDIR%", 3, 0, 1).Install(1, status_));
  ASSERT_TRUE(Entry("B.LEX", "%TOOLDIR%", 3, 0, 1).Install(1, status_));
  EXPECT_EQ(ToolFile("A.LEX"), "old contents");
  EXPECT_EQ(ToolFile("B.LEX"), "new");
  EXPECT_EQ(status_.m_dwBytesDone, 3u);  // the skipped file is not counted
  status_.m_bRecopyFiles = true;
  ASSERT_TRUE(Entry("A.LEX", "%TOOLDIR%", 3, 0, 1).Install(1, status_));
  EXPECT_EQ(ToolFile("A.LEX"), "new");
}

// An installation killed in the middle of copying a file leaves the old file
// whole (or, for a new one, nothing): the copy is written beside its
// destination and renamed into place. Not killed, it leaves the new file.
TEST_F(FileInstall, AKilledCopyLeavesTheOldFileOrTheNewOne) {
  const std::string contents(1 << 20, 'w');
  WriteSource("BIG.LEX", contents);
  WriteSource("NEW.LEX", contents);
  WriteToolFile("BIG.LEX", "installed before");
  const CSetupFile replacing = Entry("BIG.LEX", "%TOOLDIR%", 1 << 20, 0, 1);
  const CSetupFile fresh = Entry("NEW.LEX", "%TOOLDIR%", 1 << 20, 0, 1);
  EXPECT_TRUE(platform::testing::KilledMidWrite([&] { replacing.Install(1, status_); }, 64 * 1024));
  EXPECT_TRUE(platform::testing::KilledMidWrite([&] { fresh.Install(1, status_); }, 64 * 1024));
  EXPECT_EQ(ToolFile("BIG.LEX"), "installed before");
  EXPECT_FALSE(ToolFileExists("NEW.LEX"));
  EXPECT_FALSE(HasLeftovers(image_.Path(kToolHost)));
  ASSERT_TRUE(replacing.Install(1, status_));
  EXPECT_EQ(ToolFile("BIG.LEX"), contents);
}

// A copy that does not come out at the expected size is no installed file:
// nothing is left under the destination's name, and an older file there
// survives.
TEST_F(FileInstall, WrongSizeFailsAndLeavesNoPartialFile) {
  WriteCompressedSource("B.LE_", "expanded text");
  WriteSource("C.LEX", "short");
  WriteToolFile("C.LEX", "previous version");
  EXPECT_FALSE(Entry("B.LE_", "%TOOLDIR%B.LEX", 999, 0, 1).Install(1, status_));
  EXPECT_EQ(status_.m_nState, stateNoAccess);
  EXPECT_FALSE(ToolFileExists("B.LEX"));
  status_.m_nState = stateRunning;
  EXPECT_FALSE(Entry("C.LEX", "%TOOLDIR%", 999, 0, 1).Install(1, status_));
  EXPECT_EQ(ToolFile("C.LEX"), "previous version");
  EXPECT_FALSE(HasLeftovers(image_.Path(kToolHost)));
  EXPECT_EQ(status_.m_dwBytesDone, 0u);
}

TEST_F(FileInstall, FailuresAreClassified) {
  struct Case {
    const char* name;
    const char* destination;
    SetupState before;
    SetupState after;
  };
  WriteSource("HERE.LEX", "data");
  image_.WriteFile("drive_c/BLOCK", "a file where a folder should be");
  const Case cases[] = {
      {"MISSING.LEX", "%TOOLDIR%", stateRunning, stateNeedDisk},
      {"MISSING.LEX", "%TOOLDIR%", stateRegisterFailed, stateNeedDisk},
      {"HERE.LEX", "C:\\BLOCK\\HERE.LEX", stateRunning, stateNoAccess},
      {"HERE.LEX", "C:\\BLOCK\\", stateRunning, stateNoAccess},  // a pattern naming a folder
      // A share or drive that cannot be asked for its free space is not full.
      {"HERE.LEX", "\\\\server\\gone\\HERE.LEX", stateRunning, stateNoAccess},
      {"HERE.LEX", "Q:\\HERE.LEX", stateRunning, stateNoAccess},
      // A registration failure of the same package is not overwritten.
      {"HERE.LEX", "C:\\BLOCK\\HERE.LEX", stateRegisterFailed, stateRegisterFailed},
  };
  for (const Case& c : cases) {
    status_.m_nState = c.before;
    EXPECT_FALSE(Entry(c.name, c.destination, 4, 0, 1).Install(1, status_)) << c.name;
    EXPECT_EQ(status_.m_nState, c.after) << c.name << " " << c.destination;
  }
  EXPECT_EQ(image_.ReadFile("drive_c/BLOCK"), "a file where a folder should be");
}

TEST_F(FileInstall, ANamedPipeAsSourceFailsInsteadOfBlocking) {
  ASSERT_EQ(::mkfifo(image_.Path("drive_c/SETUP/PIPE.LEX").c_str(), 0600), 0);
  EXPECT_FALSE(Entry("PIPE.LEX", "%TOOLDIR%", 4, 0, 1).Install(1, status_));
  EXPECT_EQ(status_.m_nState, stateNoAccess);
  EXPECT_FALSE(ToolFileExists("PIPE.LEX"));
}

TEST_F(FileInstall, ReadOnlyDestinationIsNotReplaced) {
  WriteSource("A.LEX", "new");
  WriteToolFile("A.LEX", "protected");
  std::filesystem::permissions(image_.Path(std::string(kToolHost) + "A.LEX"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_FALSE(Entry("A.LEX", "%TOOLDIR%", 3, 0, 1).Install(1, status_));
  EXPECT_EQ(status_.m_nState, stateNoAccess);
  EXPECT_EQ(ToolFile("A.LEX"), "protected");
}

TEST_F(FileInstall, HelpIndexThatCannotBeCopiedIsNoError) {
  EXPECT_TRUE(Entry("MISSING.GID", "%TOOLDIR%", 7, 0, 1).Install(1, status_));
  EXPECT_EQ(status_.m_nState, stateRunning);
  EXPECT_EQ(status_.m_dwBytesDone, 7u);
}

TEST_F(FileInstall, SplitFileIsAppendedPartByPart) {
  WriteSource("X.TA1", "first part|");
  WriteSource("X.TA2", std::string(9000, '2'));
  ASSERT_TRUE(Entry("X.TA1", "%TOOLDIR%X.LEX", 11, 0, 1).Install(1, status_));
  ASSERT_TRUE(Entry("X.TA2", "%TOOLDIR%X.LEX", 9000, 0, 2).Install(2, status_));
  EXPECT_EQ(ToolFile("X.LEX"), "first part|" + std::string(9000, '2'));
}

// A run killed while it appends a part leaves the parts so far, whole: the
// next run's append then makes the file exactly.
TEST_F(FileInstall, AKilledAppendLeavesThePartsSoFar) {
  WriteSource("K.TA1", "first part|");
  WriteSource("K.TA2", std::string(64 * 1024, '2'));
  ASSERT_TRUE(Entry("K.TA1", "%TOOLDIR%K.LEX", 11, 0, 1).Install(1, status_));
  const CSetupFile second = Entry("K.TA2", "%TOOLDIR%K.LEX", 64 * 1024, 0, 1);
  EXPECT_TRUE(platform::testing::KilledMidWrite([&] { second.Install(1, status_); }, 32 * 1024));
  EXPECT_EQ(ToolFile("K.LEX"), "first part|");
  EXPECT_FALSE(HasLeftovers(image_.Path(kToolHost)));
  ASSERT_TRUE(second.Install(1, status_));
  EXPECT_EQ(ToolFile("K.LEX"), "first part|" + std::string(64 * 1024, '2'));
}

TEST_F(FileInstall, ContinuationWithoutItsFirstPartFails) {
  WriteSource("Y.TA2", "second");
  EXPECT_FALSE(Entry("Y.TA2", "%TOOLDIR%Y.LEX", 6, 0, 1).Install(1, status_));
  EXPECT_EQ(status_.m_nState, stateNoAccess);
  EXPECT_FALSE(ToolFileExists("Y.LEX"));
}

// When a folder macro resolves to the source folder, source and destination
// are one file; the install must not empty it.
TEST_F(FileInstall, EntryThatIsItsOwnDestinationStaysIntact) {
  WriteSource("SAME.LEX", "kept as it is");
  ASSERT_TRUE(Entry("SAME.LEX", "%SRCDIR%", 13, 0, 1).Install(1, status_));
  EXPECT_EQ(image_.ReadFile("drive_c/SETUP/SAME.LEX"), "kept as it is");
  run_.m_strSourceDir = "c:\\setup\\";  // the same file under another spelling
  ASSERT_TRUE(Entry("SAME.LEX", "C:\\SETUP\\SAME.LEX", 13, 0, 1).Install(1, status_));
  EXPECT_EQ(image_.ReadFile("drive_c/SETUP/SAME.LEX"), "kept as it is");
}

TEST_F(FileInstall, EnglishReplacementKeepsTheFirstBackupAndRemovalPutsItBack) {
  const char* kComplete = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1033\\Complete";
  image_.SetSystemValue(kComplete, "Engine", "OLD.DLL");
  WriteToolFile("MSSP2_EN.LEX", "the user's speller");
  WriteSource("MSSP2ENC.LEX", "replacement");
  const CSetupFile entry = Entry("MSSP2ENC.LEX", "%TOOLDIR%MSSP2_EN.LEX", 11, 0, 1);
  ASSERT_TRUE(entry.Install(1, status_));
  ASSERT_TRUE(entry.Install(1, status_));  // a second run keeps the first backup
  EXPECT_EQ(ToolFile("MSSP2_EN.LEX"), "replacement");
  EXPECT_EQ(ToolFile("MSSP2_EN.ALX"), "the user's speller");
  platform::HKEY key = nullptr;
  EXPECT_NE(platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, kComplete, 0, platform::KEY_READ, &key),
            platform::ERROR_SUCCESS);

  ASSERT_TRUE(entry.Remove());
  EXPECT_EQ(ToolFile("MSSP2_EN.LEX"), "the user's speller");
  EXPECT_FALSE(ToolFileExists("MSSP2_EN.ALX"));
}

TEST_F(FileInstall, SelectorGetsItsShortcutAndLosesItOnRemoval) {
  WriteSource("LEXIPICKER.EXE", "MZ");
  const CSetupFile selector = Entry("LEXIPICKER.EXE", "%WORDDIR%", 2, 0, 1);
  ASSERT_TRUE(selector.Install(1, status_));
  const std::string link = "drive_c/windows/Start Menu/Programs/Accessories/Lexipicker.LNK";
  EXPECT_TRUE(image_.Exists(link));
  ASSERT_TRUE(selector.Remove());
  EXPECT_FALSE(image_.Exists("drive_c/Zezivi/LEXIPICKER.EXE"));
  EXPECT_FALSE(image_.Exists(link));
}

TEST_F(FileInstall, SpaceAndPresence) {
  WriteToolFile("HALF.LEX", std::string(40, 'h'));
  WriteToolFile("ENGINE.DLL", "MZ");
  const CSetupFile half = Entry("HALF.LEX", "%TOOLDIR%", 100, 0, 1);
  const CSetupFile bigger = Entry("HALF.LEX", "%TOOLDIR%", 10, 0, 1);
  const CSetupFile missing = Entry("NONE.LEX", "%TOOLDIR%", 100, 0, 1);
  EXPECT_EQ(half.SpaceNeeded(true), 100u);
  EXPECT_EQ(half.SpaceNeeded(false), 60u);
  EXPECT_EQ(bigger.SpaceNeeded(false), 0u);
  EXPECT_EQ(missing.SpaceNeeded(false), 100u);
  EXPECT_TRUE(half.IsPresent());
  EXPECT_FALSE(missing.IsPresent());
  EXPECT_FALSE(Entry("ENGINE.DLL", "%TOOLDIR%", 2, 0, 1).IsPresent());
}

class FileRemove : public EngineTest {};

TEST_F(FileRemove, FontsStayAndSharedFilesStayWhileRegistered) {
  WriteToolFile("FACE.TTF", "font");
  WriteToolFile("SHARED.LEX", "used by another tool");
  WriteToolFile("OWN.LEX", "ours");
  run_.m_inventory = {nullptr, [](const std::string& name) { return name == "SHARED.LEX"; }};
  EXPECT_TRUE(Entry("FACE.TTF", "%TOOLDIR%", 4, 0, 1).Remove());
  EXPECT_TRUE(Entry("SHARED.LEX", "%TOOLDIR%", 4, 0, 1).Remove());
  EXPECT_TRUE(Entry("OWN.LEX", "%TOOLDIR%", 4, 0, 1).Remove());
  EXPECT_TRUE(Entry("GONE.LEX", "%TOOLDIR%", 4, 0, 1).Remove());  // missing counts as removed
  EXPECT_TRUE(ToolFileExists("FACE.TTF"));
  EXPECT_TRUE(ToolFileExists("SHARED.LEX"));
  EXPECT_FALSE(ToolFileExists("OWN.LEX"));
}

TEST_F(FileRemove, FailedDeletionIsReported) {
  image_.MakeFolder(std::string(kToolHost) + "FOLDER.LEX");
  EXPECT_FALSE(Entry("FOLDER.LEX", "%TOOLDIR%", 4, 0, 1).Remove());
}

TEST_F(FileRemove, HelpFolderGoesWithItsCompanions) {
  image_.WriteFile("drive_c/HELP/GUIDE.HLP", "help");
  image_.WriteFile("drive_c/HELP/master.gid", "index");
  image_.WriteFile("drive_c/HELP/WexoFDB.fdb", "x");
  image_.MakeFolder("drive_c/HELP/safeopen");
  EXPECT_TRUE(Entry("GUIDE.HLP", "C:\\HELP\\%HELPDIR%", 4, 0, 1).Remove());
  EXPECT_FALSE(image_.Exists("drive_c/HELP"));
}

// A small drive of its own, so that filling it is quick and its free space
// is what the classification reads.
class SmallDrive : public EngineTest {
 protected:
  void SetUp() override {
    if (!disk_.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    image_.AddDrive('d', "../small");
  }
  platform::testing::ScopedTmpfs disk_{image_.Path("small"), "64k"};
};

TEST_F(SmallDrive, FullDiskIsReportedAndKeepsWhatWasThere) {
  WriteSource("BIG.LEX", std::string(200 * 1024, 'x'));
  image_.WriteFile("small/BIG.LEX", "old version");
  // The name is given: a pattern ending in a backslash names the drive's
  // root folder itself, which no copy can replace.
  EXPECT_FALSE(Entry("BIG.LEX", "D:\\BIG.LEX", 200 * 1024, 0, 1).Install(1, status_));
  EXPECT_EQ(status_.m_nState, stateDiskFull) << LastCopyFailure().cause;
  EXPECT_EQ(image_.ReadFile("small/BIG.LEX"), "old version");
  EXPECT_FALSE(HasLeftovers(disk_.Folder()));
}

TEST_F(SmallDrive, FailedAppendIsUndoneSoTheNextAttemptStartsClean) {
  WriteSource("Z.TA1", "part one|");
  WriteSource("Z.TA2", std::string(200 * 1024, '2'));
  ASSERT_TRUE(Entry("Z.TA1", "D:\\Z.LEX", 9, 0, 1).Install(1, status_));
  EXPECT_FALSE(Entry("Z.TA2", "D:\\Z.LEX", 200 * 1024, 0, 1).Install(1, status_));
  EXPECT_EQ(status_.m_nState, stateDiskFull);
  EXPECT_EQ(image_.ReadFile("small/Z.LEX"), "part one|");
}

TEST_F(SmallDrive, ReadOnlyDriveIsNoAccess) {
  ASSERT_TRUE(disk_.RemountReadOnly());
  WriteSource("A.LEX", "data");
  EXPECT_FALSE(Entry("A.LEX", "D:\\A.LEX", 4, 0, 1).Install(1, status_));
  EXPECT_EQ(status_.m_nState, stateNoAccess);
  EXPECT_NE(LastCopyFailure().cause.find("Read-only file system"), std::string::npos) << LastCopyFailure().cause;
}

}  // namespace
