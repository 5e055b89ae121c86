// The fleet example (examples/ansible/lexinstall.yml) run by Debian's
// ansible against this machine (connection local): it installs a kit into
// two images and sets their default languages, and a second run reports
// nothing changed. Skipped, saying so, where ansible-playbook is missing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/testing/file_text.h"
#include "tools/lexkit/kit_build.h"

namespace fs = std::filesystem;

namespace {

using platform::testing::ReadFile;
using platform::testing::Quote;

class FleetPlaybookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Asked before anything is created. GTEST_SKIP leaves SetUp at once and the test body is not
    // run, but TearDown still is, and it then finds root_ empty.
    if (std::system("command -v ansible-playbook >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "ansible-playbook is not installed (Debian's ansible-core); the fleet example is not run";
    }
    char pattern[] = "/tmp/lexinstall-fleet-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    // Two images, so that the play has to repeat its work for each entry of wine_prefixes.
    for (const char* image : {"a", "b"}) {
      const std::string init = std::string(LEXMACHINE_BINARY) + " init " + Quote((root_ / image).string()) +
                               " --zezivi --user user >/dev/null";
      ASSERT_EQ(std::system(init.c_str()), 0);
    }
    const char* source = std::getenv("LEX_SOURCE_DIR");
    lexkit::KitPlan plan;
    std::string error;
    ASSERT_EQ(lexkit::BuildKitMedium(fs::path(source ? source : ".") / "examples/kits/spanish/kit.json",
                                     root_ / "kit", lexkit::PlanOptions{}, plan, error),
              lexkit::BuildResult::kBuilt)
        << error;
  }
  void TearDown() override {
    std::error_code ignored;
    // root_ is empty when the test was skipped or its folder could not be made; there is nothing
    // to delete then.
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  // The play's recap line.
  std::string Play() const {
    const fs::path out = root_ / "play.txt";
    // The variables go to ansible-playbook as one JSON object. The paths are pasted in without
    // escaping, so they must hold no double quote and no backslash.
    const std::string variables = std::string("{\"lexinstall\": \"") + LEXINSTALL_BINARY + "\", \"dictpick\": \"" +
                                  DICTPICK_BINARY + "\", \"kit_source\": \"" + (root_ / "kit").string() +
                                  "\", \"wine_prefixes\": [\"" + (root_ / "a").string() + "\", \"" +
                                  (root_ / "b").string() + "\"], \"target_hosts\": \"localhost\"}";
    // Ansible keeps its temporary files and settings below the test's folder.
    const std::string command = "env -u DISPLAY HOME=" + Quote((root_ / "home").string()) +
                                " XDG_DATA_HOME=" + Quote((root_ / "xdg").string()) +
                                " ANSIBLE_LOCAL_TEMP=" + Quote((root_ / "ansible").string()) +
                                " ANSIBLE_NOCOLOR=1 ansible-playbook -i localhost, -c local " +
                                Quote(LEX_ANSIBLE_PLAYBOOK) + " -e " + Quote(variables) + " >" +
                                Quote(out.string()) + " 2>&1";
    // The comma after localhost in the command makes Ansible read it as a list of hosts and not as
    // the name of an inventory file. Both output streams go to play.txt, so errors are in the text
    // as well.
    const int status = std::system(command.c_str());
    const std::string text = ReadFile(out);
    // The exit code means something only if the shell ended by itself, so WIFEXITED is asked
    // first. A failure here shows the whole output of the play.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    // The blanks and the colon belong to the recap line; searching for the host name alone would
    // stop at an earlier task.
    const std::size_t recap = text.find("localhost                  :");
    // Without a recap the whole text is returned, so the caller's failed search prints what
    // Ansible said.
    return recap == std::string::npos ? text : text.substr(recap, text.find('\n', recap) - recap);
  }

  fs::path root_;
};

TEST_F(FleetPlaybookTest, InstallsIntoTwoImagesAndASecondRunChangesNothing) {
  const std::string first = Play();
  // The recap counts tasks of the one host and not images, so a task that loops over both images
  // adds one to "changed".
  EXPECT_NE(first.find("changed=2"), std::string::npos) << first;
  EXPECT_NE(first.find("failed=0"), std::string::npos) << first;
  for (const char* image : {"a", "b"}) {
    EXPECT_TRUE(fs::exists(root_ / image / "drive_c/Program Files/Common Files/Zivuduvad Shared/Proof/ESSPELL.LEX"));
    // The status of a pipeline is that of its last command, so zero means that grep found the line
    // for excel with 1034.
    const std::string list = std::string(DICTPICK_BINARY) + " --machine " + Quote((root_ / image).string()) +
                             " --list | grep -q '^excel: 1034'";
    EXPECT_EQ(std::system(list.c_str()), 0) << image;
  }
  // The same command on the same images. "failed=0" is checked along with "changed=0" because a
  // play that fails early may have changed nothing either.
  const std::string second = Play();
  EXPECT_NE(second.find("changed=0"), std::string::npos) << second;
  EXPECT_NE(second.find("failed=0"), std::string::npos) << second;
}

}  // namespace
