/*
 * Exercises the buffered File class through its life: opening in each mode, reading, writing,
 * seeking, closing, aborting and moving. Most tests write through File and then read the image
 * directly, which separates bytes that reached the disk from bytes still held in the buffer.
 */
#include "platform/files/file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/file_errors.h"
#include "platform/files/testing/test_image.h"

namespace platform {
namespace {

using testing::TestImage;

// Stops at the first read of 0 bytes. The ten bytes of "hello, kit" arrive as 7, then 3, then 0.
std::string ReadAll(File& file) {
  std::string text;
  char buffer[7];  // small, so reads cross the end of the data
  while (const std::uint32_t got = file.Read(buffer, sizeof buffer)) text.append(buffer, got);
  return text;
}

TEST(File, WritesAndReadsBack) {
  TestImage image;
  image.MakeFolder("drive_c/Kits");
  File file;
  ASSERT_TRUE(file.Open("C:\\KITS\\New.kit", FileMode::CreateAlways));
  ASSERT_TRUE(file.Write("hello, ", 7));
  ASSERT_TRUE(file.Write("kit", 3));
  EXPECT_EQ(file.GetLength(), 10u);  // buffered bytes count
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(image.ReadFile("drive_c/Kits/New.kit"), "hello, kit");

  // The same object is opened again after Close, this time through a path in another letter case.
  ASSERT_TRUE(file.Open("c:\\kits\\NEW.KIT", FileMode::Read));
  EXPECT_EQ(ReadAll(file), "hello, kit");
  // Three back from the end of ten bytes is position 7, where "kit" starts; the file had already
  // been read to its end.
  EXPECT_TRUE(file.Seek(-3, SeekOrigin::End));
  char tail[3];
  EXPECT_EQ(file.Read(tail, 3), 3u);
  EXPECT_EQ(std::string(tail, 3), "kit");
}

TEST(File, OpenModesFailAsWindowsDoes) {
  TestImage image;
  image.WriteFile("drive_c/there.txt", "data");
  image.MakeFolder("drive_c/folder");
  const struct {
    const char* path;
    FileMode mode;
    long error;
  } cases[] = {
      {"C:\\missing.txt", FileMode::Read, ERROR_FILE_NOT_FOUND},
      {"C:\\missing.txt", FileMode::ReadWrite, ERROR_FILE_NOT_FOUND},
      {"C:\\missing.txt", FileMode::Truncate, ERROR_FILE_NOT_FOUND},
      {"C:\\no\\such\\dir.txt", FileMode::Read, ERROR_PATH_NOT_FOUND},
      {"C:\\no\\file.txt", FileMode::CreateAlways, ERROR_PATH_NOT_FOUND},
      {"C:\\THERE.TXT", FileMode::CreateNew, ERROR_FILE_EXISTS},
      {"C:\\folder", FileMode::Read, ERROR_ACCESS_DENIED},
      {"Q:\\x.txt", FileMode::CreateAlways, ERROR_PATH_NOT_FOUND},
      {"C:\\bad?.txt", FileMode::CreateAlways, ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    // A new File for each row keeps an error from one case out of the next.
    File file;
    EXPECT_FALSE(file.Open(c.path, c.mode)) << c.path;
    EXPECT_EQ(file.Error(), c.error) << c.path;
    // The error must be available both from the object and as the thread's last error.
    EXPECT_EQ(GetLastError(), c.error) << c.path;
    EXPECT_FALSE(file.IsOpen());
  }
  EXPECT_EQ(image.ReadFile("drive_c/there.txt"), "data");  // CreateNew left it alone
}

TEST(File, TruncateAndCreateEmptyAnExistingFile) {
  TestImage image;
  for (FileMode mode : {FileMode::Truncate, FileMode::CreateAlways}) {
    // Written again for each mode, so both start from a file with contents to lose.
    image.WriteFile("drive_c/old.txt", "old contents");
    File file;
    ASSERT_TRUE(file.Open("C:\\old.txt", mode));
    EXPECT_EQ(file.GetLength(), 0u);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(image.ReadFile("drive_c/old.txt"), "");
  }
}

TEST(File, ReadWriteSwitchesDirectionSafely) {
  TestImage image;
  image.WriteFile("drive_c/rw.bin", "0123456789");
  File file;
  ASSERT_TRUE(file.Open("C:\\rw.bin", FileMode::ReadWrite));
  char head[4];
  ASSERT_EQ(file.Read(head, 4), 4u);
  // The write must follow the four bytes the caller has consumed, even if the buffer read further
  // ahead.
  ASSERT_TRUE(file.Write("ab", 2));  // lands at position 4
  char next[2];
  // Reading resumes at position 6, after the two written bytes, and so gives 67 and not 45.
  ASSERT_EQ(file.Read(next, 2), 2u);
  EXPECT_EQ(std::string(next, 2), "67");
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(image.ReadFile("drive_c/rw.bin"), "0123ab6789");
}

TEST(File, ReportsMisuse) {
  TestImage image;
  image.WriteFile("drive_c/ro.txt", "x");
  File file;
  // Nothing is open yet, so the call fails with an error even though zero bytes are asked for.
  EXPECT_EQ(file.Read(nullptr, 0), 0u);
  EXPECT_EQ(file.Error(), ERROR_INVALID_HANDLE);
  ASSERT_TRUE(file.Open("C:\\ro.txt", FileMode::Read));
  EXPECT_FALSE(file.Write("y", 1));
  EXPECT_EQ(file.Error(), ERROR_ACCESS_DENIED);
  // Two before the beginning would be a negative position.
  EXPECT_FALSE(file.Seek(-2, SeekOrigin::Begin));
  EXPECT_TRUE(file.Close());
  EXPECT_TRUE(file.Close());  // closing twice is harmless
}

TEST(File, AbortDropsBufferedBytes) {
  TestImage image;
  File file;
  ASSERT_TRUE(file.Open("C:\\abandoned.txt", FileMode::CreateAlways));
  ASSERT_TRUE(file.Write("never", 5));
  // The five bytes are still buffered. The file itself was created by Open, so it remains, but
  // empty.
  file.Abort();
  EXPECT_TRUE(image.Exists("drive_c/abandoned.txt"));
  EXPECT_EQ(image.ReadFile("drive_c/abandoned.txt"), "");
}

TEST(File, MovesOwnership) {
  TestImage image;
  File first;
  ASSERT_TRUE(first.Open("C:\\moved.txt", FileMode::CreateAlways));
  File second = std::move(first);
  // The moved-from object must give up the file, leaving second as the one that writes and closes
  // it.
  EXPECT_FALSE(first.IsOpen());
  ASSERT_TRUE(second.Write("m", 1));
  ASSERT_TRUE(second.Close());
  EXPECT_EQ(image.ReadFile("drive_c/moved.txt"), "m");
}

}  // namespace
}  // namespace platform
