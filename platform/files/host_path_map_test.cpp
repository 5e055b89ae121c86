/*
 * Tests that turn Windows paths into host paths and back, and that resolve relative paths against
 * the current folder. The mapping takes no image argument and works on the current one, so a test
 * creates its TestImage first, puts files or drive links into it, and then maps. Expected host
 * paths are built with image.Path() and run through dosdevices/c: or dosdevices/unc rather than
 * drive_c, because the result keeps the drive link it went through. WindowsPathFromHost is given
 * the real folders instead and has to find the drive that leads there.
 */
#include "platform/files/host_path_map.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/files/current_directory.h"
#include "platform/files/file_errors.h"
#include "platform/files/testing/scoped_locale.h"
#include "platform/files/testing/test_image.h"
#include "platform/machine/machine_image.h"

namespace platform {
namespace {

using testing::TestImage;

TEST(MapWindowsPath, FindsNamesWithoutRegardToCase) {
  TestImage image;
  image.WriteFile("drive_c/Kits/Setup.kit");
  image.WriteFile("drive_c/Portugu\xC3\xAAs/Manual.doc");  // UTF-8 on disk
  // In the third row the byte CA is a capital Ê in the ANSI code page while the disk holds the
  // small ê as C3 AA, so it passes only when both case folding and conversion to UTF-8 happen. The
  // fourth row climbs one ".." above the root, and the surplus step is dropped.
  const struct {
    const char* path;
    const char* host;
  } cases[] = {
      {"C:\\KITS\\SETUP.KIT", "dosdevices/c:/Kits/Setup.kit"},
      {"c:/kits/setup.kit", "dosdevices/c:/Kits/Setup.kit"},
      {"C:\\PORTUGU\xCAS\\manual.DOC", "dosdevices/c:/Portugu\xC3\xAAs/Manual.doc"},
      {"C:\\Kits\\..\\..\\Kits\\.\\Setup.kit", "dosdevices/c:/Kits/Setup.kit"},
  };
  for (const auto& c : cases) {
    HostPath mapped;
    // The ASSERT leaves the whole test at the first path that does not map, so later rows are not
    // tried.
    ASSERT_EQ(MapWindowsPath(c.path, mapped), ERROR_SUCCESS) << c.path;
    EXPECT_EQ(mapped.host, image.Path(c.host)) << c.path;
    EXPECT_TRUE(mapped.exists) << c.path;
  }
}

// Names are text in the code page of the image's locale; a trail byte that is
// a backslash's belongs to its character ("ソ" is 83 5C in 932).
TEST(MapWindowsPath, NamesAreTextInTheImagesCodePage) {
  // Only the Russian row differs in case. Katakana has none, so the Japanese row turns on its 5C
  // byte: a split there would break the folder name in two.
  const struct {
    const char* locale;
    const char* onDisk;   // UTF-8
    const char* windows;  // the same folder in other case, in the code page
  } cases[] = {
      {"ja_JP.UTF-8", "ソフト", "\x83\x5c\x83\x74\x83\x67"},
      {"ru_RU.UTF-8", "Стандартные", "\xd1\xd2\xc0\xcd\xc4\xc0\xd0\xd2\xcd\xdb\xc5"},
  };
  for (const auto& c : cases) {
    // Declared before the image, so the locale is in force while the image is set up and is undone
    // only after the image is gone.
    testing::ScopedLocale locale(c.locale);
    TestImage image;
    image.WriteFile(std::string("drive_c/") + c.onDisk + "/Setup.kit");
    HostPath mapped;
    ASSERT_EQ(MapWindowsPath(std::string("C:\\") + c.windows + "\\SETUP.KIT", mapped), ERROR_SUCCESS);
    EXPECT_EQ(mapped.host, image.Path(std::string("dosdevices/c:/") + c.onDisk + "/Setup.kit")) << c.locale;
    EXPECT_TRUE(mapped.exists) << c.locale;
    // New.txt is not on disk, so the folder must still come out in its on-disk spelling with the
    // new name added as given.
    ASSERT_EQ(MapWindowsPath(std::string("C:\\") + c.windows + "\\New.txt", mapped), ERROR_SUCCESS);
    EXPECT_EQ(mapped.host, image.Path(std::string("dosdevices/c:/") + c.onDisk + "/New.txt")) << c.locale;
  }
  // The way back: the UTF-8 folder name has to become code page bytes, and the 5C inside the first
  // character must come through unchanged beside the real separator after "C:".
  testing::ScopedLocale japanese("ja_JP.UTF-8");
  TestImage image;
  std::string windows;
  std::string error;
  ASSERT_TRUE(WindowsPathFromHost(image.Path("drive_c/ソフト"), windows, error)) << error;
  EXPECT_EQ(windows, "C:\\\x83\x5c\x83\x74\x83\x67");
}

TEST(MapWindowsPath, NewNamesKeepTheirCase) {
  TestImage image;
  image.MakeFolder("drive_c/Kits");
  HostPath mapped;
  // KITS matches the existing Kits and takes its spelling. NewFile.TXT matches nothing and stays
  // as typed.
  ASSERT_EQ(MapWindowsPath("C:\\KITS\\NewFile.TXT", mapped), ERROR_SUCCESS);
  EXPECT_EQ(mapped.host, image.Path("dosdevices/c:/Kits/NewFile.TXT"));
  EXPECT_FALSE(mapped.exists);
  EXPECT_TRUE(mapped.parentExists);

  // Two levels are missing here, so parentExists is false as well, yet the call still succeeds and
  // the names are appended unchanged.
  ASSERT_EQ(MapWindowsPath("C:\\Missing\\Deeper\\File", mapped), ERROR_SUCCESS);
  EXPECT_EQ(mapped.host, image.Path("dosdevices/c:/Missing/Deeper/File"));
  EXPECT_FALSE(mapped.parentExists);
}

// The two files differ only in case, so the test needs a host file system that tells case apart.
// Otherwise the second write would replace the first file.
TEST(MapWindowsPath, PrefersTheExactNameOverAnotherCase) {
  TestImage image;
  image.WriteFile("drive_c/readme.txt", "lower");
  image.WriteFile("drive_c/README.TXT", "upper");
  HostPath mapped;
  ASSERT_EQ(MapWindowsPath("C:\\README.TXT", mapped), ERROR_SUCCESS);
  EXPECT_EQ(mapped.host, image.Path("dosdevices/c:/README.TXT"));
}

TEST(MapWindowsPath, ReachesSharesThroughUnc) {
  TestImage image;
  image.WriteFile("dosdevices/unc/server/share/Disk1/SETUP.KIT");
  HostPath mapped;
  ASSERT_EQ(MapWindowsPath("\\\\SERVER\\Share\\disk1\\setup.kit", mapped), ERROR_SUCCESS);
  EXPECT_EQ(mapped.host, image.Path("dosdevices/unc/server/share/Disk1/SETUP.KIT"));
  EXPECT_TRUE(mapped.exists);
  // The share is the root of a UNC path, so the two ".." steps cannot leave \\server\share and
  // other\x lands inside it. Neither name exists, which is no error.
  EXPECT_EQ(MapWindowsPath("\\\\server\\share\\..\\..\\other\\x", mapped), ERROR_SUCCESS);
  EXPECT_EQ(mapped.host, image.Path("dosdevices/unc/server/share/other/x"));
}

TEST(MapWindowsPath, ReportsRootsThatCannotBeReached) {
  TestImage image;
  // The target counts from dosdevices, so it names a folder beside it that this test does not
  // make. The link exists and leads nowhere, unlike Q:, which has no link at all.
  image.AddDrive('e', "../no-medium");
  // The UNC rows tell a missing server from a missing share on a server that exists. The last two
  // use a drive that works, so the characters in the name are all that can fail.
  const struct {
    const char* path;
    long error;
  } cases[] = {
      {"Q:\\file", ERROR_PATH_NOT_FOUND},       // no link
      {"E:\\file", ERROR_NOT_READY},            // link to nothing
      {"\\\\nobody\\share\\f", ERROR_BAD_NETPATH},
      {"\\\\server\\none\\f", ERROR_BAD_NET_NAME},
      {"C:\\bad|name", ERROR_INVALID_NAME},
      {"C:\\star*", ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    HostPath mapped;
    EXPECT_EQ(MapWindowsPath(c.path, mapped), c.error) << c.path;
  }
}

TEST(MapWindowsPath, FailsWithoutAnImage) {
  // Cleared explicitly, so the outcome does not depend on an image that an earlier test left
  // current.
  MachineImage::SetCurrent(std::nullopt);
  HostPath mapped;
  EXPECT_EQ(MapWindowsPath("C:\\x", mapped), ERROR_PATH_NOT_FOUND);
}

TEST(CurrentDirectory, ResolvesRelativePaths) {
  TestImage image;
  image.WriteFile("dosdevices/unc/server/share/Disk2/data.dic");
  EXPECT_EQ(CurrentDirectory(), "C:\\");
  // The current folder keeps the typed "disk2", while the host path mapped below shows the on-disk
  // "Disk2".
  ASSERT_TRUE(SetCurrentDirectoryA("\\\\server\\share\\disk2"));
  EXPECT_EQ(CurrentDirectory(), "\\\\server\\share\\disk2");
  HostPath mapped;
  ASSERT_EQ(MapWindowsPath("DATA.DIC", mapped), ERROR_SUCCESS);
  EXPECT_TRUE(mapped.exists);
  EXPECT_EQ(mapped.host, image.Path("dosdevices/unc/server/share/Disk2/data.dic"));

  char buffer[64];
  // The path has 20 characters. With enough room the call returns that length without the zero.
  // With a size of 20 the zero does not fit, and it returns the 21 bytes needed.
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 20u);
  EXPECT_STREQ(buffer, "\\\\server\\share\\disk2");
  EXPECT_EQ(GetCurrentDirectoryA(20, buffer), 21u);  // no room for the zero
}

TEST(CurrentDirectory, RefusesWhatIsNoFolder) {
  TestImage image;
  image.WriteFile("drive_c/file.txt");
  EXPECT_FALSE(SetCurrentDirectoryA("C:\\nothing"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(SetCurrentDirectoryA("C:\\file.txt"));
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
  // Both refused calls must leave the current folder where it was.
  EXPECT_EQ(CurrentDirectory(), "C:\\");
}

TEST(WindowsPathFromHost, ShowsHostPathsThroughTheirDrive) {
  TestImage image;
  image.MakeFolder("drive_c/Kits/Portugu\xC3\xAAs");
  image.MakeFolder("cd/disk1");
  image.AddDrive('d', "../cd");
  // The image's folders also lie below /, which z: covers, so these rows need the longest matching
  // link target to win. They also cover a trailing slash, a drive's own root, which keeps its
  // backslash, and "." and ".." steps that must be resolved before drives are compared.
  const struct {
    std::string host;
    const char* windows;
  } cases[] = {
      {image.Path("drive_c/Kits"), "C:\\Kits"},
      {image.Path("drive_c/Kits/Portugu\xC3\xAAs/"), "C:\\Kits\\Portugu\xEAs"},
      {image.Path("drive_c"), "C:\\"},
      {image.Path("cd/disk1"), "D:\\disk1"},
      {image.Path("drive_c/../cd/./disk1"), "D:\\disk1"},
      {"/usr/share", "Z:\\usr\\share"},
  };
  for (const auto& c : cases) {
    std::string windows;
    std::string error;
    ASSERT_TRUE(WindowsPathFromHost(c.host, windows, error)) << c.host << ": " << error;
    EXPECT_EQ(windows, c.windows) << c.host;
  }
}

TEST(WindowsPathFromHost, NamesTheFolderNoDriveReaches) {
  TestImage image;
  // As long as z: links to /, each absolute host path has a drive, so the failure shows only once
  // that link is gone.
  ASSERT_EQ(::unlink(image.Path("dosdevices/z:").c_str()), 0);
  std::string windows;
  std::string error;
  EXPECT_FALSE(WindowsPathFromHost("/usr/share", windows, error));
  EXPECT_NE(error.find("/usr/share"), std::string::npos) << error;
  EXPECT_NE(error.find("no drive"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
