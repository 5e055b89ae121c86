/*
 * Builds machine images with chosen drive links and registry types, then checks the type, mask and
 * list reported for them. The cases include links without a target, letters without a link,
 * shares, text that names no drive, and a 64-bit image, where the types must go to the native
 * registry view.
 */
#include "platform/files/drives.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/current_directory.h"
#include "platform/files/testing/test_image.h"
#include "platform/registry/registry.h"

namespace platform {
namespace {

using testing::TestImage;

TEST(GetDriveTypeA, ReadsTheWineDriveTypes) {
  // Names and types come in mixed case, so both lookups must ignore it. a:, g: and x: get no value
  // and show the defaults by letter.
  TestImage image("[Software\\\\Wine\\\\Drives]\n\"d:\"=\"cdrom\"\n\"E:\"=\"floppy\"\n"
                  "\"f:\"=\"network\"\n\"r:\"=\"RamDisk\"\n\"h:\"=\"HD\"\n");
  for (const char* target : {"a", "d", "e", "f", "g", "h", "r"}) {
    image.MakeFolder(std::string("media/") + target);
  }
  for (char letter : {'a', 'd', 'e', 'f', 'g', 'h', 'r'}) {
    image.AddDrive(letter, std::string("../media/") + letter);
  }
  // This target is not created here; X: must still have a type because only the link is looked at.
  image.AddDrive('x', "../not-mounted");
  const struct {
    const char* root;
    std::uint32_t type;
  } cases[] = {
      {"C:\\", DRIVE_FIXED},        {"c:", DRIVE_FIXED},          {"D:\\", DRIVE_CDROM},
      {"e:\\", DRIVE_REMOVABLE},    {"F:\\", DRIVE_REMOTE},       {"R:\\", DRIVE_RAMDISK},
      {"H:\\", DRIVE_FIXED},        {"G:\\", DRIVE_FIXED},        {"A:\\", DRIVE_REMOVABLE},
      {"X:\\", DRIVE_FIXED},        {"Q:\\", DRIVE_NO_ROOT_DIR},  {"\\\\server\\share\\", DRIVE_REMOTE},
      {"\\\\server\\none\\", DRIVE_NO_ROOT_DIR}, {"nonsense", DRIVE_UNKNOWN}, {"", DRIVE_UNKNOWN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetDriveTypeA(c.root), c.type) << c.root;
    // LinkedDriveType requires an existing link, so shares, unlinked letters and text without a
    // drive are left out.
    const bool linkedDrive = c.root[0] != '\\' && c.type != DRIVE_NO_ROOT_DIR && c.type != DRIVE_UNKNOWN;
    if (linkedDrive) {
      EXPECT_EQ(LinkedDriveType(c.root[0]), c.type) << c.root;
    }
  }
  EXPECT_EQ(GetDriveTypeA(nullptr), DRIVE_FIXED);  // the current folder, C:\ .
}

// Wine keeps its drive types in the native view of a 64-bit image, while the
// programs see HKLM\Software through the 32-bit view.
TEST(GetDriveTypeA, UsesWinesOwnKeyInA64BitImage) {
  TestImage image;
  std::string hive = image.ReadFile("system.reg");
  // Makes the image a 64-bit one; 11 is the length of the text replaced.
  hive.replace(hive.find("#arch=win32"), 11, "#arch=win64");
  image.WriteFile("system.reg", hive);
  // The hive was rewritten as a plain file, so cached registry data must be dropped before the
  // next access.
  RegistryFlushCache();
  image.MakeFolder("media/d");
  image.AddDrive('d', "../media/d");
  ASSERT_EQ(SetDriveTypeName('d', "cdrom"), ERROR_SUCCESS);
  EXPECT_EQ(GetDriveTypeA("D:\\"), DRIVE_CDROM);
  const std::string written = image.ReadFile("system.reg");
  EXPECT_NE(written.find("[Software\\\\Wine\\\\Drives]"), std::string::npos) << written;
  // The 32-bit view of HKLM\Software lives under Wow6432Node, so that name would reveal a write
  // through the wrong view.
  EXPECT_EQ(written.find("Wow6432Node"), std::string::npos) << written;
}

TEST(GetLogicalDriveStringsA, ListsTheLinkedDrives) {
  TestImage image;
  image.AddDrive('d', "../nowhere");  // a drive without its medium still counts
  char buffer[64];
  const std::uint32_t length = GetLogicalDriveStringsA(sizeof buffer, buffer);
  // Three drives, C, D and Z, at 4 bytes each.
  ASSERT_EQ(length, 12u);
  EXPECT_EQ(std::string(buffer, length + 1), std::string("C:\\\0D:\\\0Z:\\\0\0", 13));
  // 12 bytes hold the entries but not the final zero, so the needed size comes back.
  EXPECT_EQ(GetLogicalDriveStringsA(12, buffer), 13u);
  EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 3) | (1u << 25));
}

}  // namespace
}  // namespace platform
