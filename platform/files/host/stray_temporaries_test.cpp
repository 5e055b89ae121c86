#include "platform/files/host/stray_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/host/fd_stream.h"
#include "platform/files/host/replace_file.h"
#include "platform/files/testing/scratch_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename());
  return names;
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(StrayTemporaries, TheNameFormIsExactlyTheWritersOwn) {
  const struct {
    const char* name;
    bool temporary;
  } rows[] = {
      {"~LX1234-0.TMP", true},   {"~LX1-17.TMP", true},       {"~LX-1.TMP", false},     {"~LX12-.TMP", false},
      {"~LX12-3.TMP.bak", false}, {"~LX12-3.tmp", false},     {"~lx12-3.TMP", false},   {"X~LX12-3.TMP", false},
      {"~LX1a-3.TMP", false},     {"~LX12_3.TMP", false},     {"~LX12-3", false},       {"~LX12-3TMP", false},
  };
  for (const auto& row : rows) EXPECT_EQ(IsReplaceTemporaryName(row.name), row.temporary) << row.name;
}

// Only a regular file of the temporaries' name whose writer has gone is
// removed: never a file of another name, a link (nor what it leads to), a
// folder, a named pipe (opening it must not block), or the temporary of a
// writer still at work.
TEST(StrayTemporaries, RemovesOnlyLeftoversOfWritersThatHaveGone) {
  ScratchFolder scratch;
  const fs::path folder = scratch.path() / "Proof";
  fs::create_directories(folder);
  const fs::path outside = scratch.path() / "outside.txt";
  Write(outside, "keep me");
  Write(folder / "~LX4242-0.TMP", "half a dictio");
  Write(folder / "~LX4242-1.TMP", "");
  Write(folder / "~LX4242-0.TMP.bak", "the user's");
  Write(folder / "NOTES.TMP", "the user's");
  Write(folder / "ESSPELL.LEX", "installed");
  fs::create_symlink(outside, folder / "~LX1-1.TMP");
  fs::create_directory(folder / "~LX2-2.TMP");
  ASSERT_EQ(::mkfifo((folder / "~LX3-3.TMP").c_str(), 0600), 0);
  Write(folder / "~LX5-5.TMP", "being written");
  const int writer = ::open((folder / "~LX5-5.TMP").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  EXPECT_EQ(RemoveStrayTemporaries(folder.string()), 2);
  EXPECT_EQ(Names(folder), (std::set<std::string>{"~LX4242-0.TMP.bak", "NOTES.TMP", "ESSPELL.LEX", "~LX1-1.TMP",
                                                   "~LX2-2.TMP", "~LX3-3.TMP", "~LX5-5.TMP"}));
  EXPECT_TRUE(fs::exists(outside));
  ::close(writer);  // the writer has gone: its temporary is a leftover now
  EXPECT_EQ(RemoveStrayTemporaries(folder.string()), 1);
  EXPECT_FALSE(fs::exists(folder / "~LX5-5.TMP"));
  EXPECT_EQ(RemoveStrayTemporaries((scratch.path() / "missing").string()), 0);
}

// A writer at work holds its temporary's lock: a clean-up while it writes
// leaves it be, and the file comes out whole.
TEST(StrayTemporaries, ACleanUpWhileAFileIsReplacedLeavesItsTemporary) {
  ScratchFolder scratch;
  const std::string path = (scratch.path() / "ESSPELL.LEX").string();
  Write(path, "old");
  int removedMeanwhile = -1;
  ASSERT_TRUE(ReplaceFile(path, [&](int fd) {
    removedMeanwhile = RemoveStrayTemporaries(scratch.path().string());
    return WriteAll(fd, "new contents");
  }));
  EXPECT_EQ(removedMeanwhile, 0);
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "new contents");
  EXPECT_EQ(Names(scratch.path()), (std::set<std::string>{"ESSPELL.LEX"}));
}

}  // namespace
}  // namespace platform
