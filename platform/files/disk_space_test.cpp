/*
 * Checks the disk space calls against the host's own statvfs figures, through a share that is the
 * current folder, on drives that fail, and on an 8 GB tmpfs whose byte counts do not fit in 32
 * bits. The tests that query a drive build a TestImage first, since their paths only have meaning
 * inside an image.
 */
#include "platform/files/disk_space.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <filesystem>

#include "platform/files/current_directory.h"
#include "platform/files/file_errors.h"
#include "platform/files/testing/scoped_tmpfs.h"
#include "platform/files/testing/test_image.h"

namespace platform {
namespace {

using testing::TestImage;

TEST(GetDiskFreeSpaceA, AgreesWithTheHostFileSystem) {
  TestImage image;
  struct statvfs host {};
  ASSERT_EQ(::statvfs(image.Path("drive_c").c_str(), &host), 0);
  std::uint64_t free = 0;
  std::uint64_t total = 0;
  std::uint64_t allFree = 0;
  ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", &free, &total, &allFree));
  // The total does not move when others write, so it is compared exactly.
  EXPECT_EQ(total, std::uint64_t{host.f_blocks} * host.f_frsize);
  // Others write to this disk too: allow some slack for the free figures.
  const std::uint64_t slack = 64ull << 20;
  EXPECT_NEAR(static_cast<double>(free), static_cast<double>(std::uint64_t{host.f_bavail} * host.f_frsize),
              static_cast<double>(slack));
  // f_bfree includes blocks reserved for privileged users and f_bavail does not, so the space free
  // in all is the upper bound.
  EXPECT_GE(allFree + slack, free);

  std::uint32_t sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
  ASSERT_TRUE(GetDiskFreeSpaceA("C:\\", &sectors, &bytes, &freeClusters, &totalClusters));
  EXPECT_EQ(bytes, 512u);
  // Holds when the fragment size is a multiple of 512, since nothing is then lost in the split
  // into sectors.
  EXPECT_EQ(std::uint64_t{sectors} * bytes, host.f_frsize);
  EXPECT_TRUE(GetDiskFreeSpaceA(nullptr, &sectors, &bytes, &freeClusters, &totalClusters));
  EXPECT_TRUE(GetDiskFreeSpaceA("\\\\server\\share\\", &sectors, &bytes, &freeClusters, &totalClusters));
}

TEST(GetDiskFreeSpaceA, MeasuresAShareThroughTheCurrentFolder) {
  TestImage image;
  image.MakeFolder("dosdevices/unc/server/share/PROOF");
  // The upper-case path with its trailing separator must still find the lower-case host folder
  // made above.
  ASSERT_TRUE(SetCurrentDirectoryA("\\\\SERVER\\SHARE\\PROOF\\"));
  std::uint32_t sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
  ASSERT_TRUE(GetDiskFreeSpaceA(nullptr, &sectors, &bytes, &freeClusters, &totalClusters));
  EXPECT_GT(totalClusters, 0u);
  EXPECT_GT(GetDiskFreeBytes(nullptr), 0u);
}

TEST(GetDiskFreeSpaceA, FailsForDrivesThatCannotBeAsked) {
  TestImage image;
  // The target of d: is not created by this test, so the drive has a link but nothing to measure,
  // while q: has no link. The two give different errors.
  image.AddDrive('d', "../no-medium");
  std::uint32_t sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
  EXPECT_FALSE(GetDiskFreeSpaceA("Q:\\", &sectors, &bytes, &freeClusters, &totalClusters));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(GetDiskFreeSpaceA("D:\\", &sectors, &bytes, &freeClusters, &totalClusters));
  EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
  EXPECT_EQ(GetDiskFreeBytes("Q:\\x"), 0u);
}

// A disk larger than 4 GB: the counts a 32-bit product would wrap.
class LargeDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the 8 GB figures are checked only on a
    // real mount.
    if (!disk_.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    image_.AddDrive('e', "../big");
  }
  TestImage image_;
  // Must follow image_, whose path it uses. Members are destroyed in reverse order, so the tmpfs
  // goes before the image that contains its mount point.
  testing::ScopedTmpfs disk_{image_.Path("big"), "8g"};
};

TEST_F(LargeDisk, ReportsSixtyFourBitByteCounts) {
  std::uint64_t free = 0;
  std::uint64_t total = 0;
  ASSERT_TRUE(GetDiskFreeSpaceExA("E:\\", &free, &total, nullptr));
  EXPECT_EQ(total, 8ull << 30);
  EXPECT_GT(free, 4ull << 30);
  // Only the root of the path is measured, so the file need not exist.
  EXPECT_EQ(GetDiskFreeBytes("E:\\some\\file"), free);

  std::uint32_t sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
  ASSERT_TRUE(GetDiskFreeSpaceA("E:\\", &sectors, &bytes, &freeClusters, &totalClusters));
  EXPECT_EQ(std::uint64_t{sectors} * bytes * totalClusters, 8ull << 30);  // NT: not clamped
  // More than 4 GiB is free, so the 32-bit byte count must saturate.
  EXPECT_EQ(ClusterBytesClamped(sectors, bytes, freeClusters), 0xFFFFFFFFu);
}

TEST_F(LargeDisk, Windows95NeverShowsMoreThanTwoGigabytes) {
  image_.SetUserValue("Software\\Wine", "Version", "win95");
  std::uint32_t sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
  ASSERT_TRUE(GetDiskFreeSpaceA("E:\\", &sectors, &bytes, &freeClusters, &totalClusters));
  const std::uint64_t cluster = std::uint64_t{sectors} * bytes;
  EXPECT_LE(cluster * totalClusters, 0x7FFFFFFFu);
  // The size shown lies within one cluster of the limit: 524287 clusters of 4096 bytes make
  // 2147479552, just above 2147483647 - 4096 = 2147479551.
  EXPECT_GT(cluster * totalClusters, 0x7FFFFFFFu - cluster);
  // Free and total both exceed the limit and are cut to the same count.
  EXPECT_EQ(freeClusters, totalClusters);
}

// The 4096-byte rows lie on both sides of the limit: 1048575 clusters still fit, one more
// saturates. Zero factors must give 0 without a division by zero, and the row with two maximal
// factors has a cluster size beyond 32 bits.
TEST(ClusterBytesClamped, SaturatesInsteadOfWrapping) {
  const struct {
    std::uint32_t sectors, bytes, clusters, expected;
  } cases[] = {
      {8, 512, 1000, 4096000u},
      {8, 512, 1048576, 0xFFFFFFFFu},  // exactly 4 GiB wraps to 0 in 32 bits
      {8, 512, 1048575, 4294963200u},
      {0, 512, 5, 0},
      {0xFFFFFFFFu, 0xFFFFFFFFu, 1, 0xFFFFFFFFu},
      {1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClusterBytesClamped(c.sectors, c.bytes, c.clusters), c.expected)
        << c.sectors << " x " << c.bytes << " x " << c.clusters;
  }
}

}  // namespace
}  // namespace platform
