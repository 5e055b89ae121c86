#include "platform/files/host/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/host/fd_stream.h"
#include "platform/files/testing/kill_mid_write.h"
#include "platform/files/testing/scratch_folder.h"

namespace platform {
namespace {

using testing::ScratchFolder;

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.insert(item.path().filename());
  return names;
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

std::function<bool(int)> Writes(const std::string& text) {
  return [text](int fd) { return WriteAll(fd, text); };
}

TEST(ReplaceFile, MakesAndReplacesFilesAndLeavesNothingBeside) {
  const ScratchFolder scratch;
  const std::string path = (scratch.path() / "hive.reg").string();
  ASSERT_TRUE(ReplaceFile(path, Writes("first")));
  EXPECT_EQ(ScratchFolder::Read(path), "first");
  ASSERT_TRUE(ReplaceFile(path, Writes("second, longer")));
  EXPECT_EQ(ScratchFolder::Read(path), "second, longer");
  EXPECT_EQ(Names(scratch.path()), std::set<std::string>{"hive.reg"});
}

// A writer that fails after writing some bytes, or a folder that cannot take
// the temporary, leaves the file as it was and no temporary behind.
TEST(ReplaceFile, AFailureKeepsTheOldFile) {
  const ScratchFolder scratch;
  const std::string path = scratch.Write("kit", "old").string();
  std::string error;
  EXPECT_FALSE(ReplaceFile(path, [](int fd) { return WriteAll(fd, "half") && false; }, {}, &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(ScratchFolder::Read(path), "old");
  EXPECT_EQ(Names(scratch.path()), std::set<std::string>{"kit"});
  EXPECT_FALSE(ReplaceFile((scratch.path() / "missing" / "kit").string(), Writes("new"), {}, &error));
  EXPECT_NE(error.find("temporary"), std::string::npos) << error;
}

TEST(ReplaceFile, KeepsTheReplacedFilesModeWhenAsked) {
  const ScratchFolder scratch;
  const std::string path = scratch.Write("system.reg", "old").string();
  ::chmod(path.c_str(), 0640);
  ReplaceOptions options;
  options.keepMode = true;
  options.durability = Durability::kSynced;
  ASSERT_TRUE(ReplaceFile(path, Writes("new"), options));
  EXPECT_EQ(ModeOf(path), 0640u);
  const std::string fresh = (scratch.path() / "user.reg").string();
  const mode_t previous = ::umask(077);
  ASSERT_TRUE(ReplaceFile(fresh, Writes("new"), options));
  ::umask(previous);
  EXPECT_EQ(ModeOf(fresh), 0644u) << "a new file gets the mode asked for, whatever the umask";
}

// Killed half-way through its writing, a writer leaves the old file whole
// and no temporary file, named or not.
TEST(ReplaceFile, AWriterKilledMidWriteLeavesTheOldFile) {
  const ScratchFolder scratch;
  const std::string path = scratch.Write("big", "old contents").string();
  const std::string contents(1 << 20, 'n');
  EXPECT_TRUE(testing::KilledMidWrite([&] { ReplaceFile(path, Writes(contents)); }, 64 * 1024));
  EXPECT_EQ(ScratchFolder::Read(path), "old contents");
  EXPECT_EQ(Names(scratch.path()), std::set<std::string>{"big"});
  EXPECT_FALSE(testing::KilledMidWrite([&] { ReplaceFile(path, Writes(contents)); }, 2 << 20));
  EXPECT_EQ(ScratchFolder::Read(path), contents);
}

// In a folder given by its descriptor, every step works on that folder: a
// link put in place of the folder's path since it was opened leads the new
// file nowhere else, a file there is replaced (a link under the file's own
// name becomes the new file), a killed writer leaves the old file, and a
// name that is no plain name is refused.
TEST(ReplaceFileAt, WorksInTheFolderItWasGiven) {
  const ScratchFolder scratch;
  std::filesystem::create_directory(scratch.path() / "held");
  std::filesystem::create_directory(scratch.path() / "elsewhere");
  const int folder = ::open((scratch.path() / "held").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  std::filesystem::rename(scratch.path() / "held", scratch.path() / "moved");
  std::filesystem::create_directory_symlink(scratch.path() / "elsewhere", scratch.path() / "held");
  ASSERT_TRUE(ReplaceFileAt(folder, "A.LEX", Writes("first")));
  ASSERT_TRUE(ReplaceFileAt(folder, "A.LEX", Writes("second")));
  scratch.Write("elsewhere/target", "kept");
  std::filesystem::create_symlink(scratch.path() / "elsewhere" / "target", scratch.path() / "moved" / "B.LEX");
  ASSERT_TRUE(ReplaceFileAt(folder, "B.LEX", Writes("b")));
  EXPECT_EQ(ScratchFolder::Read((scratch.path() / "moved" / "A.LEX").string()), "second");
  EXPECT_EQ(ScratchFolder::Read((scratch.path() / "moved" / "B.LEX").string()), "b");
  EXPECT_FALSE(std::filesystem::is_symlink(scratch.path() / "moved" / "B.LEX"));
  EXPECT_EQ(Names(scratch.path() / "elsewhere"), std::set<std::string>{"target"});
  EXPECT_EQ(ScratchFolder::Read((scratch.path() / "elsewhere" / "target").string()), "kept");
  const std::string contents(1 << 20, 'n');
  EXPECT_TRUE(testing::KilledMidWrite([&] { ReplaceFileAt(folder, "A.LEX", Writes(contents)); }, 64 * 1024));
  EXPECT_EQ(ScratchFolder::Read((scratch.path() / "moved" / "A.LEX").string()), "second");
  EXPECT_EQ(Names(scratch.path() / "moved"), (std::set<std::string>{"A.LEX", "B.LEX"}));
  std::string error;
  EXPECT_FALSE(ReplaceFileAt(folder, "../escape", Writes("x"), {}, &error));
  EXPECT_FALSE(ReplaceFileAt(folder, "", Writes("x")));
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "escape"));
  EXPECT_NE(error.find("not a file name"), std::string::npos) << error;
  ::close(folder);
}

}  // namespace
}  // namespace platform
