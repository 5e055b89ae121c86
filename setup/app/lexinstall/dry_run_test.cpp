// lexinstall --dry-run walks the engine as a real run does, with the effects
// refused: on the sample kits (and a replacement-file kit of two disks) the
// dry run changes nothing in the image, and the plan it tells is line for
// line what the real run that follows then does, for an installation and a
// removal. The built programs on images made by lexmachine.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/files/testing/file_text.h"
#include "platform/files/testing/program_run.h"
#include "tools/lexkit/kit_build.h"

namespace fs = std::filesystem;

namespace {

using platform::testing::ReadFile;
using platform::testing::WriteFile;
using platform::testing::Quote;

// Every file and folder below `folder` with a hash of its contents.
std::string Tree(const fs::path& folder) {
  // The map sorts by relative path, so two walks that meet the files in a different order still
  // give the same text.
  std::map<std::string, std::string> entries;
  std::error_code error;
  // With the error_code forms a folder that cannot be opened ends the walk instead of throwing, so
  // a missing folder gives an empty text.
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const std::string name = it->path().lexically_relative(folder).string();
    // A lock file that comes or goes during a run must not count as a change of the image.
    if (it->path().extension() == ".lock") continue;
    // std::hash is only sure to give equal results within one run of a program, which is enough
    // here because both texts are made by the same process. What is not a regular file is entered
    // as "dir"; a link to a folder is entered but not followed.
    entries[name] = it->is_regular_file(error) ? std::to_string(std::hash<std::string>{}(ReadFile(it->path()))) : "dir";
  }
  std::string text;
  for (const auto& [name, hash] : entries) text += name + " " + hash + "\n";
  return text;
}

using platform::testing::RunResult;

// Gives each test its own temporary folder with a fresh image in it. Build makes kit media beside
// the image, Run starts lexinstall on the image, and ExpectPlanIsWhatHappens pairs a dry run with
// the real one.
class DryRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/lexinstall-dry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    image_ = root_ / "image";
    // The programs started later inherit this, so what they write to the user's data folder lands
    // below root_ and is deleted with it.
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    const std::string init = std::string(LEXMACHINE_BINARY) + " init " + Quote(image_.string()) +
                             " --zezivi --user user >/dev/null";
    // A fatal failure in SetUp keeps the test body from running, so no test starts on a half-made
    // image.
    ASSERT_EQ(std::system(init.c_str()), 0);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path Build(const fs::path& manifest, const std::string& name) const {
    const char* source = std::getenv("LEX_SOURCE_DIR");
    // A relative manifest is looked up below LEX_SOURCE_DIR, or below the current folder when that
    // is unset; a kit written by the test itself comes with an absolute path.
    const fs::path path = manifest.is_absolute() ? manifest : fs::path(source ? source : ".") / manifest;
    lexkit::KitPlan plan;
    std::string error;
    const fs::path medium = root_ / name;
    // The fatal ASSERT_ macros need a function that returns nothing. Build returns a path, so a
    // failed build is recorded and the test goes on.
    EXPECT_EQ(lexkit::BuildKitMedium(path, medium, lexkit::PlanOptions{}, plan, error), lexkit::BuildResult::kBuilt)
        << error;
    return medium;
  }

  RunResult Run(const std::string& arguments) const {
    // Without DISPLAY the program cannot open a window on the X display of whoever runs the tests.
    // The arguments are pasted in as they are, so callers quote their paths.
    return platform::testing::RunCapturing(
        "env -u DISPLAY " + std::string(LEXINSTALL_BINARY) + " --machine " + Quote(image_.string()) + " " + arguments,
        root_);
  }

  // The dry run changes nothing and its log is the real run's log.
  void ExpectPlanIsWhatHappens(const fs::path& medium, const std::string& mode) const {
    // The dry run has to come first, because the real run changes the state that the plan starts
    // from. Both logs lie beside the image and not in it, so Tree does not see them.
    const std::string before = Tree(image_);
    const fs::path planLog = root_ / "plan.log";
    const fs::path realLog = root_ / "real.log";
    const RunResult dry = Run("--source " + Quote(medium.string()) + " --dry-run " + mode + " --json --log " +
                              Quote(planLog.string()));
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_EQ(Tree(image_), before) << "the dry run changed the image";
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, and
    // the assertion below can show what was printed instead.
    const nlohmann::json plan = nlohmann::json::parse(dry.out, nullptr, false);
    ASSERT_FALSE(plan.is_discarded()) << dry.out;
    EXPECT_EQ(plan["dryRun"], true);
    // "changed" speaks of the image and not of the plan, so it is false even when the plan lists
    // actions.
    EXPECT_EQ(plan["changed"], false);

    const RunResult real = Run("--source " + Quote(medium.string()) + " --unattended " + mode + " --log " +
                               Quote(realLog.string()));
    ASSERT_EQ(real.code, 0) << real.err;
    const std::string done = ReadFile(realLog);
    // Two empty logs would also be equal, so the comparison below proves something only when the
    // real run logged at least one line.
    EXPECT_FALSE(done.empty());
    EXPECT_EQ(ReadFile(planLog), done);
    EXPECT_NE(Tree(image_), before) << "the real run changed nothing";
    // The log has one line for each action: a plan of 3 files, 20 registry actions and 1 shortcut
    // needs a log of 24 line ends.
    EXPECT_EQ(plan["fileActions"].size() + plan["registryActions"].size() + plan["shortcuts"].size(),
              static_cast<std::size_t>(std::count(done.begin(), done.end(), '\n')));
  }

  fs::path root_;
  fs::path image_;
};

TEST_F(DryRunTest, TheSampleKitsPlansAreWhatTheRealRunsDo) {
  // Both kits use the one image of this test, so the English kit starts from what installing and
  // removing the Spanish one left.
  for (const char* kit : {"spanish", "english"}) {
    SCOPED_TRACE(kit);
    const fs::path medium = Build(fs::path("examples/kits") / kit / "kit.json", std::string("medium-") + kit);
    // The installation has to come before the removal: a removal on a fresh image would have no
    // kit to take away, and the helper demands that the real run changes something.
    ExpectPlanIsWhatHappens(medium, "");
    ExpectPlanIsWhatHappens(medium, "--remove");
  }
}

// A replacement file moved aside, a file split across two disks and a
// second disk in its DISKn folder.
TEST_F(DryRunTest, AReplacementAndASecondDiskArePlannedAsDone) {
  // The manifest names its payload relative to its own folder, so the payload files are written
  // next to kit.json before the kit is built.
  const fs::path kitDir = root_ / "kit";
  WriteFile(kitDir / "payload" / "mssp2enc.lex", "replacement speller");
  WriteFile(kitDir / "payload" / "readme.txt", std::string(3000, 'r'));
  WriteFile(kitDir / "kit.json", R"({
    "name": "Replacement", "value": 0, "disks": ["Disk 1", "Disk 2"],
    "packages": [
      {"name": "Spelling", "files": [
        {"name": "MSSP2ENC.LEX", "destination": "%TOOLDIR%MSSP2_EN.LEX", "source": "payload/mssp2enc.lex"},
        {"name": "README.TXT", "destination": "%TOOLDIR%README.TXT", "source": "payload/readme.txt", "disk": 2}]},
      {"name": "Network"}
    ]})");
  const fs::path medium = Build(kitDir / "kit.json", "medium");
  // This puts a file where the kit's MSSP2ENC.LEX is to go under its new name. Without it the
  // destination would be free and nothing would have to be moved aside.
  WriteFile(image_ / "drive_c/Program Files/Common Files/Zivuduvad Shared/Proof/MSSP2_EN.LEX", "Zezivi's own");
  ExpectPlanIsWhatHappens(medium, "");
  ExpectPlanIsWhatHappens(medium, "--remove");
}

TEST_F(DryRunTest, TheResultAndTheSummaryTellWhatWasDone) {
  const fs::path medium = Build("examples/kits/spanish/kit.json", "medium");
  // The plan keeps every registry action; the real run only counts them, to
  // the same number.
  const RunResult dry = Run("--source " + Quote(medium.string()) + " --dry-run --json");
  const nlohmann::json plan = nlohmann::json::parse(dry.out, nullptr, false);
  ASSERT_FALSE(plan.is_discarded()) << dry.out;
  // Only the "set" actions count as registrations; the length of the whole list would also take in
  // actions of another kind.
  const auto sets = std::count_if(plan["registryActions"].begin(), plan["registryActions"].end(),
                                  [](const nlohmann::json& action) { return action["action"] == "set"; });
  EXPECT_EQ(plan["registrations"].get<std::ptrdiff_t>(), sets);
  RunResult run = Run("--source " + Quote(medium.string()) + " --unattended --json --no-progress");
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json result = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_FALSE(result.is_discarded()) << run.out;
  EXPECT_EQ(result["exitCode"], 0);
  EXPECT_EQ(result["action"], "install");
  EXPECT_EQ(result["changed"], true);
  EXPECT_GT(result["files"].get<int>(), 0);
  EXPECT_GT(result["registrations"].get<int>(), 0);
  EXPECT_EQ(result["registrations"], plan["registrations"]);
  EXPECT_EQ(result["image"], image_.string());
  // Searching backwards from position 0 looks at the very start alone, so anything printed ahead
  // of the summary fails here. The summary goes to stderr even with --json, which leaves stdout to
  // the JSON object.
  EXPECT_EQ(run.err.rfind("lexinstall: installed the kit from ", 0), 0u) << run.err;

  // A second run copies the same bytes again: nothing changed.
  run = Run("--source " + Quote(medium.string()) + " --unattended --json");
  const nlohmann::json again = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_FALSE(again.is_discarded()) << run.out;
  EXPECT_EQ(again["changed"], false) << run.out;

  // --quiet drops the summary, and without --json stdout is empty too; the exit code is then all a
  // caller has to go by.
  run = Run("--source " + Quote(medium.string()) + " --unattended --remove --quiet");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");
}

TEST_F(DryRunTest, AFailedRunsResultCarriesItsCodeAndCause) {
  const fs::path empty = root_ / "no-kit";
  fs::create_directories(empty);
  // The three modes must fail alike on a folder without a kit: code 10 as the exit status and
  // again in the JSON, which is printed although the run failed.
  for (const char* mode : {"--unattended", "--dry-run", "--verify"}) {
    SCOPED_TRACE(mode);
    const RunResult run = Run("--source " + Quote(empty.string()) + " " + mode + " --json");
    EXPECT_EQ(run.code, 10);
    const nlohmann::json result = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(result.is_discarded()) << run.out;
    EXPECT_EQ(result["exitCode"], 10);
    EXPECT_NE(result["cause"].get<std::string>().find("SETUP.KIT"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.rfind("lexinstall: cannot read the kit", 0), 0u) << run.err;
  }
}

TEST_F(DryRunTest, TheProgressLineIsClearedBeforeTheSummary) {
  const fs::path medium = Build("examples/kits/spanish/kit.json", "medium");
  // stderr is captured here and is no terminal, so the progress line appears only because
  // --progress asks for it.
  const RunResult run = Run("--source " + Quote(medium.string()) + " --unattended --progress");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.err.find(" files, "), std::string::npos) << run.err;
  // The carriage return goes back to the start of the line and the escape sequence erases to its
  // end. The summary has to follow at once, or remains of a longer progress line would stand
  // behind it.
  const std::string cleared = "\r\033[Klexinstall: installed the kit from ";
  EXPECT_NE(run.err.find(cleared), std::string::npos) << run.err;
  EXPECT_EQ(run.err.back(), '\n');
}

TEST_F(DryRunTest, VerifyNamesEveryDifferenceAndChangesNothing) {
  const fs::path medium = Build("examples/kits/spanish/kit.json", "medium");
  const std::string source = "--source " + Quote(medium.string());
  // Nothing is installed yet, so the check must report missing files and end with 4, the code for
  // an image that differs from the kit.
  RunResult check = Run(source + " --verify");
  EXPECT_EQ(check.code, 4) << check.err;
  EXPECT_EQ(check.out.rfind("missing: C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\", 0), 0u)
      << check.out;

  ASSERT_EQ(Run(source + " --unattended --quiet").code, 0);
  check = Run(source + " --verify --json");
  EXPECT_EQ(check.code, 0) << check.out;
  const nlohmann::json matches = nlohmann::json::parse(check.out, nullptr, false);
  ASSERT_FALSE(matches.is_discarded()) << check.out;
  EXPECT_EQ(matches["matches"], true);
  EXPECT_TRUE(matches["differences"].empty());

  // Four things are damaged by hand: one file deleted, one overwritten, a shortcut deleted and a
  // registry value deleted. Five kinds of line are looked for below, as one damage can show up in
  // more than one check.
  const fs::path proof = image_ / "drive_c/Program Files/Common Files/Zivuduvad Shared/Proof";
  fs::remove(proof / "ESTHES.LEX");
  WriteFile(proof / "ESSPELL.DLL", "not the speller");
  fs::remove(image_ / "drive_c/users/user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Accessories/Lexipicker.LNK");
  const std::string engine = "'HKLM\\SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1034\\Normal'";
  ASSERT_EQ(std::system((std::string(LEXMACHINE_BINARY) + " --machine " + Quote(image_.string()) + " reg delete " +
                         engine + " Engine").c_str()),
            0);
  // Taken after the damage is done, so the comparison below sees only what the check itself might
  // change.
  const std::string before = Tree(image_);
  check = Run(source + " --verify");
  EXPECT_EQ(check.code, 4);
  EXPECT_EQ(Tree(image_), before);
  // The key is reported in upper case although it was deleted by its mixed-case name.
  for (const char* line : {"changed: C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\ESSPELL.DLL",
                           "missing: C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\ESTHES.LEX",
                           "registration names a missing file: ", "missing shortcut: ",
                           "missing value: HKLM\\SOFTWARE\\ZIVUDUVAD\\SHARED TOOLS\\PROOFING TOOLS\\SPELLING\\1034\\NORMAL \"Engine\""}) {
    EXPECT_NE(check.out.find(line), std::string::npos) << line << "\n" << check.out;
  }

  ASSERT_EQ(Run(source + " --unattended --remove --quiet").code, 0);
  // With --remove the question is turned round: the image is right when nothing the kit installs
  // is left in it.
  check = Run(source + " --verify --remove");
  EXPECT_EQ(check.code, 0) << check.out;
  EXPECT_EQ(check.out, "");
  // The contents are not the kit's, yet the file must be reported: a leftover is told by its path.
  WriteFile(proof / "ESHYPH.LEX", "left behind");
  check = Run(source + " --verify --remove");
  EXPECT_EQ(check.code, 4);
  EXPECT_NE(check.out.find("left over: C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\ESHYPH.LEX"),
            std::string::npos)
      << check.out;
}

}  // namespace
