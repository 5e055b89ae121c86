// A killed installation leaves nothing torn, and the next run mends it: the
// built lexinstall installs a 200 MB kit and is killed at ten chosen moments
// (in the middle of a hive save, in the middle of files early, late and on
// either side of a package's registration); each time no file stands under
// its final name with a wrong size or contents, the hives still load, and a
// new run reaches exactly the end state of a clean installation: the same
// files with the same contents, the same `lexmachine tools`, the same
// `lexmachine reg export`. The temporaries a killed writer can leave are
// removed by the next run, and nothing else is.
//
// The moment is chosen without any race: the run's file-size limit is set to
// a number of bytes, so the write that would make any file longer kills it on
// the spot (the kernel's SIGXFSZ, with no handler: like `kill -9`, no code of
// the run goes on). The payloads grow by a megabyte from file to file, so a
// limit half a megabyte below a file's size lets every file before it through
// and kills the run half-way through that one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/files/testing/file_text.h"
#include "setup/app/unattended_result.h"
#include "tools/lexkit/hand_written_kit.h"

namespace fs = std::filesystem;
using lexkit::testing::HandWrittenKit;

namespace {

constexpr std::uint32_t kMegabyte = 1024 * 1024;
constexpr int kBigFiles = 16;  // 5 MB to 20 MB: 200 MB
constexpr int kFirstBigSize = 5;
constexpr int kSpellingBigFiles = 8;  // the rest belong to the thesaurus

using platform::testing::ReadFile;
using platform::testing::Quote;

std::string BigName(int index) { return "BIG" + std::to_string(index) + ".LEX"; }
std::uint32_t BigSize(int index) { return static_cast<std::uint32_t>(kFirstBigSize + index) * kMegabyte; }

// The payload of a file: a pattern that differs from file to file and from
// block to block, so a block of one file, or one in the wrong place, shows.
void WritePayload(const fs::path& path, int seed, std::uint32_t size) {
  std::vector<std::uint64_t> block(kMegabyte / 8);
  std::ofstream out(path, std::ios::binary);
  for (std::uint32_t done = 0; done < size; done += kMegabyte) {
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = (done + i) * 0x9E3779B97F4A7C15ull + seed;
    out.write(reinterpret_cast<const char*>(block.data()), std::min<std::uint32_t>(kMegabyte, size - done));
  }
}

// A hash of a file's contents, a word at a time; the size and the hash.
std::string Fingerprint(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint64_t> block(kMegabyte / 8);
  std::uint64_t hash = 1469598103934665603ull;
  std::uint64_t size = 0;
  while (in) {
    block.assign(block.size(), 0);
    in.read(reinterpret_cast<char*>(block.data()), kMegabyte);
    const auto got = static_cast<std::size_t>(in.gcount());
    size += got;
    for (std::size_t i = 0; i < (got + 7) / 8; ++i) hash = (hash ^ block[i]) * 1099511628211ull;
  }
  return std::to_string(size) + ":" + std::to_string(hash);
}

class KillRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // On a tmpfs where there is one: 200 MB are written many times over.
    const fs::path base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = (base / "lexinstall-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    image_ = root_ / "image";
    pristine_ = root_ / "pristine";
    medium_ = root_ / "medium";
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    ASSERT_EQ(std::system((std::string(LEXMACHINE_BINARY) + " init " + Quote(pristine_.string()) +
                           " --zezivi --user user >/dev/null").c_str()),
              0);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Spelling: a small file, then eight big ones, and its registration;
  // Thesaurus: eight big ones and its registration.
  void WriteMedium() {
    using File = HandWrittenKit::File;
    fs::create_directories(medium_);
    HandWrittenKit kit;
    kit.files.push_back(File{"SMALL.LEX", "%TOOLDIR%", "", 1, 1000});
    WritePayload(medium_ / "SMALL.LEX", 99, 1000);
    expected_["SMALL.LEX"] = Fingerprint(medium_ / "SMALL.LEX");
    for (int index = 0; index < kBigFiles; ++index) {
      kit.files.push_back(File{BigName(index), "%TOOLDIR%", "", 1, BigSize(index)});
      WritePayload(medium_ / BigName(index), index, BigSize(index));
      expected_[BigName(index)] = Fingerprint(medium_ / BigName(index));
    }
    const std::string tools = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\";
    HandWrittenKit::Package spelling{"Spelling", {0}, {{tools + "Spelling\\1034\\Normal", "%TOOLDIR%SMALL.LEX",
                                                        "%TOOLDIR%BIG0.LEX"}}};
    HandWrittenKit::Package thesaurus{"Thesaurus", {}, {{tools + "Thesaurus\\1034\\Normal", "%TOOLDIR%BIG8.LEX",
                                                         "%TOOLDIR%BIG9.LEX"}}};
    for (int index = 0; index < kBigFiles; ++index) {
      (index < kSpellingBigFiles ? spelling : thesaurus).files.push_back(static_cast<std::uint16_t>(index + 1));
    }
    kit.packages = {spelling, thesaurus, HandWrittenKit::Package{"Network", {}, {}}};
    std::ofstream(medium_ / "SETUP.KIT", std::ios::binary) << kit.Bytes();
  }

  void FreshImage() {
    fs::remove_all(image_);
    fs::copy(pristine_, image_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }

  // An unattended installation; with a limit, one that the write crossing
  // it kills. The wait status.
  int Install(std::uint64_t limit = 0, bool remove = false) const {
    const pid_t child = ::fork();
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      if (limit != 0) {
        const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        ::setrlimit(RLIMIT_FSIZE, &size);
      }
      ::unsetenv("DISPLAY");
      ::execl(LEXINSTALL_BINARY, LEXINSTALL_BINARY, "--machine", image_.c_str(), "--source", medium_.c_str(),
              "--unattended", remove ? "--remove" : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return status;
  }

  std::string Machine(const std::string& arguments) const {
    const fs::path out = root_ / "machine.txt";
    const std::string command = std::string(LEXMACHINE_BINARY) + " --machine " + Quote(image_.string()) + " " +
                                arguments + " >" + Quote(out.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    return "exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "\n" + ReadFile(out);
  }
  std::string Export(const std::string& key) const {
    const fs::path exported = root_ / "export.reg";
    std::error_code ignored;
    fs::remove(exported, ignored);
    return Machine("reg export " + Quote(key) + " -o " + Quote(exported.string())) + ReadFile(exported);
  }

  // What an installation leaves: every file of the image but the hives, by
  // size and hash; the registered tools; both hives' software trees.
  std::string EndState() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(image_)) {
      const std::string name = entry.path().lexically_relative(image_).string();
      if (!entry.is_regular_file() || name.size() < 4 || name.substr(name.size() - 4) == ".reg") continue;
      files[name] = Fingerprint(entry.path());
    }
    std::string state;
    for (const auto& [name, print] : files) state += name + " " + print + "\n";
    return state + Machine("tools") + Export("HKLM\\SOFTWARE") + Export("HKCU\\Software");
  }

  // No file of the kit under its final name but whole, and the hives load.
  void ExpectNothingTorn(const std::string& moment) const {
    const fs::path tools = image_ / "drive_c/Program Files/Common Files/Zivuduvad Shared/Proof";
    std::error_code missing;
    if (fs::is_directory(tools, missing)) {
      for (const auto& entry : fs::directory_iterator(tools)) {
        const std::string name = entry.path().filename().string();
        const auto wanted = expected_.find(name);
        if (wanted == expected_.end()) {
          ADD_FAILURE() << moment << ": left " << name;
        } else {
          EXPECT_EQ(Fingerprint(entry.path()), wanted->second) << moment << ": " << name << " is torn";
        }
      }
    }
    EXPECT_EQ(Machine("reg export 'HKLM\\SOFTWARE' -o /dev/null").rfind("exit 0\n", 0), 0u) << moment;
  }

  fs::path root_;
  fs::path image_;
  fs::path pristine_;
  fs::path medium_;
  std::map<std::string, std::string> expected_;
};

TEST_F(KillRecoveryTest, AKilledInstallationLeavesNothingTornAndTheNextRunEndsAsACleanOne) {
  WriteMedium();
  FreshImage();
  const int clean = Install();
  ASSERT_TRUE(WIFEXITED(clean) && WEXITSTATUS(clean) == kUnattendedDone) << clean;
  const std::string cleanState = EndState();
  ASSERT_NE(cleanState.find("BIG15.LEX " + expected_["BIG15.LEX"]), std::string::npos) << cleanState;

  struct Moment {
    const char* what;
    std::uint64_t limit;
  };
  auto midFile = [](int index) { return std::uint64_t{BigSize(index)} - kMegabyte / 2; };
  const std::vector<Moment> moments = {
      {"the first hive save, after the small file", 2048},
      {"half-way through the first big file", midFile(0)},
      {"the second big file", midFile(1)},
      {"the fourth big file", midFile(3)},
      {"the sixth big file", midFile(5)},
      {"the spelling package's last file", midFile(7)},
      {"the thesaurus's first file, after the spelling registration", midFile(8)},
      {"the eleventh big file", midFile(10)},
      {"the thirteenth big file", midFile(12)},
      {"the last file", midFile(15)},
  };
  for (const Moment& moment : moments) {
    FreshImage();
    const int killed = Install(moment.limit);
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGXFSZ) << moment.what << ": status " << killed;
    ExpectNothingTorn(moment.what);
    const int rerun = Install();
    ASSERT_TRUE(WIFEXITED(rerun) && WEXITSTATUS(rerun) == kUnattendedDone) << moment.what;
    EXPECT_EQ(EndState(), cleanState) << moment.what;
  }
}

// The temporaries a killed writer leaves where the file system cannot keep
// them nameless ("~LX<pid>-<n>.TMP", made here by hand as such a run leaves
// them) are removed by the next installation or removal, in the folders it
// installs into and beside the hives; a file of any other name, and the
// temporary of a writer still at work, stay.
TEST_F(KillRecoveryTest, TheNextRunRemovesTheTemporariesOfAKilledOneAndNothingElse) {
  using File = HandWrittenKit::File;
  fs::create_directories(medium_);
  std::ofstream(medium_ / "SETUP.KIT", std::ios::binary)
      << HandWrittenKit::Spelling({File{"A.LEX", "%TOOLDIR%", "words"}}).Bytes();
  std::ofstream(medium_ / "A.LEX", std::ios::binary) << "words";
  FreshImage();
  const fs::path tools = image_ / "drive_c/Program Files/Common Files/Zivuduvad Shared/Proof";
  fs::create_directories(tools);
  auto leave = [](const fs::path& path) { std::ofstream(path, std::ios::binary) << "half a file"; };
  const std::vector<fs::path> strays = {tools / "~LX4242-0.TMP", tools / "~LX4242-1.TMP", image_ / "~LX4243-0.TMP"};
  const std::vector<fs::path> kept = {tools / "~LX4242-0.TMP.bak", tools / "NOTES.TMP", image_ / "~LX-1.TMP"};
  for (const fs::path& path : strays) leave(path);
  for (const fs::path& path : kept) leave(path);
  const fs::path busy = tools / "~LX77-7.TMP";
  leave(busy);
  const int writer = ::open(busy.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);  // a writer still at work

  const int install = Install();
  ASSERT_TRUE(WIFEXITED(install) && WEXITSTATUS(install) == kUnattendedDone) << install;
  for (const fs::path& path : strays) EXPECT_FALSE(fs::exists(path)) << path;
  for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::exists(busy));
  EXPECT_TRUE(fs::exists(tools / "A.LEX"));
  ::close(writer);

  // A removal tidies up as well, so the leftovers keep no folder it empties.
  for (const fs::path& path : strays) leave(path);
  const int removal = Install(0, true);
  ASSERT_TRUE(WIFEXITED(removal) && WEXITSTATUS(removal) == kUnattendedDone) << removal;
  for (const fs::path& path : strays) EXPECT_FALSE(fs::exists(path)) << path;
  EXPECT_FALSE(fs::exists(busy));
  for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
}

}  // namespace
