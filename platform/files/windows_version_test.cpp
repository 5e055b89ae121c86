/*
 * Checks the version table directly, then the calls that depend on the configured version. Those
 * tests build a temporary image, which becomes current for the process, and write the version name
 * into its user hive between calls. The same image thus serves several versions in turn, and the
 * results must follow each change. The system folder tests also vary which folders the image has.
 */
#include "platform/files/windows_version.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/files/file_errors.h"
#include "platform/files/system_folders.h"
#include "platform/files/testing/test_image.h"

namespace platform {
namespace {

using testing::TestImage;

// "Win95" checks that case does not matter, and "win2k" and "win2000" that two names give one
// version. Names outside the table, the empty one included, must give nothing.
TEST(WindowsVersionFromName, KnowsWinesVersionNames) {
  const struct {
    const char* name;
    std::uint32_t major, minor, build, platform;
  } cases[] = {
      {"win31", 3, 10, 0, VER_PLATFORM_WIN32s},
      {"win95", 4, 0, 0x040003B6, VER_PLATFORM_WIN32_WINDOWS},
      {"win98", 4, 10, 0x040A08AE, VER_PLATFORM_WIN32_WINDOWS},
      {"winme", 4, 90, 0x045A0BB8, VER_PLATFORM_WIN32_WINDOWS},
      {"nt351", 3, 51, 1057, VER_PLATFORM_WIN32_NT},
      {"nt40", 4, 0, 1381, VER_PLATFORM_WIN32_NT},
      {"win2k", 5, 0, 2195, VER_PLATFORM_WIN32_NT},
      {"win2000", 5, 0, 2195, VER_PLATFORM_WIN32_NT},
      {"winxp", 5, 1, 2600, VER_PLATFORM_WIN32_NT},
      {"vista", 6, 0, 6002, VER_PLATFORM_WIN32_NT},
      {"win7", 6, 1, 7601, VER_PLATFORM_WIN32_NT},
      {"win81", 6, 3, 9600, VER_PLATFORM_WIN32_NT},
      {"win10", 10, 0, 19045, VER_PLATFORM_WIN32_NT},
      {"Win95", 4, 0, 0x040003B6, VER_PLATFORM_WIN32_WINDOWS},
  };
  for (const auto& c : cases) {
    const auto version = WindowsVersionFromName(c.name);
    // Must be an ASSERT: the lines below dereference the optional.
    ASSERT_TRUE(version) << c.name;
    EXPECT_EQ(version->major, c.major) << c.name;
    EXPECT_EQ(version->minor, c.minor) << c.name;
    EXPECT_EQ(version->build, c.build) << c.name;
    EXPECT_EQ(version->platformId, c.platform) << c.name;
  }
  EXPECT_FALSE(WindowsVersionFromName("win96"));
  EXPECT_FALSE(WindowsVersionFromName(""));
}

// The order matters: each step changes the value left by the one before, so a version remembered
// from an earlier call would fail the next check.
TEST(GetVersionExA, ReadsTheImagesVersion) {
  TestImage image;
  OSVERSIONINFOA info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwMajorVersion, 10u);  // Wine's default
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);

  image.SetUserValue("Software\\Wine", "Version", "nt40");
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwMajorVersion, 4u);
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_STREQ(info.szCSDVersion, "Service Pack 6a");

  image.SetUserValue("Software\\Wine", "Version", "win95");
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);
  EXPECT_TRUE(IsWin9xFamily());

  // An unknown name must act like a missing value: back to 10, not the 4 that win95 gave just
  // before.
  image.SetUserValue("Software\\Wine", "Version", "bogus");
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwMajorVersion, 10u);

  // The structure holds five 4-byte fields and 128 characters, 148 bytes in all, so a size of 20
  // does not match.
  info.dwOSVersionInfoSize = 20;
  EXPECT_FALSE(GetVersionExA(&info));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(GetSystemDirectoryA, FollowsTheVersionFamily) {
  TestImage image;
  char buffer[64];
  EXPECT_EQ(GetSystemDirectoryA(buffer, sizeof buffer), 19u);
  EXPECT_STREQ(buffer, "C:\\windows\\system32");
  // The path has 19 characters. A buffer of 19 has no room for the terminator, so the call returns
  // the size needed, 20, whereas success returns the length without it.
  EXPECT_EQ(GetSystemDirectoryA(buffer, 19), 20u);

  image.SetUserValue("Software\\Wine", "Version", "win98");
  // The version alone does not switch the folder; it must also exist in the image, as the next
  // test shows.
  image.MakeFolder("drive_c/windows/SYSTEM");
  EXPECT_EQ(SystemDirectory(), "C:\\windows\\SYSTEM");  // the case the image has
}

// The constructor creates only system32, so a 9x version finds no other folder to prefer.
TEST(GetSystemDirectoryA, KeepsTheFolderAnImageHas) {
  TestImage image;
  image.SetUserValue("Software\\Wine", "Version", "win95");
  EXPECT_EQ(SystemDirectory(), "C:\\windows\\system32");  // no system folder: system32 stays
  EXPECT_EQ(WindowsDirectory(), "C:\\windows");
}

}  // namespace
}  // namespace platform
