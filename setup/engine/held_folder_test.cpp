// The folders a run holds open and what one pass over a kit remembers: a
// link put in place of a folder after the run found it leads no copy out of
// it, the next run finds the folder afresh, and what a pass learnt about a
// folder does not outlive it.
#include <filesystem>

#include <gtest/gtest.h>

#include "setup/engine/engine_test_support.h"
#include "setup/engine/folder_name_index.h"
#include "setup/engine/kit_entry_checks.h"
#include "setup/kit/setup_kit.h"

namespace {

namespace fs = std::filesystem;

class HeldFolders : public EngineTest {
 protected:
  HeldFolders() {
    FolderNameIndex::Destinations().ForgetFolders();
    FolderNameIndex::Sources().ForgetFolders();
    image_.MakeFolder("drive_c/OUTSIDE");
  }
  void AddToolFiles(std::initializer_list<const char*> names) {
    CSetupPackage package("Spelling");
    for (const char* name : names) {
      CSetupFileArray one{Entry(name, "%TOOLDIR%", 1, 0, 1)};
      kit_.AppendFiles(one);
      package.AddFileIndex(static_cast<std::uint16_t>(kit_.GetFileCount() - 1));
    }
    kit_.AddPackage(package);
  }
  // The tool folder moved aside and a link to OUTSIDE put under its name.
  void SwapToolFolderForALink() const {
    const fs::path shared = image_.Path("drive_c/Common/Zivuduvad Shared");
    fs::rename(shared / "Proof", shared / "Proof.moved");
    fs::create_directory_symlink(image_.Path("drive_c/OUTSIDE"), shared / "Proof");
  }
  bool Judged(KitEntryRefusal& refusal) { return !FindRefusedEntry(run_, kit_, true, refusal); }
};

TEST_F(HeldFolders, ALinkPutInPlaceOfTheFolderMidRunLeadsNoCopyOut) {
  WriteSource("A.LEX", "a");
  WriteSource("B.LEX", "b");
  ASSERT_TRUE(Entry("A.LEX", "%TOOLDIR%", 1, 0, 1).Install(1, status_));
  SwapToolFolderForALink();
  ASSERT_TRUE(Entry("B.LEX", "%TOOLDIR%", 1, 0, 1).Install(1, status_));
  EXPECT_FALSE(image_.Exists("drive_c/OUTSIDE/B.LEX"));
  EXPECT_EQ(image_.ReadFile("drive_c/Common/Zivuduvad Shared/Proof.moved/B.LEX"), "b");
}

// The next run's checks find the folder as it is now, and refuse the link
// that leaves it.
TEST_F(HeldFolders, TheNextRunFindsTheFolderAfresh) {
  WriteSource("A.LEX", "a");
  AddToolFiles({"A.LEX"});
  KitEntryRefusal refusal;
  ASSERT_TRUE(Judged(refusal)) << refusal.Line();
  ASSERT_TRUE(kit_.InstallPackageDisk("Spelling", 1, status_));
  SwapToolFolderForALink();
  fs::create_symlink("/etc/passwd", image_.Path("drive_c/OUTSIDE/A.LEX"));
  EXPECT_FALSE(Judged(refusal));
  EXPECT_NE(refusal.Line().find("leaves its folder"), std::string::npos) << refusal.Line();
}

// A pass that found the folder missing says nothing about the next one: the
// folder made in between, with a link in it that leads out, is looked at.
TEST_F(HeldFolders, WhatAPassLearntOfAMissingFolderEndsWithIt) {
  AddToolFiles({"A.LEX", "B.LEX", "PASSWD.LEX"});
  KitEntryRefusal refusal;
  ASSERT_TRUE(Judged(refusal)) << refusal.Line();
  image_.MakeFolder(kToolHost);
  image_.WriteFile(std::string(kToolHost) + "A.LEX", "old");
  fs::create_symlink("/etc/passwd", image_.Path(std::string(kToolHost) + "PASSWD.LEX"));
  EXPECT_FALSE(Judged(refusal));
  EXPECT_NE(refusal.Line().find("PASSWD.LEX"), std::string::npos) << refusal.Line();
  EXPECT_NE(refusal.Line().find("leaves its folder"), std::string::npos) << refusal.Line();
}

// A source the listing shows as a plain file is opened as one: a link put
// in its place after the listing was read is not followed.
TEST_F(HeldFolders, ASourceSwappedForALinkAfterTheCheckIsNotFollowed) {
  WriteSource("A.LEX", "a");
  WriteSource("B.LEX", "b");
  AddToolFiles({"A.LEX", "B.LEX"});
  KitEntryRefusal refusal;
  ASSERT_FALSE(FindRefusedSource(run_, kit_, 1, refusal)) << refusal.Line();
  image_.WriteFile("drive_c/OUTSIDE/SECRET", "s");
  const fs::path b = image_.Path("drive_c/SETUP/B.LEX");
  fs::remove(b);
  fs::create_symlink(image_.Path("drive_c/OUTSIDE/SECRET"), b);
  status_.m_nState = stateRunning;
  kit_.InstallPackageDisk("Spelling", 1, status_);
  EXPECT_NE(ToolFileExists("B.LEX") ? ToolFile("B.LEX") : std::string(), "s");
}

}  // namespace
