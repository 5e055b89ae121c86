/*
 * Runs the install worker on the test's own thread against a two-disk sample kit written into a
 * throwaway drive image, then compares the installed files byte for byte with the kit's payload.
 * LayOut comes first, since it writes the medium and loads the kit that the run reads. A worker
 * that stops for a disk leaves its number in status_, TryNextDiskFolder moves the run's source
 * folder on, and the next worker resumes from that same status. The last tests check package
 * selection, percentages and disk folder names without a medium.
 */
#include "setup/engine/install_worker.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "setup/engine/disk_folders.h"
#include "setup/engine/engine_test_support.h"
#include "setup/engine/run_packages.h"
#include "tools/lexkit/kit_manifest.h"
#include "tools/lexkit/kit_medium.h"
#include "tools/lexkit/kit_plan.h"

namespace {

// Without LEX_SOURCE_DIR the sample kit is looked up below the current directory, so the tests
// must then be started from the source root.
std::string SourceRoot() {
  const char* root = std::getenv("LEX_SOURCE_DIR");
  return root != nullptr ? root : ".";
}

// A payload that cannot be opened gives an empty string, just as an empty file does.
std::string Payload(const std::string& name) {
  std::FILE* file = std::fopen((SourceRoot() + "/examples/kits/english/payload/" + name).c_str(), "rb");
  std::string bytes;
  if (file == nullptr) return bytes;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

// The two-disk English sample kit laid out as DISK1 and DISK2 below
// C:\MEDIA\, installed with Spelling, Thesaurus and Hyphenation selected.
class EnglishKitRun : public EngineTest {
 protected:
  // The ASSERT macros need a void function and leave only this helper, not the test that called
  // it.
  void LayOut(bool compress) {
    lexkit::KitManifest manifest;
    lexkit::KitPlan plan;
    std::string error;
    const std::string manifestPath = SourceRoot() + "/examples/kits/english/kit.json";
    ASSERT_TRUE(lexkit::ReadKitManifest(manifestPath, manifest, error)) << error;
    ASSERT_TRUE(lexkit::PlanKit(manifest, manifestPath, lexkit::PlanOptions{compress}, plan, error)) << error;
    ASSERT_TRUE(lexkit::WriteKitMedium(plan, image_.Path("drive_c/MEDIA"), error)) << error;
    // The kit is loaded by its host path, while the run names the same folder as a path on drive
    // C:.
    ASSERT_TRUE(kit_.Load(image_.Path("drive_c/MEDIA/DISK1/SETUP.KIT")));
    run_.m_strSourceDir = "C:\\MEDIA\\DISK1";
    run_.m_bSpelling = run_.m_bThesaurus = run_.m_bHyphenation = true;
  }
  // What the progress dialog does between workers: a missing disk found in
  // the next DISKn folder restarts the worker at that disk.
  void RunWithFolderSwitches() {
    // Two disks need two workers; the bound keeps a folder switch that makes no headway from
    // looping forever.
    for (int workers = 0; workers < 5; ++workers) {
      RunInstallWorker(run_, status_, cancel_);
      // The order matters: the source folder moves only when a disk is missing. Any other state,
      // or a refused move, is left in status_ for the test to check.
      if (status_.m_nState != stateNeedDisk || !TryNextDiskFolder(run_, status_.m_nDisk)) return;
      status_.m_nState = stateRunning;
    }
  }
  void ExpectEverythingInstalled() const {
    // ENSPELL.LEX is split over both disks, so a lost, doubled or swapped part shows up here.
    EXPECT_EQ(ToolFile("ENSPELL.LEX"), Payload("enspell.lex.part1") + Payload("enspell.lex.part2"));
    EXPECT_EQ(ToolFile("ENSPELL.DLL"), Payload("enspell.dll"));
    EXPECT_EQ(ToolFile("ENTHES.LEX"), Payload("enthes.lex"));
    EXPECT_EQ(ToolFile("ENHYPH.LEX"), Payload("enhyph.lex"));
    EXPECT_EQ(ToolFile("README.TXT"), Payload("readme.txt"));
    EXPECT_EQ(image_.ReadFile("drive_c/Zezivi/LEXIPICKER.EXE"), Payload("lexipicker.exe"));
  }
  std::atomic<bool> cancel_{false};
};

TEST_F(EnglishKitRun, MovesFromDisk1ToDisk2ByItselfAndInstallsEverything) {
  LayOut(false);
  // The worker does not set the total itself. Both workers add to the same status_, so the bytes
  // done can be compared with it at the end.
  status_.m_dwBytesTotal = GetRunTotalBytes(run_);
  RunInstallWorker(run_, status_, cancel_);
  // Disk-major: every package's disk-1 files are in, no disk-2 file is.
  ASSERT_EQ(status_.m_nState, stateNeedDisk);
  // The worker stores the failing disk here and the next one starts its loop from it.
  EXPECT_EQ(status_.m_nDisk, 2);
  EXPECT_EQ(ToolFile("ENTHES.DLL"), Payload("enthes.dll"));
  EXPECT_EQ(ToolFile("ENSPELL.LEX"), Payload("enspell.lex.part1"));
  EXPECT_FALSE(ToolFileExists("ENHYPH.DLL"));

  ASSERT_TRUE(TryNextDiskFolder(run_, status_.m_nDisk));
  EXPECT_EQ(run_.m_strSourceDir, "C:\\MEDIA\\DISK2\\");
  status_.m_nState = stateRunning;
  RunInstallWorker(run_, status_, cancel_);
  EXPECT_EQ(status_.m_nState, stateFinished);
  ExpectEverythingInstalled();
  EXPECT_EQ(status_.m_dwBytesDone, status_.m_dwBytesTotal);
  EXPECT_EQ(ProgressPercent(status_.m_dwBytesDone, status_.m_dwBytesTotal), 100);
  EXPECT_TRUE(image_.Exists("drive_c/windows/Start Menu/Programs/Accessories/Lexipicker.LNK"));
}

TEST_F(EnglishKitRun, CompressedMediumInstallsTheSameFiles) {
  LayOut(true);
  RunWithFolderSwitches();
  EXPECT_EQ(status_.m_nState, stateFinished) << status_.GetCurrentFile();
  ExpectEverythingInstalled();
}

TEST_F(EnglishKitRun, DiskMissingFromItsOwnFolderIsAskedFor) {
  LayOut(false);
  // The first worker stops at disk 2 and the source moves to DISK2; the second stops at disk 2
  // again, and the move is refused because the source is already that disk's own folder.
  std::filesystem::remove(image_.Path("drive_c/MEDIA/DISK2/ENHYPH.DLL"));
  RunWithFolderSwitches();
  EXPECT_EQ(status_.m_nState, stateNeedDisk);
  EXPECT_EQ(status_.m_nDisk, 2);
  EXPECT_EQ(run_.m_strSourceDir, "C:\\MEDIA\\DISK2\\");  // not advanced past disk 2
  EXPECT_FALSE(TryNextDiskFolder(run_, status_.m_nDisk));
}

TEST_F(EnglishKitRun, RestartWithoutRecopyLeavesInstalledFilesAlone) {
  LayOut(false);
  RunWithFolderSwitches();
  ASSERT_EQ(status_.m_nState, stateFinished);
  WriteToolFile("ENTHES.LEX", "changed by the user");
  // The first run left the source at DISK2, so it has to go back for a run that begins with disk
  // 1.
  run_.m_strSourceDir = "C:\\MEDIA\\DISK1\\";
  status_.Reset(false);
  RunWithFolderSwitches();
  EXPECT_EQ(status_.m_nState, stateFinished);
  EXPECT_EQ(ToolFile("ENTHES.LEX"), "changed by the user");
  EXPECT_EQ(status_.m_dwBytesDone, 0u);
}

// With recopy off a split file's later parts still go onto the first part
// this run has just made.
TEST_F(EnglishKitRun, RecopyOffStillCompletesASplitFileMadeInThisRun) {
  LayOut(false);
  // ENSPELL.LEX already exists when disk 2 is reached, so skipping files merely because they exist
  // would lose its second part.
  status_.Reset(false);
  RunWithFolderSwitches();
  EXPECT_EQ(status_.m_nState, stateFinished);
  ExpectEverythingInstalled();
}

// A restart at the failing disk visits that disk's entries again; a part
// appended before the failure must not be appended a second time.
TEST_F(EnglishKitRun, RestartAtTheFailingDiskAppendsEachPartOnce) {
  LayOut(false);
  const std::string missing = image_.Path("drive_c/MEDIA/DISK2/ENHYPH.DLL");
  std::filesystem::rename(missing, missing + ".away");
  RunWithFolderSwitches();
  ASSERT_EQ(status_.m_nState, stateNeedDisk);
  ASSERT_EQ(status_.m_nDisk, 2);
  // Spelling comes before Hyphenation in the run, so its second part is already appended when
  // ENHYPH.DLL is found missing.
  EXPECT_EQ(ToolFile("ENSPELL.LEX"), Payload("enspell.lex.part1") + Payload("enspell.lex.part2"));
  std::filesystem::rename(missing + ".away", missing);  // the user inserts the right disk
  status_.m_nState = stateRunning;
  RunInstallWorker(run_, status_, cancel_);
  EXPECT_EQ(status_.m_nState, stateFinished);
  ExpectEverythingInstalled();
}

TEST_F(EnglishKitRun, CancelIsSeenBeforeTheNextPackage) {
  LayOut(false);
  cancel_ = true;
  RunInstallWorker(run_, status_, cancel_);
  EXPECT_EQ(status_.m_nState, stateFinished);
  // The worker clears the request as it reads it, so a later run is not cancelled by it. A
  // cancelled run also ends in stateFinished; only the absent file tells it from a complete one.
  EXPECT_FALSE(cancel_);
  EXPECT_FALSE(ToolFileExists("ENSPELL.DLL"));
}

// A tool whose Zezivi engine is not registered cannot be registered; the run
// goes on and tells the success page that proofing files are missing.
TEST_F(EngineTest, FailedRegistrationIsReportedAndTheRunGoesOn) {
  WriteSource("A.LEX", "aa");
  WriteSource("B.LEX", "bb");
  CSetupFileArray files{Entry("A.LEX", "%TOOLDIR%", 2, 0, 1), Entry("B.LEX", "%TOOLDIR%", 2, 0, 1)};
  kit_.AppendFiles(files);
  kit_.AddDiskNamed("Disk 1");
  CSetupPackage spelling("Spelling");
  spelling.AddFileIndex(0);
  spelling.AddFileIndex(1);
  spelling.AddWordKey(CSetupWordKey("HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "MSSP232.DLL", "A.LEX"));
  kit_.AddPackage(spelling);

  // A failed registration still returns true and shows only in the state; a false return would
  // make the worker stop at this disk.
  EXPECT_TRUE(kit_.InstallPackageDisk("Spelling", 1, status_));
  EXPECT_EQ(status_.m_nState, stateRegisterFailed);  // kept through the second entry
  EXPECT_EQ(ToolFile("B.LEX"), "bb");

  run_.m_bSpelling = true;
  status_.Reset(true);
  std::atomic<bool> cancel{false};
  RunInstallWorker(run_, status_, cancel);
  EXPECT_EQ(status_.m_nState, stateFinished);
  EXPECT_TRUE(run_.m_bProofFilesMissing);
}

// The lists are compared in order, since the worker installs packages in this order on each disk.
TEST(RunPackageNames, FollowTheSelection) {
  RunContext app;
  EXPECT_EQ(RunPackageNames(app), (std::vector<std::string>{"LexTool"}));
  app.m_bThesaurus = true;
  EXPECT_EQ(RunPackageNames(app), (std::vector<std::string>{"Thesaurus", "OtherEnglish", "LexTool"}));
  EXPECT_EQ(RunPackageNames(app, false), (std::vector<std::string>{"Thesaurus", "LexTool"}));
  app.m_bSpelling = app.m_bHyphenation = app.m_bGrammar = true;
  app.m_bAdminMode = true;
  EXPECT_EQ(RunPackageNames(app), (std::vector<std::string>{"Spelling", "Thesaurus", "Hyphenation",
                                                            "Grammar", "OtherEnglish", "Network"}));
}

TEST(ProgressPercent, IsExactForLargeRunsAndFullForAnEmptyOne) {
  struct Case {
    std::uint32_t done;
    std::uint32_t total;
    int percent;
  };
  const Case cases[] = {
      {0, 0, 100}, {0, 10, 0}, {5, 10, 50}, {10, 10, 100},
      {100000000, 200000000, 50},  // 32-bit arithmetic would wrap here
      {0xFFFFFFFFu, 0xFFFFFFFFu, 100},
  };
  // 100000000 x 100 is 10000000000, beyond the 32-bit limit of 4294967295. A total of 0 returns
  // 100 before the division.
  for (const Case& c : cases) EXPECT_EQ(ProgressPercent(c.done, c.total), c.percent) << c.done;
}

// The source must end in the folder of the disk just before: DISK1 leads to disk 2, DISK3 does
// not. Case is ignored, the new name is written in capitals, and DISK9 does not lead to disk 10.
TEST(NextDiskFolder, MovesOnlyFromThePreviousDisksFolder) {
  struct Case {
    const char* source;
    std::uint16_t disk;
    const char* next;  // null: no switch
  };
  const Case cases[] = {
      {"C:\\SETUP\\DISK1\\", 2, "C:\\SETUP\\DISK2\\"},
      {"\\\\server\\share\\disk2\\", 3, "\\\\server\\share\\DISK3\\"},
      {"C:\\SETUP\\DISK3\\", 2, nullptr},
      {"C:\\SETUP\\DISK2\\", 2, nullptr},
      {"C:\\SETUP\\DISK9\\", 10, nullptr},
      {"A:\\", 2, nullptr},
      {"DISK1\\", 2, "DISK2\\"},
      {"C:\\SETUP\\DISC1\\", 2, nullptr},
  };
  for (const Case& c : cases) {
    // The preset text makes a switch that reports success without setting the folder fail the
    // comparison.
    std::string next = "unchanged";
    EXPECT_EQ(NextDiskFolder(c.source, c.disk, next), c.next != nullptr) << c.source;
    if (c.next != nullptr) {
      EXPECT_EQ(next, c.next);
    }
  }
}

}  // namespace
