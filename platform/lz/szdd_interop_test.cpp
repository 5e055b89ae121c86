// Checks the coders against independent implementations of the format: the
// mscompress / msexpand tools and libmspack's SZDD decompressor.
#include <gtest/gtest.h>
#include <mspack.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/lz/host_file.h"
#include "platform/lz/sample_data_test_util.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::MakeSample;
using testing::Sample;

// Gives each test a new directory of its own, so files left by another test or a parallel run
// cannot be taken for this one's output.
class SzddInteropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array, and
    // dir_ can be set only after the call.
    char pattern[] = "/tmp/lz-interop-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The temporary stream is closed at the end of the statement, so the data are on file before an
  // outside tool opens it.
  static void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
  }
  // Reads byte for byte, without text conversion. A file that cannot be opened gives an empty
  // string.
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The shell looks the tool up in PATH, and exit status 0 means it was found. The redirections
  // keep its answer out of the test log.
  static bool HaveTool(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
  }

  fs::path dir_;
};

struct Input {
  const char* name;
  Sample kind;
  std::size_t size;
};

// The sizes 4095, 4096 and 4097 lie on both sides of the 4096-byte ring, and the zeros form a run
// far longer than the 18-byte maximum match.
const std::vector<Input> kInputs = {
    {"empty", Sample::kText, 0},       {"one byte", Sample::kRandom, 1},
    {"window - 1", Sample::kText, 4095}, {"window", Sample::kPattern, 4096},
    {"window + 1", Sample::kRandom, 4097}, {"zeros", Sample::kZeros, 200000},
    {"text", Sample::kText, 1200000},  {"random", Sample::kRandom, 150000},
};

// mscompress garbles inputs shorter than about 17 bytes (its output does not
// expand to the input with msexpand either), and for an empty input it writes
// one stray literal after the header; only the latter is a case for us.
TEST_F(SzddInteropTest, MscompressOutputExpandsByteExactly) {
  if (!HaveTool("mscompress")) GTEST_SKIP() << "mscompress is not installed (Debian package mscompress)";
  // The filter below drops every size under 17, the empty input included, so the empty case is put
  // in by hand, along with one of exactly 17 bytes.
  std::vector<Input> inputs = {{"empty", Sample::kText, 0}, {"17 bytes", Sample::kRandom, 17}};
  for (const auto& input : kInputs) {
    if (input.size >= 17) inputs.push_back(input);
  }
  for (const auto& input : inputs) {
    std::string data = MakeSample(input.kind, input.size, 3);
    WriteFile(Path("in.txt"), data);
    fs::remove(Path("in.txt_"));  // mscompress will not overwrite
    // Running inside dir_ with a bare file name leaves in.txt_ there, where the next line expects
    // it.
    ASSERT_EQ(std::system(("cd " + dir_.string() + " && mscompress in.txt").c_str()), 0) << input.name;
    EXPECT_EQ(ExpandFile(Path("in.txt_"), Path("out.txt")), static_cast<long>(data.size())) << input.name;
    EXPECT_TRUE(ReadFile(Path("out.txt")) == data) << input.name;
  }
}

TEST_F(SzddInteropTest, MsexpandRestoresOurOutput) {
  if (!HaveTool("msexpand")) GTEST_SKIP() << "msexpand is not installed (Debian package mscompress)";
  for (const auto& input : kInputs) {
    std::string data = MakeSample(input.kind, input.size, 4);
    WriteFile(Path("in.bin"), data);
    // Even the empty input has to give a result above 0, as its compressed file still carries the
    // header.
    ASSERT_GT(CompressFile(Path("in.bin"), Path("in.bi_")), 0) << input.name;
    // The tool works as a filter here, and the shell empties out.bin on each round, so a result
    // from the previous input cannot remain.
    std::string command = "msexpand < " + Path("in.bi_") + " > " + Path("out.bin");
    ASSERT_EQ(std::system(command.c_str()), 0) << input.name;
    EXPECT_TRUE(ReadFile(Path("out.bin")) == data) << input.name;
  }
}

TEST_F(SzddInteropTest, LibmspackRestoresOurOutput) {
  // A null argument selects libmspack's built-in file access. The one decompressor serves all
  // inputs, which also tests its reuse from file to file.
  msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(nullptr);
  ASSERT_NE(decompressor, nullptr);
  for (const auto& input : kInputs) {
    std::string data = MakeSample(input.kind, input.size, 5);
    WriteFile(Path("in.bin"), data);
    ASSERT_GT(CompressFile(Path("in.bin"), Path("in.bi_")), 0) << input.name;
    std::string in = Path("in.bi_"), out = Path("out.bin");
    EXPECT_EQ(decompressor->decompress(decompressor, in.data(), out.data()), MSPACK_ERR_OK) << input.name;
    EXPECT_TRUE(ReadFile(out) == data) << input.name;
  }
  mspack_destroy_szdd_decompressor(decompressor);
}

}  // namespace
}  // namespace platform
