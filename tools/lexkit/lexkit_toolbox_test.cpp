// The kit author's side of lexkit as a user runs it: the command-line style
// (version, suggestions), build's warnings and --strict, rebuilding over an
// older build, verify's content checks and --json, and expand that leaves
// nothing behind. Each case is a command line with its exit code and the
// first line it prints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/files/testing/program_run.h"
#include "platform/files/testing/scratch_folder.h"
#include "tools/lexkit/exit_codes.h"
#include "tools/lexkit/kit_lint.h"

namespace lexkit {
namespace {

using platform::testing::ProgramRun;
using platform::testing::RunShell;
using platform::testing::ScratchFolder;
using testing::HasSubstr;
using testing::StartsWith;

// LEXKIT_BINARY is set by the build. The command goes through a shell, so file names are passed in
// quotes.
ProgramRun Lexkit(const std::string& arguments) { return RunShell(std::string(LEXKIT_BINARY) + " " + arguments); }

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Makes four file entries, since the split A.LEX counts once for each part. Both A.DLL entries
// come from the same source. The tests below rely on these numbers, and on a build of this kit
// with --strict giving no warnings.
constexpr const char* kCleanKit = R"({"name": "K", "disks": ["1", "2"], "packages": [
  {"name": "Spelling", "files": [
    {"name": "A.DLL", "destination": "%TOOLDIR%", "source": "a.dll"},
    {"name": "A.LEX", "destination": "%TOOLDIR%", "parts": [{"source": "a1", "disk": 1}, {"source": "a2", "disk": 2}]}],
   "wordKeys": [{"key": "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "engine": "A.DLL", "dictionary": "A.LEX"}]},
  {"name": "Network", "files": [{"name": "A.DLL", "destination": "%TEMPLATEDIR%", "source": "a.dll"}]}]})";

class LexkitToolboxTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("in/a.dll", std::string(700, 'd'));
    folder_.Write("in/a1", std::string(2000, 'x'));
    folder_.Write("in/a2", std::string(500, 'y'));
    folder_.Write("in/kit.json", kCleanKit);
  }
  // In and At return text already quoted for the shell. For file functions the tests use
  // folder_.path() directly, because the quotes would become part of the name.
  std::string In(const char* name) const { return Quoted(folder_.path() / "in" / name); }
  std::string At(const char* name) const { return Quoted(folder_.path() / name); }
  ScratchFolder folder_;
};

struct Case {
  std::string arguments;
  int code;
  std::string firstLine;  // the start of the first line printed
};

// Only the start of the first line is compared, so a row can leave out what varies, such as the
// later digits of a version. Rows run in order, and a failed one does not stop the rest.
void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const ProgramRun run = Lexkit(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.output;
    EXPECT_THAT(run.FirstLine(), StartsWith(c.firstLine)) << c.arguments << "\n" << run.output;
  }
}

TEST_F(LexkitToolboxTest, OneCommandLineStyle) {
  // The rows ending in kExitUsage must be refused for their wording alone. The names x stand for
  // files that do not exist, so looking for the file first would give another exit code.
  ExpectCases({
      {"--version", kExitOk, "lexkit 1."},
      {"build --version", kExitOk, "lexkit 1."},
      {"verify --help", kExitOk, "Check that every file of a kit"},
      {"dmp x", kExitUsage, "lexkit: unknown subcommand 'dmp'; did you mean 'dump'?"},
      {"verfy x", kExitUsage, "lexkit: unknown subcommand 'verfy'; did you mean 'verify'?"},
      {"dump --jsn x", kExitUsage, "lexkit: unknown option '--jsn'; did you mean '--json'?"},
      {"build " + In("kit.json") + " -o " + At("o") + " --strcit", kExitUsage,
       "lexkit: unknown option '--strcit'; did you mean '--strict'?"},
      {"expand x", kExitUsage, "lexkit: OUT is required (see lexkit expand --help)"},
  });
}

TEST_F(LexkitToolboxTest, BuildWarnsAndStrictRefuses) {
  // Contains six separate mistakes, each of which still leaves a manifest that can be built: a
  // repeated name, a misspelt package, an unknown macro, a dictionary that no package holds, an
  // empty package, and no Network package.
  folder_.Write("in/odd.json", R"({"name": "K", "name": "K2", "packages": [
      {"name": "Speling", "files": [{"name": "A.DLL", "destination": "%TOOLDR%", "source": "a.dll"}],
       "wordKeys": [{"key": "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "engine": "A.DLL", "dictionary": "NONE.LEX"}]},
      {"name": "Thesaurus"}]})");
  // An unknown field is different: it is an error, and the build is refused without --strict too.
  folder_.Write("in/typo.json", R"({"name": "K", "packages": [{"name": "Network", "files": [
      {"name": "A.DLL", "destination": "%TOOLDIR%", "source": "a.dll", "dsik": 1}]}]})");
  const ProgramRun built = Lexkit("build " + In("odd.json") + " -o " + At("odd"));
  EXPECT_EQ(built.code, kExitOk) << built.output;
  // One text for each of the six mistakes. The last check of this test expects the number 6, so a
  // warning added to the program may change both places.
  for (const char* warning : {"\"name\" is given twice in the top object",
                              "no part of the setup program asks for a package named \"Speling\"",
                              "unknown macro %TOOLDR%", "\"dictionary\" \"NONE.LEX\" names no file of any package",
                              "package \"Thesaurus\" has no files and no word keys", "no \"Network\" package"}) {
    EXPECT_THAT(built.output, HasSubstr(warning));
  }
  EXPECT_THAT(built.FirstLine(), StartsWith("lexkit: warning: "));
  ExpectCases({
      {"build " + In("odd.json") + " -o " + At("strict") + " --strict", kExitInputError, "lexkit: warning: "},
      {"build " + In("kit.json") + " -o " + At("clean") + " --strict", kExitOk, "built kit \"K\""},
      {"build " + In("typo.json") + " -o " + At("typo"), kExitInputError,
       "lexkit: " + (folder_.path() / "in/typo.json").string() +
           ": packages[0].files[0]: unknown field \"dsik\"; did you mean \"disk\"?"},
  });
  // With --strict the warnings must stop the build before it creates its output folder.
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "strict"));
  // ExpectCases does not hand back the output, so the command is run again to look at the closing
  // line with the number of warnings.
  EXPECT_THAT(Lexkit("build " + In("odd.json") + " -o " + At("strict") + " --strict").output,
              HasSubstr("lexkit: " + (folder_.path() / "in/odd.json").string() + ": 6 warnings with --strict"));
}

// Calls the lint function directly, without the program. LEX_SOURCE_DIR must be set, because a
// path cannot be made from the null that getenv gives otherwise.
TEST(KitLintTest, SampleKitsDrawNoWarnings) {
  const std::filesystem::path kits = std::filesystem::path(std::getenv("LEX_SOURCE_DIR")) / "examples/kits";
  for (const char* kit : {"spanish/kit.json", "english/kit.json"}) {
    EXPECT_THAT(LintManifestFile(kits / kit), testing::IsEmpty()) << kit;
  }
}

TEST_F(LexkitToolboxTest, RebuildOverAnOlderBuildNeedsForce) {
  folder_.Write("out/notes.txt", "the author's own notes, in no kit");
  ASSERT_EQ(Lexkit("build " + In("kit.json") + " -o " + At("out")).code, kExitOk);
  // The same kit again writes the same files: nothing stale.
  ASSERT_EQ(Lexkit("build " + In("kit.json") + " -o " + At("out")).code, kExitOk);
  // This kit has one disk, so its files go straight into out and not into DISK folders. None of
  // the files from the earlier build is written again.
  folder_.Write("in/one.json", R"({"name": "K", "packages": [{"name": "Network", "files": [
      {"name": "B.DLL", "destination": "%TOOLDIR%", "source": "a.dll"}]}]})");
  const ProgramRun refused = Lexkit("build " + In("one.json") + " -o " + At("out"));
  EXPECT_EQ(refused.code, kExitOutputError);
  // The four are SETUP.KIT, A.DLL and the first part of A.LEX in DISK1, and A.TA2 in DISK2. A.DLL
  // is stored once although two entries use it, and notes.txt is not counted.
  EXPECT_THAT(refused.FirstLine(), HasSubstr("holds 4 files of an older build that this kit does not write"));
  EXPECT_THAT(refused.FirstLine(), HasSubstr("give --force to remove them"));
  // A refused build must not have begun to remove anything.
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "out/DISK2/A.TA2"));
  const ProgramRun forced = Lexkit("build " + In("one.json") + " -o " + At("out") + " --force");
  EXPECT_EQ(forced.code, kExitOk) << forced.output;
  // Removing the stale files also removes the folders they leave empty.
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "out/DISK1"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "out/DISK2"));
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "out/notes.txt"));  // no kit named it
  EXPECT_EQ(Lexkit("verify " + At("out")).code, kExitOk);
}

TEST_F(LexkitToolboxTest, RelativePayloadsFollowTheManifestNotTheCurrentFolder) {
  // The manifest names its sources without a folder, as in a.dll. From / they are found only if
  // they are looked up beside the manifest.
  const ProgramRun run = RunShell("cd / && " + std::string(LEXKIT_BINARY) + " build " + In("kit.json") + " -o " + At("o"));
  EXPECT_EQ(run.code, kExitOk) << run.output;
  // The paths on the command line do follow the current folder: the manifest is read from in/ and
  // the kit is written to o2, both below the scratch folder.
  const ProgramRun relative = RunShell("cd " + Quoted(folder_.path()) + " && " + LEXKIT_BINARY + " build in/kit.json -o o2");
  EXPECT_EQ(relative.code, kExitOk) << relative.output;
  EXPECT_EQ(Lexkit("verify " + At("o2")).code, kExitOk);
}

TEST_F(LexkitToolboxTest, VerifyChecksContentAndSpeaksJson) {
  // Built compressed, so the lengths 2500 and 700 below can come only from expanded data and not
  // from the sizes of the stored files.
  ASSERT_EQ(Lexkit("build " + In("kit.json") + " -o " + At("out") + " --compress").code, kExitOk);
  const ProgramRun sums = Lexkit("verify --checksums " + At("out"));
  EXPECT_EQ(sums.code, kExitOk) << sums.output;
  // The split file is checked joined: 2000 bytes of disk 1 and 500 of disk 2.
  EXPECT_THAT(sums.output, HasSubstr("  2500  %TOOLDIR%A.LEX\n"));
  EXPECT_THAT(sums.output, HasSubstr("  700  %TOOLDIR%A.DLL\n"));
  const ProgramRun json = Lexkit("verify --json --checksums " + At("out"));
  ASSERT_EQ(json.code, kExitOk) << json.output;
  const nlohmann::json report = nlohmann::json::parse(json.output);
  EXPECT_EQ(report["clean"], true);
  EXPECT_EQ(report["entriesChecked"], 4);
  // Four entries but three installed files, because the two parts of A.LEX are counted as one.
  // A.DLL appears twice, once for each destination.
  ASSERT_EQ(report["files"].size(), 3u);
  EXPECT_EQ(report["files"][1]["destination"], "%TOOLDIR%A.LEX");
  EXPECT_EQ(report["files"][1]["parts"], 2);

  // A damaged compressed payload is a content problem, in text and JSON.
  std::string damaged = ScratchFolder::Read(folder_.path() / "out/DISK1/A.DL_");
  // Twenty bytes keep the signature, so the file is still treated as compressed, but most of its
  // data is gone. The text after the disk number is left open in the expected line.
  damaged.resize(20);
  folder_.Write("out/DISK1/A.DL_", damaged);
  ExpectCases({{"verify " + At("out"), kExitVerifyProblems, "files[0] \"A.DL_\" (disk 1): "}});
  const nlohmann::json bad = nlohmann::json::parse(Lexkit("verify --json " + At("out")).output);
  EXPECT_EQ(bad["clean"], false);
  EXPECT_EQ(bad["problems"].size(), 2u);  // the payload is stored once for two entries
}

// An expand that fails must leave the target as it was: not there if it was not there before, and
// unchanged if it was.
TEST_F(LexkitToolboxTest, FailedExpandLeavesNoFile) {
  ASSERT_EQ(Lexkit("compress " + In("a1") + " " + At("A1._")).code, kExitOk);
  std::string truncated = ScratchFolder::Read(folder_.path() / "A1._");
  // Half of the file still begins like a sound one, so expansion starts and fails only after some
  // output may have been produced.
  truncated.resize(truncated.size() / 2);
  folder_.Write("cut._", truncated);
  folder_.Write("old", "an older file of that name");
  // The first two rows fail because of the input. The third gives a sound file as its own target,
  // which counts as an output error.
  ExpectCases({
      {"expand " + At("cut._") + " " + At("new"), kExitInputError, "lexkit: cannot expand"},
      {"expand " + At("cut._") + " " + At("old"), kExitInputError, "lexkit: cannot expand"},
      {"expand " + At("A1._") + " " + At("A1._"), kExitOutputError, "lexkit: cannot expand"},
  });
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "new"));
  EXPECT_EQ(ScratchFolder::Read(folder_.path() / "old"), "an older file of that name");
  // A temporary file left behind by expand would be a fifth entry, even under a name this test
  // does not know. The empty braces make the end iterator.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 4);  // in, A1._, cut._, old
}

}  // namespace
}  // namespace lexkit
