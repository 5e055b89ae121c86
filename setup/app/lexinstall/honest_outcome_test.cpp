// The unattended run says what really happened: a registry that cannot take
// the registrations (Wine running for the image, in either of the places its
// server keeps its lock; a damaged hive; hives that cannot be written; a full
// file system under the hives) stops an installation before its first file,
// or names the cause when it shows only later; a removal that could remove
// nothing says so. The built programs on images made by lexmachine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/files/testing/fake_wine_server.h"
#include "platform/files/testing/file_text.h"
#include "platform/files/testing/program_run.h"
#include "platform/files/testing/scoped_tmpfs.h"
#include "platform/registry/wine_server.h"
#include "setup/app/unattended_result.h"
#include "tools/lexkit/kit_build.h"

namespace fs = std::filesystem;

namespace {

using platform::testing::ReadFile;
using platform::testing::WriteFile;
using platform::testing::Quote;

// Every file below `folder` with its contents, hives included byte for byte.
std::string Files(const fs::path& folder) {
  // Only regular files are entered, sorted by path, so an added or removed empty folder does not
  // show. Lock files are left out, since they can come and go without the image changing.
  std::map<std::string, std::string> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() != ".lock") {
      files[it->path().lexically_relative(folder).string()] = ReadFile(it->path());
    }
  }
  std::string text;
  for (const auto& [name, contents] : files) text += name + " " + std::to_string(std::hash<std::string>{}(contents)) + "\n";
  return text;
}

using platform::testing::FakeWineServer;

using platform::testing::RunResult;

// Each test gets a temporary folder with the built Spanish kit in it but makes the image itself
// through MakeImage, because one test must first mount a small file system where the image will
// lie.
class HonestOutcomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lexinstall-outcome-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    image_ = root_ / "image";
    medium_ = root_ / "medium";
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    const char* source = std::getenv("LEX_SOURCE_DIR");
    lexkit::KitPlan plan;
    std::string error;
    ASSERT_EQ(lexkit::BuildKitMedium(fs::path(source ? source : ".") / "examples/kits/spanish/kit.json", medium_,
                                     lexkit::PlanOptions{}, plan, error),
              lexkit::BuildResult::kBuilt)
        << error;
  }
  void TearDown() override {
    // A test may have made hives and the image folder immutable, and then not even root could
    // delete them. The result is ignored because chattr also fails on file systems that have no
    // such flag.
    std::system(("chattr -R -i " + Quote(root_.string()) + " 2>/dev/null").c_str());
    unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  void MakeImage() const {
    const std::string init = std::string(LEXMACHINE_BINARY) + " init " + Quote(image_.string()) +
                             " --zezivi --user user >/dev/null";
    ASSERT_EQ(std::system(init.c_str()), 0);
  }
  void Lexmachine(const std::string& arguments) const {
    const std::string command =
        std::string(LEXMACHINE_BINARY) + " --machine " + Quote(image_.string()) + " " + arguments + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << arguments;
  }

  RunResult Run(bool remove) const {
    // The time limit turns a run that waits forever, for instance on a lock, into a failed test
    // instead of a blocked one.
    return platform::testing::RunCapturing("timeout 60 env -u DISPLAY " + std::string(LEXINSTALL_BINARY) +
                                               " --machine " + Quote(image_.string()) + " --source " +
                                               Quote(medium_.string()) + " --unattended" + (remove ? " --remove" : ""),
                                           root_);
  }

  // Both runs refused before they change anything, with `cause` named.
  void ExpectRefusedUpFront(const std::string& cause, bool installed) const {
    // One snapshot serves both runs: the refused installation must leave the image as it was, so
    // the removal starts from the same state. The two are told apart by their codes, as a refused
    // removal reports itself as incomplete.
    const std::string before = Files(image_);
    const RunResult install = Run(false);
    EXPECT_EQ(install.code, kUnattendedRegistryUnwritable) << install.err;
    EXPECT_NE(install.err.find(cause), std::string::npos) << install.err;
    EXPECT_NE(install.err.find("nothing was changed"), std::string::npos) << install.err;
    EXPECT_EQ(Files(image_), before);
    // `installed` says whether the caller put the kit into the image beforehand; without it there
    // is nothing whose removal could be refused.
    if (!installed) return;
    const RunResult removal = Run(true);
    EXPECT_EQ(removal.code, kUnattendedRemovalIncomplete) << removal.err;
    EXPECT_NE(removal.err.find("nothing was removed"), std::string::npos) << removal.err;
    EXPECT_NE(removal.err.find(cause), std::string::npos) << removal.err;
    EXPECT_EQ(Files(image_), before);
  }

  fs::path root_;
  fs::path image_;
  fs::path medium_;
};

TEST_F(HonestOutcomeTest, ARunningWineServerStopsTheRunInEitherPlaceItKeepsItsLock) {
  MakeImage();
  // The kit goes in before any server runs, so that the removal has something it must leave alone.
  ASSERT_EQ(Run(false).code, kUnattendedDone);
  {
    // The block bounds the life of the fake server, so the second place is tested without the
    // first one still being held.
    FakeWineServer upstream(*platform::WineServerFolder(image_.string()));
    ASSERT_TRUE(upstream.Running());
    ExpectRefusedUpFront("Wine is running for this machine image", true);
  }
  char pattern[] = "/tmp/wine-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  // The image records only the bare name of the folder, such as wine-Ab12Cd for /tmp/wine-Ab12Cd.
  // It has to be there before DebianWineServerFolder is called, which is given nothing but the
  // image.
  WriteFile(image_ / "wineserver", fs::path(pattern).filename().string());
  {
    FakeWineServer debian(*platform::DebianWineServerFolder(image_.string()));
    ASSERT_TRUE(debian.Running());
    ExpectRefusedUpFront("wineserver -k", true);
  }
  fs::remove_all(pattern);
  // With the server gone the file it left behind stops nothing.
  EXPECT_EQ(Run(true).code, kUnattendedDone);
}

TEST_F(HonestOutcomeTest, ADamagedHiveStopsTheRunBeforeItsFirstFile) {
  MakeImage();
  std::string hive = ReadFile(image_ / "system.reg");
  // The added key has no closing bracket and its dword is not hexadecimal. The rest of the hive
  // stays intact, so the refusal comes from these lines alone.
  hive += "\n[Software\\\\Broken\n\"x\"=dword:zz\n";
  WriteFile(image_ / "system.reg", hive);
  ExpectRefusedUpFront("damaged", false);
}

TEST_F(HonestOutcomeTest, HivesThatCannotBeWrittenStopTheRunBeforeItsFirstFile) {
  MakeImage();
  ASSERT_EQ(Run(false).code, kUnattendedDone);
  // The immutable flag is used because root writes past ordinary permission bits. The image folder
  // gets it too; otherwise a new file could be renamed over a hive.
  const std::string lock = "chattr +i " + Quote((image_ / "system.reg").string()) + " " +
                           Quote((image_ / "user.reg").string()) + " " + Quote(image_.string()) + " 2>/dev/null";
  // Setting the flag takes privileges and a file system that knows it. If only some of the paths
  // got it before the failure, TearDown still clears them.
  if (std::system(lock.c_str()) != 0) GTEST_SKIP() << "cannot make the hives immutable here (chattr)";
  ExpectRefusedUpFront("cannot be written", true);
}

TEST_F(HonestOutcomeTest, AFullFileSystemUnderTheHivesIsNamedAfterTheFiles) {
  // Mounted before the image is made, because a mount over an existing image would hide its files.
  const platform::testing::ScopedTmpfs disk((root_ / "image").string(), "4m");
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  MakeImage();
  // The files go to a drive with room; the hives stay on the full one.
  fs::create_directories(root_ / "roomy");
  Lexmachine("drive add E " + Quote((root_ / "roomy").string()));
  // The two values send the kit's files to E:, which lies outside the small file system. They must
  // be set before the disk is filled, as they are written to the hives themselves.
  Lexmachine("reg set 'HKLM\\SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion' CommonFilesDir 'E:'");
  Lexmachine("reg set 'HKLM\\Software\\Zivuduvad\\Zezivi\\8.0' BinDirPath 'E:\\Office'");
  fs::create_directories(root_ / "roomy" / "Office");
  {
    std::ofstream filler(image_ / "filler", std::ios::binary);
    const std::string block(64 * 1024, 'f');
    // Writes blocks of 64 KiB until one fails, which is the sign that the disk is full. The stream
    // is closed at the end of the block, before lexinstall starts.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  // Only the hives are compared, since this run is expected to leave copied files behind.
  const std::string hives = ReadFile(image_ / "system.reg") + ReadFile(image_ / "user.reg");
  const RunResult run = Run(false);
  // The code is the one of a run refused up front; the message makes the difference, saying that
  // the files copied so far are in place.
  EXPECT_EQ(run.code, kUnattendedRegistryUnwritable) << run.err;
  EXPECT_NE(run.err.find("the registry cannot be written"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the files copied so far are in place"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(image_ / "system.reg") + ReadFile(image_ / "user.reg"), hives);
}

// A full file system mounted below drive_c is full, though C:\ itself has
// room; a damaged payload is a damaged source, not a destination fault.
TEST_F(HonestOutcomeTest, TheFailingCopyIsToldByWhatReallyFailed) {
  MakeImage();
  const fs::path shared = image_ / "drive_c/Program Files/Common Files/Zivuduvad Shared";
  {
    const platform::testing::ScopedTmpfs full(shared.string(), "16k");
    if (!full.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const RunResult run = Run(false);
    EXPECT_EQ(run.code, kUnattendedDiskFull) << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
  }
  // ESTHES.LEX cut short after its SZDD header: it cannot give its bytes.
  const std::string stored = ReadFile(medium_ / "ESTHES.LEX");
  // The length 14 is given because the header holds zero bytes, at which a plain C string would
  // end. The literals are split after \x33 and \xFF because the letters that follow are
  // hexadecimal digits and would be read as part of the escape.
  WriteFile(medium_ / "ESTHES.LEX", std::string("SZDD\x88\xF0\x27\x33" "A\0\x40\x00\x00\x00", 14) + "\xFF" "ab");
  const RunResult damaged = Run(false);
  EXPECT_EQ(damaged.code, kUnattendedSourceDamaged) << damaged.err;
  EXPECT_NE(damaged.err.find("ESTHES.LEX"), std::string::npos) << damaged.err;
  WriteFile(medium_ / "ESTHES.LEX", stored);
}

TEST_F(HonestOutcomeTest, ARemovalThatLeavesAFileNamesIt) {
  MakeImage();
  ASSERT_EQ(Run(false).code, kUnattendedDone);
  const fs::path proof = image_ / "drive_c/Program Files/Common Files/Zivuduvad Shared/Proof";
  // A folder with a file in it takes the place of the DLL. Deleting it as a file fails even for
  // root, so the removal is sure to leave it behind.
  fs::remove(proof / "ESSPELL.DLL");
  WriteFile(proof / "ESSPELL.DLL" / "inside", "x");
  const RunResult run = Run(true);
  // The code is the same as for a removal refused up front, but here the run went ahead, so the
  // message must name the path that is left.
  EXPECT_EQ(run.code, kUnattendedRemovalIncomplete) << run.err;
  EXPECT_NE(run.err.find("left: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("ESSPELL.DLL"), std::string::npos) << run.err;
}

}  // namespace
