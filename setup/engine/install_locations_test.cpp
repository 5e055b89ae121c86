/*
 * The fixture's run flags, registry values and drives are varied here to steer GetToolDir and
 * GetWordDir through their fallbacks, and CreateDirectories is run against levels that exist, are
 * missing or are files. The tool folder is remembered in the run once found, so the order of calls
 * within a test matters.
 */
#include "setup/engine/install_locations.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "setup/engine/engine_test_support.h"

namespace {

class ToolDir : public EngineTest {
 protected:
  std::string ToolDirNow() {
    std::string folder;
    GetToolDir(run_, folder);
    return folder;
  }
};

TEST_F(ToolDir, ComesFromCommonFilesThenTheSystemDrive) {
  EXPECT_EQ(ToolDirNow(), kToolDir);
  // The first call filled the cache; unless it is emptied, the second would repeat that answer
  // without reading the registry.
  run_.m_strToolDirCache.clear();
  // An empty value is read successfully but counts as missing, which leaves the drive of the
  // system folder plus a fixed path.
  image_.SetSystemValue("SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion", "CommonFilesDir", "");
  EXPECT_EQ(ToolDirNow(), "C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\");
}

TEST_F(ToolDir, FollowsARegisteredEngineAndKeepsItForTheRun) {
  // Static, so that the lambda can read it without a capture and see the later change.
  static bool registered = true;
  run_.m_inventory = InstalledToolInventory{[](std::string& path, const std::string& name) {
                               if (!registered || name != "MSSP232.DLL") return false;
                               path = "D:\\TOOLS\\PROOF\\MSSP232.DLL";
                               return true;
                             },
                             nullptr};
  EXPECT_EQ(ToolDirNow(), "D:\\TOOLS\\PROOF\\");
  registered = false;  // the engine is removed later in the run
  EXPECT_EQ(ToolDirNow(), "D:\\TOOLS\\PROOF\\");
}

TEST_F(ToolDir, AdministrativeModeUsesTheAdministrativeFolder) {
  run_.m_bAdminMode = true;
  EXPECT_EQ(ToolDirNow(), "C:\\ZezivPROOF\\");
}

TEST_F(ToolDir, AnAdministrativeCopyKeepsTheToolsOnTheServer) {
  run_.m_bSharedCopy = true;
  run_.m_strSourceDir = "\\\\server\\share\\PROOF\\";
  EXPECT_EQ(ToolDirNow(), "\\\\server\\share\\PROOF\\");
  image_.AddDrive('n', "unc/server/share", "network");
  run_.m_strSourceDir = "N:\\PROOF\\";
  EXPECT_EQ(ToolDirNow(), "\\\\server\\share\\PROOF\\");
  run_.m_strSourceDir = "C:\\SETUP\\";
  EXPECT_EQ(ToolDirNow(), "C:\\SETUP\\");
}

TEST_F(ToolDir, WindowsNt3UsesMsappsBesideTheSystemFolder) {
  image_.SetUserValue("Software\\Wine", "Version", "nt351");
  EXPECT_EQ(ToolDirNow(), "C:\\windows\\MSAPPS\\PROOF\\");
  EXPECT_TRUE(run_.m_strToolDirCache.empty());
}

class WordDir : public EngineTest {
 protected:
  std::string WordDirNow() {
    std::string folder;
    GetWordDir(run_, folder);
    return folder;
  }
};

TEST_F(WordDir, IsTheZeziviFolderWhenWritable) {
  EXPECT_EQ(WordDirNow(), kWordDir);
  EXPECT_FALSE(image_.Exists("drive_c/Zezivi/temp.tmp"));  // the probe leaves nothing
}

TEST_F(WordDir, FallsBackToTheToolFolderThenTheSentinel) {
  image_.SetSystemValue("Software\\Zivuduvad\\Zezivi\\8.0", "BinDirPath", "C:\\Missing");
  // The fallback folder is probed as well and GetWordDir creates no folders, so it has to exist
  // beforehand.
  image_.MakeFolder(kToolHost);
  EXPECT_EQ(WordDirNow(), kToolDir);
  run_.m_bSharedCopy = true;  // from an administrative copy: the source folder
  EXPECT_EQ(WordDirNow(), "C:\\SETUP\\");
  run_.m_bSharedCopy = false;
  std::filesystem::remove_all(image_.Path("drive_c/Common"));
  // With a file in the way no probe can be made in the remembered tool folder, which leaves only
  // the sentinel.
  image_.WriteFile("drive_c/Common", "a file where the folder should be");
  EXPECT_EQ(WordDirNow(), kNoWordDir);
}

// The probe must never open, empty or delete a file that is already there.
TEST_F(WordDir, ProbeLeavesTheUsersTempFileAlone) {
  image_.WriteFile("drive_c/Zezivi/temp.tmp", "the user's notes");
  // Attempts 0 and 1 find their names taken, so the probe is made and deleted as temp2.tmp.
  image_.WriteFile("drive_c/Zezivi/temp1.tmp", "more notes");
  EXPECT_EQ(WordDirNow(), kWordDir);
  EXPECT_EQ(image_.ReadFile("drive_c/Zezivi/temp.tmp"), "the user's notes");
  EXPECT_EQ(image_.ReadFile("drive_c/Zezivi/temp1.tmp"), "more notes");
  EXPECT_FALSE(image_.Exists("drive_c/Zezivi/temp2.tmp"));
}

TEST_F(EngineTest, CreateDirectoriesMakesTheMissingLevels) {
  image_.MakeFolder("drive_c/A");
  CreateDirectories("C:\\A\\B\\C");
  EXPECT_TRUE(image_.Exists("drive_c/A/B/C"));
  CreateDirectories("C:\\A\\B\\C\\");  // all there: nothing to do
  EXPECT_TRUE(image_.Exists("drive_c/A/B/C"));
  CreateDirectories("\\\\server\\share\\X\\Y\\");
  EXPECT_TRUE(image_.Exists("dosdevices/unc/server/share/X/Y"));
}

TEST_F(EngineTest, CreateDirectoriesPassesOverAFileWhereAFolderShouldBe) {
  image_.WriteFile("drive_c/A/FILE", "kept");
  // No level is made before FILE, so the walk does not stop there; it tries DEEP as well, fails,
  // and returns without reporting anything.
  CreateDirectories("C:\\A\\FILE\\DEEP\\");
  EXPECT_EQ(image_.ReadFile("drive_c/A/FILE"), "kept");
  EXPECT_FALSE(image_.Exists("drive_c/A/FILE/DEEP"));
}

TEST(EnsureTrailingBackslash, AppendsOnlyWhenMissing) {
  std::string path = "C:\\A";
  EXPECT_EQ(EnsureTrailingBackslash(path), "C:\\A\\");
  EXPECT_EQ(path, "C:\\A\\");
  EXPECT_EQ(EnsureTrailingBackslash(path), "C:\\A\\");
  std::string empty;
  EXPECT_EQ(EnsureTrailingBackslash(empty), "\\");
}

}  // namespace
