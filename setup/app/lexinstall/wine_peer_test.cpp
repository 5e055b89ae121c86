// Wine itself as the peer: a 64-bit prefix made by wineboot, its server kept
// running with `wineserver -p`, must stop `lexmachine reg set` and an
// unattended installation with a clear message and leave both hives byte for
// byte; with the server stopped, `wine reg query` reads the registrations
// lexinstall wrote. Each test has its own prefix and home in a temporary
// folder and stops its server at the end, so tests may run side by side.
// Skipped, with a message, only where wine cannot run at all.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/files/testing/file_text.h"
#include "platform/registry/wine_server.h"
#include "setup/app/unattended_result.h"
#include "tools/lexkit/kit_build.h"

namespace fs = std::filesystem;

namespace {

using platform::testing::ReadFile;
using platform::testing::Quote;

struct RunResult {
  int code = -1;
  std::string out;
};

class WinePeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v wineboot >/dev/null 2>&1 && command -v wineserver >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "Wine is not installed (scripts/bootstrap installs wine and wine64)";
    }
    char pattern[] = "/tmp/lexinstall-wine-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    prefix_ = root_ / "prefix";
    fs::create_directories(root_ / "home");
    const RunResult boot = Wine("WINEARCH=win64 timeout 180 wineboot -i");
    StopServer();
    if (boot.code != 0 || !fs::exists(prefix_ / "system.reg")) {
      GTEST_SKIP() << "wine cannot run here (wineboot ended with " << boot.code << "): " << boot.out;
    }
    Lexmachine("reg set 'HKLM\\Software\\Zivuduvad\\Zezivi\\8.0' BinDirPath 'C:\\Program Files\\Zivuduvad Office\\Office'");
    fs::create_directories(prefix_ / "drive_c/Program Files/Zivuduvad Office/Office");
    const char* source = std::getenv("LEX_SOURCE_DIR");
    lexkit::KitPlan plan;
    std::string error;
    ASSERT_EQ(lexkit::BuildKitMedium(fs::path(source ? source : ".") / "examples/kits/spanish/kit.json",
                                     root_ / "medium", lexkit::PlanOptions{}, plan, error),
              lexkit::BuildResult::kBuilt)
        << error;
  }
  void TearDown() override {
    if (root_.empty()) return;
    StopServer();
    std::error_code ignored;
    // Debian's Wine leaves its private server folder in /tmp behind.
    if (const auto folder = platform::DebianWineServerFolder(prefix_.string())) {
      fs::remove_all(fs::path(*folder).parent_path(), ignored);
    }
    fs::remove_all(root_, ignored);
  }

  // A command with the test's own prefix and home, no display, Wine quiet.
  RunResult Wine(const std::string& command) const {
    const fs::path out = root_ / "out.txt";
    const std::string line = "env -u DISPLAY HOME=" + Quote((root_ / "home").string()) +
                             " WINEPREFIX=" + Quote(prefix_.string()) + " WINEDEBUG=-all " + command + " >" +
                             Quote(out.string()) + " 2>&1";
    const int status = std::system(line.c_str());
    return RunResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out)};
  }
  void StopServer() const {
    Wine("timeout 30 wineserver -k");
    Wine("timeout 30 wineserver -w");
  }
  void Lexmachine(const std::string& arguments) const {
    const RunResult run = Wine(std::string(LEXMACHINE_BINARY) + " --machine " + Quote(prefix_.string()) + " " + arguments);
    ASSERT_EQ(run.code, 0) << arguments << ": " << run.out;
  }
  RunResult Install() const {
    return Wine("XDG_DATA_HOME=" + Quote((root_ / "xdg").string()) + " timeout 60 " + LEXINSTALL_BINARY +
                " --machine " + Quote(prefix_.string()) + " --source " + Quote((root_ / "medium").string()) +
                " --unattended");
  }
  std::string Hives() const { return ReadFile(prefix_ / "system.reg") + "--\n" + ReadFile(prefix_ / "user.reg"); }

  fs::path root_;
  fs::path prefix_;
};

TEST_F(WinePeerTest, ARunningServerStopsEveryWriteAndWineReadsWhatWasWrittenAfterIt) {
  // `wineserver -p` stays until it is killed; the test waits until it holds
  // its lock, wherever this Wine keeps it.
  ASSERT_EQ(Wine("sh -c 'wineserver -p &'").code, 0);
  for (int i = 0; i < 200 && !platform::RunningWineServer(prefix_.string()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(platform::RunningWineServer(prefix_.string())) << "the server was not seen running";
  const std::string hives = Hives();

  const RunResult set = Wine(std::string(LEXMACHINE_BINARY) + " --machine " + Quote(prefix_.string()) +
                             " reg set 'HKCU\\Software\\Zivuduvad\\Test' Value text");
  EXPECT_EQ(set.code, 3) << set.out;
  EXPECT_NE(set.out.find("wineserver -k"), std::string::npos) << set.out;
  const RunResult refused = Install();
  EXPECT_EQ(refused.code, kUnattendedRegistryUnwritable) << refused.out;
  EXPECT_NE(refused.out.find("Wine is running for this machine image"), std::string::npos) << refused.out;
  EXPECT_FALSE(fs::exists(prefix_ / "drive_c/Program Files/Common Files/Zivuduvad Shared/Proof/ESSPELL.LEX"));
  StopServer();
  EXPECT_EQ(Hives(), hives) << "a hive changed while Wine ran";

  const RunResult installed = Install();
  ASSERT_EQ(installed.code, kUnattendedDone) << installed.out;
  // The programs are 32-bit: on a 64-bit prefix their HKLM\Software is the
  // Wow6432Node view.
  const RunResult machine =
      Wine("timeout 60 wine reg query 'HKLM\\Software\\Wow6432Node\\Zivuduvad\\Shared Tools\\Proofing "
           "Tools\\Spelling\\1034\\Normal'");
  EXPECT_EQ(machine.code, 0) << machine.out;
  EXPECT_NE(machine.out.find("C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\ESSPELL.DLL"),
            std::string::npos)
      << machine.out;
  const RunResult user =
      Wine("timeout 60 wine reg query 'HKCU\\Software\\Zivuduvad\\Word\\7.0\\Proofing Tools\\Thesaurus\\1034\\Normal'");
  EXPECT_EQ(user.code, 0) << user.out;
  EXPECT_NE(user.out.find("Dictionary"), std::string::npos) << user.out;
}

}  // namespace
