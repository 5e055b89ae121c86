/*
 * Runs the host file calls on real files in a scratch folder, and the compressed-name rule on
 * plain strings. The fixture turns short names into paths inside that folder, so a test can write
 * an input, call ExpandFile or CompressFile and read the result back. Return values and file
 * contents are both checked, including that a refused call leaves its input intact.
 */
#include "platform/lz/host_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/testing/scratch_folder.h"
#include "platform/lz/lz_error.h"
#include "platform/lz/sample_data_test_util.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(CompressedFileNameTest, ReplacesOrAppendsTheLastExtensionCharacter) {
  // In C:\DIR.X\FILE the only dot is in a folder name, so FILE still counts as having no
  // extension.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"README.TXT", "README.TX_"}, {"A.B", "A.B_"},           {"A.BC", "A.BC_"},
      {"SETUP", "SETUP._"},         {"C:\\KIT\\X.DLL", "C:\\KIT\\X.DL_"},
      {"C:\\DIR.X\\FILE", "C:\\DIR.X\\FILE._"}, {"/tmp/a.lex", "/tmp/a.le_"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(CompressedFileName(name), expected) << name;
}

class HostFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }
  void Write(const std::string& name, const std::string& data) const { folder_.Write(name, data); }
  std::string Read(const std::string& name) const { return platform::testing::ScratchFolder::Read(Path(name)); }
  platform::testing::ScratchFolder folder_;
};

TEST_F(HostFileTest, CompressesAndExpandsFiles) {
  std::string data = testing::MakeSample(testing::Sample::kText, 100000);
  Write("words.lex", data);
  long compressed = CompressFile(Path("words.lex"), Path("words.le_"));
  ASSERT_GT(compressed, 0);
  EXPECT_EQ(static_cast<long>(Read("words.le_").size()), compressed);
  // Byte 9 follows the eight signature bytes and the mode byte.
  EXPECT_EQ(Read("words.le_")[9], 'x');  // the replaced last character
  EXPECT_EQ(ExpandFile(Path("words.le_"), Path("words.out")), 100000);
  EXPECT_TRUE(Read("words.out") == data);
  // Expanding a plain file copies it.
  EXPECT_EQ(ExpandFile(Path("words.lex"), Path("copy.lex")), 100000);
  EXPECT_TRUE(Read("copy.lex") == data);
}

TEST_F(HostFileTest, ReportsUnopenableFiles) {
  Write("in.txt", "abc");
  EXPECT_EQ(ExpandFile(Path("missing"), Path("out")), LZERROR_BADINHANDLE);
  EXPECT_EQ(CompressFile(Path("missing"), Path("out")), LZERROR_BADINHANDLE);
  // The input opens here, so the error can only come from creating the output.
  EXPECT_EQ(ExpandFile(Path("in.txt"), Path("no/such/folder/out")), LZERROR_BADOUTHANDLE);
  EXPECT_EQ(CompressFile(Path("in.txt"), Path("no/such/folder/out")), LZERROR_BADOUTHANDLE);
  // A folder can be opened for reading, so the failure shows only once the copy reads from it.
  EXPECT_EQ(ExpandFile(folder_.path().string(), Path("out")), LZERROR_READ);  // a folder reads as nothing
  // Writing a file onto itself would empty it first.
  EXPECT_EQ(ExpandFile(Path("in.txt"), Path("in.txt")), LZERROR_BADOUTHANDLE);
  // The ./ makes the two path strings differ, so comparing text would miss the match.
  EXPECT_EQ(CompressFile(Path("in.txt"), Path("./in.txt")), LZERROR_BADOUTHANDLE);
  EXPECT_EQ(Read("in.txt"), "abc");
}

}  // namespace
}  // namespace platform
