/*
 * Checks the descriptor copies against real files, a pipe and /proc, comparing the returned count
 * and, where the copy succeeds, the bytes that arrive. The inputs are chosen to reach different
 * routes in the copy code: the kernel's own copy, the read and write loop that takes over from it,
 * the whole read of a small file and the expansion of a compressed one. The tests open and close
 * the descriptors themselves, since the copy calls do neither.
 */
#include "platform/lz/lz_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/host/memory_stream.h"
#include "platform/files/testing/scratch_folder.h"
#include "platform/lz/szdd_compressor.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Bytes that no short or shifted copy reproduces.
std::string Pattern(std::size_t size) {
  std::string data(size, '\0');
  // Without i / 251 the bytes would repeat every 256. With it, byte 0 is 0 and byte 256 is 1,
  // because 256 * 131 leaves nothing in the low eight bits.
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return data;
}

class CopyPlainFdTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }
  void Write(const std::string& name, const std::string& data) const { folder_.Write(name, data); }
  std::string Read(const std::string& name) const { return platform::testing::ScratchFolder::Read(Path(name)); }
  platform::testing::ScratchFolder folder_;
};

TEST_F(CopyPlainFdTest, CopiesRegularFilesFromTheSourcePositionToTheDestinationPosition) {
  struct Case {
    std::size_t size;
    off_t sourceStart;
    std::string destPrefix;
  };
  // 700000 bytes fill more than two 256 KiB buffer blocks, and a start at 12345 leaves 687655 of
  // them to copy.
  const Case cases[] = {{0, 0, ""}, {1, 0, ""}, {700000, 0, ""}, {700000, 12345, ""}, {5000, 0, "head"}};
  for (const Case& c : cases) {
    const std::string data = Pattern(c.size);
    Write("in", data);
    Write("out", c.destPrefix);
    const int in = ::open(Path("in").c_str(), O_RDONLY);
    // Opened without O_TRUNC, so the prefix written above survives.
    const int out = ::open(Path("out").c_str(), O_WRONLY);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    ASSERT_EQ(::lseek(in, c.sourceStart, SEEK_SET), c.sourceStart);
    ASSERT_EQ(::lseek(out, 0, SEEK_END), static_cast<off_t>(c.destPrefix.size()));
    const std::string expected = data.substr(std::min<std::size_t>(data.size(), c.sourceStart));
    EXPECT_EQ(CopyPlainFd(in, out), static_cast<long>(expected.size())) << c.size;
    ::close(in);
    ::close(out);
    EXPECT_EQ(Read("out"), c.destPrefix + expected) << c.size << " from " << c.sourceStart;
  }
}

// Descriptors that the kernel's file-to-file copy refuses or misreads must
// still be copied whole.
TEST_F(CopyPlainFdTest, CopiesWhatTheKernelCopyDoesNotServe) {
  const std::string data = Pattern(300000);
  Write("in", data);

  Write("appended", "head");
  int in = ::open(Path("in").c_str(), O_RDONLY);
  // copy_file_range refuses an O_APPEND destination, so the buffered loop has to carry the whole
  // copy.
  int out = ::open(Path("appended").c_str(), O_WRONLY | O_APPEND);
  EXPECT_EQ(CopyPlainFd(in, out), static_cast<long>(data.size()));
  ::close(in);
  ::close(out);
  EXPECT_EQ(Read("appended"), "head" + data);

  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  // Nothing reads the pipe until the write has returned, so more than its buffer holds would block
  // the test. Closing the write end afterwards lets the copy see the end of the data.
  const std::string small = data.substr(0, 4000);  // fits the pipe's buffer
  ASSERT_EQ(::write(pipeEnds[1], small.data(), small.size()), static_cast<ssize_t>(small.size()));
  ::close(pipeEnds[1]);
  out = ::open(Path("from-pipe").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_EQ(CopyPlainFd(pipeEnds[0], out), static_cast<long>(small.size()));
  ::close(pipeEnds[0]);
  ::close(out);
  EXPECT_EQ(Read("from-pipe"), small);

  // /proc files report no size but have content.
  in = ::open("/proc/self/cmdline", O_RDONLY);
  ASSERT_GE(in, 0);
  out = ::open(Path("from-proc").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The length depends on how the test was started, so only a non-empty copy can be expected.
  EXPECT_GT(CopyPlainFd(in, out), 0);
  ::close(in);
  ::close(out);
  EXPECT_FALSE(Read("from-proc").empty());
}

TEST_F(CopyPlainFdTest, ReportsAnUnwritableDestination) {
  Write("in", Pattern(1000));
  const int in = ::open(Path("in").c_str(), O_RDONLY);
  // A read-only descriptor makes both the kernel copy and the buffered write fail.
  const int out = ::open(Path("in").c_str(), O_RDONLY);
  EXPECT_LT(CopyPlainFd(in, out), 0);
  ::close(in);
  ::close(out);
}

// The size fstat told is what the copy trusts to stop early; a source that
// has since grown or shrunk, on either side of the size a small file is read
// whole at, is still copied to its real end, and a compressed one expanded.
TEST_F(CopyPlainFdTest, CopiesARegularFileToItsRealEndWhateverSizeItWasGiven) {
  struct Case {
    std::size_t size;
    std::uint64_t toldLength;
    bool compressed;
  };
  // Told 100 for 4096 bytes, the copy reads 101, notices the mismatch and fetches the other 3995
  // through the buffer. 32768 is the largest length read whole, so 32769 bytes told as 32768 have
  // all arrived after that first read. A told length of 0 skips the small-file route.
  const Case cases[] = {{1, 1, false},          {4096, 4096, false},      {4096, 100, false},
                        {4096, 9000, false},    {32768, 32768, false},    {32769, 32768, false},
                        {40000, 32768, false},  {200000, 200000, false},  {200000, 4096, false},
                        {5000, 0, false},       {4096, 0, true},          {4096, 4096, true}};
  for (const Case& c : cases) {
    const std::string data = Pattern(c.size);
    std::string stored = data;
    if (c.compressed) {
      MemorySource source(data);
      MemorySink sink;
      ASSERT_GT(CompressSzdd(source, static_cast<std::uint32_t>(data.size()), 'X', sink), 0);
      stored = sink.Bytes();
    }
    Write("in", stored);
    Write("out", "");
    const int in = ::open(Path("in").c_str(), O_RDONLY);
    const int out = ::open(Path("out").c_str(), O_WRONLY);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    // The stored size of a compressed case is known only here, so a told length other than 0 in
    // the table stands for it.
    const std::uint64_t told = c.compressed && c.toldLength != 0 ? stored.size() : c.toldLength;
    EXPECT_EQ(CopyExpandingRegularFd(in, told, out), static_cast<long>(data.size())) << c.size << " told " << told;
    ::close(in);
    ::close(out);
    EXPECT_EQ(Read("out"), data) << c.size << " told " << told;
  }
}

}  // namespace
}  // namespace platform
