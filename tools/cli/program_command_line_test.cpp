/*
 * Tries the command-line helpers on a small CLI11 program that the fixture builds afresh for each
 * test. DiagnoseWords gets bare word lists and is judged by the text it returns, while
 * ParseProgramArguments gets whole argv arrays and is judged by its result, the exit code and what
 * it prints. Parsed values land in the fixture's members, where the last test reads them.
 */
#include "tools/cli/program_command_line.h"

#include <gtest/gtest.h>

namespace lexcli {
namespace {

// A program shaped like lexmachine: a program option, subcommands with
// their own subcommands, options with values and flags.
class ProgramCommandLineTest : public testing::Test {
 protected:
  void SetUp() override {
    app_.require_subcommand(1);
    app_.add_option("--machine", machine_, "the image");
    CLI::App* dump = app_.add_subcommand("dump", "show");
    // With fallthrough, a subcommand passes an option it does not know up to its parent, so `dump
    // kit --machine /m` still reaches the program's own option.
    dump->fallthrough();
    dump->add_option("kit", kit_)->required();
    dump->add_flag("--json", json_);
    CLI::App* drive = app_.add_subcommand("drive", "drives");
    drive->fallthrough();
    drive->require_subcommand(1);
    CLI::App* add = drive->add_subcommand("add", "add one");
    add->fallthrough();
    add->add_option("--type", type_);
    drive->add_subcommand("list", "list them")->fallthrough();
    // This has to come last: a subcommand added afterwards would get no flag, and `drive add
    // --version` would be a usage error.
    AddVersionFlags(app_, "prog");
  }

  CLI::App app_{"a program", "prog"};
  std::string machine_;
  std::string kit_;
  std::string type_;
  bool json_ = false;
};

TEST_F(ProgramCommandLineTest, NamesTheMistakeAndTheNearestName) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  // An empty problem means the words are accepted. `frobnicate` is near no known name, so no
  // suggestion follows, and `--machin=/m` is reported without its value.
  const Case cases[] = {
      {{"dmp", "x"}, "unknown subcommand 'dmp'; did you mean 'dump'?"},
      {{"frobnicate"}, "unknown subcommand 'frobnicate'"},
      {{"dump", "--jsn", "x"}, "unknown option '--jsn'; did you mean '--json'?"},
      {{"dump", "--machin=/m", "x"}, "unknown option '--machin'; did you mean '--machine'?"},
      {{"drive", "lst"}, "unknown subcommand 'lst'; did you mean 'list'?"},
      {{"drive", "add", "--tpye", "cdrom"}, "unknown option '--tpye'; did you mean '--type'?"},
      {{}, "a subcommand is required: dump, drive"},
      {{"--machine", "/m", "drive"}, "a subcommand is required: add, list"},
      // A value is not taken for a subcommand, and words after "--" are data.
      {{"--machine", "dmp", "dump", "x"}, ""},
      {{"dump", "x", "--", "--jsn"}, ""},
      {{"drive", "add", "--type=hd", "--machine", "/m"}, ""},
      {{"dump", "x", "--version"}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DiagnoseWords(app_, c.args), c.problem) << testing::PrintToString(c.args);
  }
}

TEST_F(ProgramCommandLineTest, UsageErrorsEndWithTheUsageCode) {
  const char* argv[] = {"prog", "dmp", "x"};
  // Neither 0 nor the usage code 7, so the check below passes only if the call stores a code.
  int code = -1;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ParseProgramArguments(app_, "prog", 3, argv, 7, code));
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 7);
  EXPECT_EQ(message, "prog: unknown subcommand 'dmp'; did you mean 'dump'? (see prog --help)\n");
}

TEST_F(ProgramCommandLineTest, EverySubcommandHasVersionAndHelp) {
  // These arrays have no closing null pointer, so the parser must go by the count it is given.
  for (std::vector<const char*> argv : {std::vector<const char*>{"prog", "--version"},
                                        {"prog", "drive", "add", "--version"},
                                        {"prog", "dump", "--help"}}) {
    int code = -1;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ParseProgramArguments(app_, "prog", static_cast<int>(argv.size()), argv.data(), 7, code));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(output.empty());
    if (std::string(argv.back()) == "--version") {
      EXPECT_EQ(output, VersionText("prog") + "\n");
    }
  }
}

TEST_F(ProgramCommandLineTest, KnownWordsParse) {
  // The program's option comes after the subcommand here, so this also tests the fallthrough set
  // up above.
  const char* argv[] = {"prog", "dump", "kit", "--json", "--machine", "/m"};
  int code = -1;
  EXPECT_TRUE(ParseProgramArguments(app_, "prog", 6, argv, 7, code));
  EXPECT_TRUE(json_);
  EXPECT_EQ(machine_, "/m");
}

}  // namespace
}  // namespace lexcli
