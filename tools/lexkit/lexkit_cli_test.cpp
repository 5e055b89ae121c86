// The lexkit program as a user runs it: its exit codes and the messages that
// go with them.
#include <sys/wait.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "tools/lexkit/exit_codes.h"
#include "platform/files/testing/scratch_folder.h"

namespace lexkit {
namespace {

using platform::testing::ScratchFolder;

// The code stays -1 when the program could not be started or did not end by a normal exit, which
// no expected exit code matches.
struct ProgramRun {
  int code = -1;
  std::string output;  // standard output and error together
};

ProgramRun Lexkit(const std::string& arguments) {
  ProgramRun run;
  // popen passes on standard output only, so the shell joins standard error to it; the error
  // messages tested below would otherwise be lost.
  const std::string command = std::string(LEXKIT_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    // The buffer has no terminating zero, so the number of bytes read must be given.
    run.output.append(buffer, got);
  }
  // pclose returns a wait status and not the exit code. WEXITSTATUS has a meaning only when
  // WIFEXITED is true.
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The kit has two disks and its single file is on the second, so the kit file and the payload end
// up in different folders, DISK1 and DISK2.
class LexkitCliTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("in/a.lex", std::string(3000, 'a'));
    folder_.Write("in/kit.json", R"({"name": "K", "disks": ["1", "2"], "packages": [{"name": "Spelling", "files": [
        {"name": "A.LEX", "destination": "%TOOLDIR%", "source": "a.lex", "disk": 2}]}]})");
  }
  ScratchFolder folder_;
};

TEST_F(LexkitCliTest, BuildDumpVerifySucceed) {
  const ProgramRun build = Lexkit("build " + Quoted(folder_.path() / "in/kit.json") + " -o " + Quoted(folder_.path() / "out") +
                           " --compress");
  EXPECT_EQ(build.code, kExitOk) << build.output;
  const ProgramRun dump = Lexkit("dump --json " + Quoted(folder_.path() / "out/DISK1/SETUP.KIT"));
  EXPECT_EQ(dump.code, kExitOk) << dump.output;
  // Compression changes the stored name: the last letter of A.LEX becomes an underscore, and the
  // kit lists the file under that name.
  EXPECT_NE(dump.output.find("\"name\": \"A.LE_\""), std::string::npos) << dump.output;
  const ProgramRun verify = Lexkit("verify " + Quoted(folder_.path() / "out"));
  EXPECT_EQ(verify.code, kExitOk) << verify.output;
  EXPECT_NE(verify.output.find("1 file entries checked, 0 problems"), std::string::npos) << verify.output;
}

TEST_F(LexkitCliTest, ExitCodeSaysWhatWentWrong) {
  // This manifest has no "disks" field and so counts as one disk, which is why the message speaks
  // of a range from 1 to 1.
  folder_.Write("in/bad.json", R"({"name": "K", "packages": [{"name": "P", "files": [
      {"name": "A.LEX", "destination": "%TOOLDIR%", "source": "a.lex", "disk": 3}]}]})");
  // No folder can be made below a plain file, so an output path that starts with blocked/ fails
  // whoever runs the test, even a user for whom folder permissions do not count.
  folder_.Write("blocked", "a file where a folder should be");
  ASSERT_EQ(Lexkit("build " + Quoted(folder_.path() / "in/kit.json") + " -o " + Quoted(folder_.path() / "out")).code,
            kExitOk);
  // Takes away the one payload, so the kit still loads and verify has a problem to report, as
  // opposed to an input it cannot read.
  std::filesystem::remove(folder_.path() / "out/DISK2/A.LEX");
  struct Case {
    std::string arguments;
    int code;
    std::string message;
  };
  // Each row is a command that must fail, with its exit code and a piece of text that may stand
  // anywhere in the output. Rows write only to paths that no other row reads, so their order does
  // not matter.
  const Case cases[] = {
      {"", kExitUsage, "lexkit: a subcommand is required: dump, build, compress, expand, verify"},
      {"build", kExitUsage, "lexkit: MANIFEST is required (see lexkit build --help)"},
      {"frobnicate x", kExitUsage, "lexkit: unknown subcommand 'frobnicate' (see lexkit --help)"},
      {"build " + Quoted(folder_.path() / "in/bad.json") + " -o " + Quoted(folder_.path() / "o2"), kExitInputError,
       "bad.json: packages[0].files[0]: \"disk\" 3 is not between 1 and 1"},
      {"build " + Quoted(folder_.path() / "in/none.json") + " -o " + Quoted(folder_.path() / "o3"), kExitInputError,
       "none.json: cannot be read"},
      {"build " + Quoted(folder_.path() / "in/kit.json") + " -o " + Quoted(folder_.path() / "blocked/out"),
       kExitOutputError, "blocked/out"},
      {"dump " + Quoted(folder_.path() / "in/a.lex"), kExitInputError, "not a readable kit file"},
      {"verify " + Quoted(folder_.path() / "in"), kExitInputError, "no SETUP.KIT here or in DISK1"},
      {"verify " + Quoted(folder_.path() / "out"), kExitVerifyProblems, "files[0] \"A.LEX\" (disk 2): missing from"},
      {"compress " + Quoted(folder_.path() / "in/none") + " " + Quoted(folder_.path() / "x"), kExitInputError,
       "cannot compress"},
      {"expand " + Quoted(folder_.path() / "in/a.lex") + " " + Quoted(folder_.path() / "blocked/x"), kExitOutputError,
       "cannot expand"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Lexkit(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.output;
    // EXPECT lets the loop go on, so one run shows all rows that fail; the command line in the
    // message tells which.
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

TEST_F(LexkitCliTest, CompressAndExpandRoundTrip) {
  const std::filesystem::path in = folder_.path() / "in/a.lex";
  ASSERT_EQ(Lexkit("compress " + Quoted(in) + " " + Quoted(folder_.path() / "A.LE_")).code, kExitOk);
  // 3000 equal bytes shrink a great deal, so a smaller file shows that compress did not simply
  // copy its input. The round trip alone would not show that.
  EXPECT_LT(std::filesystem::file_size(folder_.path() / "A.LE_"), 3000u);
  ASSERT_EQ(Lexkit("expand " + Quoted(folder_.path() / "A.LE_") + " " + Quoted(folder_.path() / "back")).code, kExitOk);
  EXPECT_EQ(ScratchFolder::Read(folder_.path() / "back"), ScratchFolder::Read(in));
}

TEST(LexkitHelpTest, HelpListsTheExitCodes) {
  const ProgramRun help = Lexkit("--help");
  EXPECT_EQ(help.code, kExitOk);
  // The help must contain the shared text word for word, so the list of codes shown to users
  // cannot drift from kExitCodesHelp.
  EXPECT_NE(help.output.find(kExitCodesHelp), std::string::npos) << help.output;
}

}  // namespace
}  // namespace lexkit
