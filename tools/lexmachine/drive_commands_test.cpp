/*
 * Runs the drive and share commands against a scratch machine image and judges them by their
 * effect: which host file a Windows path then reaches, what type the drive reports and what the
 * registry remembers. Each test gets its own fixture and so its own image, but the commands find
 * it as the current image, not through an argument. The failure cases also check that earlier
 * links and the registry file are as they were.
 */
#include "tools/lexmachine/drive_commands.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/files/drives.h"
#include "platform/files/host_path_map.h"
#include "platform/files/network.h"
#include "platform/files/registry_text.h"
#include "tools/lexmachine/scratch_image.h"

namespace lexmachine {
namespace {

using namespace platform;
namespace fs = std::filesystem;

class DriveCommandsTest : public testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no command runs without a
  // usable image.
  void SetUp() override { ASSERT_EQ(image_.InitOutcome().exitCode, kExitOk) << image_.InitOutcome().error; }

  // The host file a Windows path maps to, or "" when it does not map.
  static std::string Mapped(const std::string& windowsPath) {
    HostPath mapped;
    // A path that does not map and one that maps to a missing file both give "", so a test for ""
    // does not tell them apart.
    if (MapWindowsPath(windowsPath, mapped) != ERROR_SUCCESS || !mapped.exists) return "";
    // canonical resolves the drive and share links, so results can be compared with the real
    // file's path.
    return fs::canonical(mapped.host).string();
  }

  ScratchImage image_;
};

TEST_F(DriveCommandsTest, AMediumDriveMapsPathsAndReportsItsType) {
  const fs::path medium = image_.MakeFolder("disk1");
  image_.WriteFile(medium / "Setup.kit", "kit");
  const Outcome added = AddDrive("d:", medium.string(), "cdrom", false);
  ASSERT_EQ(added.exitCode, kExitOk) << added.error;
  // The file is stored as Setup.kit and asked for in capitals, so this also covers lookup without
  // regard to case.
  EXPECT_EQ(Mapped("D:\\SETUP.KIT"), fs::canonical(medium / "Setup.kit").string());
  EXPECT_EQ(GetDriveTypeA("D:\\"), DRIVE_CDROM);
  EXPECT_NE(ListDrives().output.find("D:  cdrom"), std::string::npos) << ListDrives().output;
}

TEST_F(DriveCommandsTest, ChangingTheMediumNeedsForceAndKeepsTheType) {
  const fs::path first = image_.MakeFolder("disk1");
  const fs::path second = image_.MakeFolder("disk2");
  image_.WriteFile(second / "DISK2.TAG", "");
  ASSERT_EQ(AddDrive("E", first.string(), "floppy", false).exitCode, kExitOk);
  EXPECT_EQ(AddDrive("E", second.string(), "", false).exitCode, kExitRefused);
  // Only the second folder holds DISK2.TAG, so the empty result shows that E: still leads to the
  // first.
  EXPECT_EQ(Mapped("E:\\DISK2.TAG"), "");
  // The empty type skips the registry write in AddDrive, which is why the drive is still a floppy
  // below.
  ASSERT_EQ(AddDrive("E", second.string(), "", true).exitCode, kExitOk);
  EXPECT_NE(Mapped("E:\\DISK2.TAG"), "");
  EXPECT_EQ(GetDriveTypeA("E:\\"), DRIVE_REMOVABLE);
}

TEST_F(DriveCommandsTest, RefusesBadLettersTypesMissingFoldersAndNonLinks) {
  const fs::path folder = image_.MakeFolder("f");
  // "DD" fails on its second character, which is not a colon; "1:" has the right form but no
  // letter.
  EXPECT_EQ(AddDrive("DD", folder.string(), "hd", false).exitCode, kExitUsage);
  EXPECT_EQ(AddDrive("1:", folder.string(), "hd", false).exitCode, kExitUsage);
  EXPECT_EQ(AddDrive("F", folder.string(), "tape", false).exitCode, kExitUsage);
  EXPECT_EQ(AddDrive("F", (image_.Folder() / "missing").string(), "hd", false).exitCode, kExitNotFound);
  // A CD-ROM drive may be without its medium.
  EXPECT_EQ(AddDrive("G", (image_.Folder() / "missing").string(), "cdrom", false).exitCode, kExitOk);
  EXPECT_NE(ListDrives().output.find("(no medium)"), std::string::npos);
  // A real folder in dosdevices is someone else's; it is never removed.
  fs::create_directories(fs::path(image_.Root()) / "dosdevices/h:");
  // Refused although replace is true: PlaceLink replaces links only.
  EXPECT_EQ(AddDrive("H", folder.string(), "hd", true).exitCode, kExitRefused);
  EXPECT_TRUE(fs::is_directory(fs::path(image_.Root()) / "dosdevices/h:"));
}

TEST_F(DriveCommandsTest, AShareMapsUncPathsAndANetworkDrive) {
  const fs::path server = image_.MakeFolder("server/proof");
  image_.WriteFile(server / "SETUP.KIT", "kit");
  const Outcome added = AddShare("\\\\SERVER\\PROOF", server.string(), std::string("N:"), false);
  ASSERT_EQ(added.exitCode, kExitOk) << added.error;
  const std::string expected = fs::canonical(server / "SETUP.KIT").string();
  // The share was made in capitals and is reached here in lower case.
  EXPECT_EQ(Mapped("\\\\server\\proof\\setup.kit"), expected);
  EXPECT_EQ(Mapped("N:\\SETUP.KIT"), expected);
  EXPECT_EQ(GetDriveTypeA("N:\\"), DRIVE_REMOTE);
  EXPECT_EQ(GetDriveTypeA("\\\\SERVER\\PROOF\\"), DRIVE_REMOTE);
  char remote[64];
  std::uint32_t length = sizeof remote;
  ASSERT_EQ(WNetGetConnectionA("N:", remote, &length), NO_ERROR);
  EXPECT_STREQ(remote, "\\\\SERVER\\PROOF");
  std::string remembered;
  // The value is there because AddShare connects with CONNECT_UPDATE_PROFILE, which makes the
  // mapping persistent.
  ASSERT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, "Network\\N", "RemotePath", remembered));
  EXPECT_EQ(remembered, "\\\\SERVER\\PROOF");
  EXPECT_NE(ListDrives().output.find("N:  network"), std::string::npos);

  // The same share again, or the drive again, is refused; --force replaces the share.
  EXPECT_EQ(AddShare("\\\\SERVER\\PROOF", server.string(), std::nullopt, false).exitCode, kExitRefused);
  // The share itself is new and gets its link; the refusal comes from N: being in use, after which
  // the link is taken away again.
  EXPECT_EQ(AddShare("//server/other", server.string(), std::string("n"), false).exitCode, kExitRefused);
  EXPECT_EQ(AddShare("\\\\SERVER\\PROOF", server.string(), std::nullopt, true).exitCode, kExitOk);
}

// A command that fails changes nothing: no share without its drive, no drive
// without its type.
TEST_F(DriveCommandsTest, AFailedShareOrDriveLeavesNothingBehind) {
  const fs::path server = image_.MakeFolder("server/proof");
  const fs::path other = image_.MakeFolder("other");
  // N: is taken by a plain drive first, so that the share below fails only at its last step, the
  // mapping, and has to be undone.
  ASSERT_EQ(AddDrive("N", other.string(), "hd", false).exitCode, kExitOk);
  const fs::path unc = fs::path(image_.Root()) / "dosdevices/unc";
  const bool uncBefore = fs::exists(unc / "server2");
  EXPECT_EQ(AddShare("\\\\SERVER2\\PROOF", server.string(), std::string("N:"), false).exitCode, kExitRefused);
  EXPECT_EQ(Mapped("\\\\SERVER2\\PROOF\\"), "");
  EXPECT_EQ(fs::exists(unc / "server2"), uncBefore);
  EXPECT_EQ(Mapped("N:\\"), fs::canonical(other).string());

  // A registry that cannot be written (a Wine server would write its own
  // copy back) stops both before they touch the links.
  const std::string hive = image_.Root() + "/user.reg";
  // "zz" is not a hexadecimal number, so the added value cannot be parsed as a dword.
  const std::string damaged = ScratchImage::ReadFile(hive) + "\n[Software\\\\Broken] 0\n\"v\"=dword:zz\n";
  image_.WriteFile(hive, damaged);
  // The file was changed directly on disk, so state held in memory from the earlier commands must
  // not hide the damage.
  RegistryFlushCache();
  EXPECT_EQ(AddShare("\\\\SERVER3\\PROOF", server.string(), std::string("M:"), false).exitCode, kExitSystemError);
  EXPECT_FALSE(fs::exists(unc / "server3" / "proof"));
  // Naming a type is what makes AddDrive ask for a writable registry; replace is true, so the
  // existing link is not the reason for failing.
  EXPECT_EQ(AddDrive("N", server.string(), "cdrom", true).exitCode, kExitSystemError);
  EXPECT_EQ(Mapped("N:\\"), fs::canonical(other).string());
  EXPECT_EQ(ScratchImage::ReadFile(hive), damaged);
}

TEST_F(DriveCommandsTest, RefusesMalformedShareNames) {
  const fs::path folder = image_.MakeFolder("s");
  // In turn: no leading backslashes, no share, a share lost with its trailing backslash, an empty
  // server, one part too many, and ".." as share and as server.
  for (const char* name : {"SERVER\\SHARE", "\\\\SERVER", "\\\\SERVER\\", "\\\\\\SHARE", "\\\\S\\A\\B",
                           "\\\\S\\..", "\\\\..\\x"}) {
    EXPECT_EQ(AddShare(name, folder.string(), std::nullopt, false).exitCode, kExitUsage) << name;
  }
  EXPECT_EQ(AddShare("\\\\S\\X", (image_.Folder() / "missing").string(), std::nullopt, false).exitCode,
            kExitNotFound);
  // The folder exists and the share name is good, so only the letter can be at fault.
  EXPECT_EQ(AddShare("\\\\S\\X", folder.string(), std::string("NN"), false).exitCode, kExitUsage);
}

}  // namespace
}  // namespace lexmachine
