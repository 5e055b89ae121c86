#include "setup/app/kit_source_folder.h"

#include <gtest/gtest.h>

#include "platform/files/testing/test_image.h"

namespace {

// A kit's top folder holding DISK1, DISK2 stands for its DISK1, on a drive
// of the image as in a host folder; any other folder stays as given.
TEST(KitSourceFolder, TheTopFolderOfDisksStandsForDiskOne) {
  platform::testing::TestImage image;
  image.WriteFile("drive_c/kits/two/Disk1/setup.kit");
  image.WriteFile("drive_c/kits/two/DISK2/B.DLL");
  image.WriteFile("drive_c/kits/one/SETUP.KIT");
  image.WriteFile("drive_c/kits/one/DISK1/SETUP.KIT");
  image.WriteFile("drive_c/kits/empty/DISK1/A.DLL");
  const std::string host = image.Root() + "/drive_c/kits/";
  struct Case {
    std::string source;
    std::string expected;
  };
  const Case cases[] = {
      {"C:\\KITS\\TWO", "C:\\KITS\\TWO\\Disk1"},
      {"C:\\KITS\\TWO\\", "C:\\KITS\\TWO\\Disk1"},
      {host + "two", host + "two/Disk1"},
      {"C:\\KITS\\TWO\\DISK1", "C:\\KITS\\TWO\\DISK1"},
      {"C:\\KITS\\ONE", "C:\\KITS\\ONE"},      // has its own kit file
      {"C:\\KITS\\EMPTY", "C:\\KITS\\EMPTY"},  // DISK1 without a kit file
      {"C:\\KITS\\NONE", "C:\\KITS\\NONE"},
      {"Q:\\", "Q:\\"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KitSourceFolder(c.source), c.expected) << c.source;
}

}  // namespace
