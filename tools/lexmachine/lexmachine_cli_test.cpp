// The lexmachine program as a user runs it: its exit codes and messages.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/files/testing/program_run.h"
#include "platform/machine/zezivi_folder.h"
#include "tools/lexmachine/outcome.h"
#include "tools/lexmachine/scratch_image.h"

namespace lexmachine {
namespace {

namespace fs = std::filesystem;

using platform::testing::ProgramRun;

// `environment` stands before the program, so the shell sets those variables for this one run
// only. Left empty, it adds just a space, which the shell skips.
ProgramRun Lexmachine(const std::string& arguments, const std::string& environment = "") {
  return platform::testing::RunShell(environment + " " + LEXMACHINE_BINARY + " " + arguments);
}

// Keeps the shell from splitting or expanding the path. The path itself must hold no single quote,
// which would end the quoting.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class LexmachineCliTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(image_.InitOutcome().exitCode, kExitOk);
    // The leading space lets machine_ be appended straight to a command line; the option is
    // accepted after the subcommand and its arguments.
    machine_ = " --machine " + Quoted(image_.Root());
  }
  ScratchImage image_;
  std::string machine_;
};

TEST_F(LexmachineCliTest, InitThenDrivesSharesAndRegistryWork) {
  const fs::path fresh = image_.Folder() / "fresh";
  // The program makes this image itself, beside the fixture's. The commands below reach it through
  // `on`, not through machine_.
  const ProgramRun init = Lexmachine("init " + Quoted(fresh) + " --arch win32 --windows-version nt40 --zezivi");
  ASSERT_EQ(init.code, kExitOk) << init.output;
  const std::string on = " --machine " + Quoted(fresh);
  const fs::path medium = image_.MakeFolder("disk1");
  EXPECT_EQ(Lexmachine("drive add D: " + Quoted(medium) + " --type cdrom" + on).code, kExitOk);
  // Inside the shell's single quotes backslashes stay as they are, so after C++ escaping the
  // program receives \\SERVER\PROOF.
  EXPECT_EQ(Lexmachine("share add '\\\\SERVER\\PROOF' " + Quoted(medium) + " --drive N:" + on).code, kExitOk);
  const ProgramRun list = Lexmachine("drive list" + on);
  EXPECT_NE(list.output.find("D:  cdrom"), std::string::npos) << list.output;
  // The share name appears in the list as the remote name of N:, the drive mapped to it.
  EXPECT_NE(list.output.find("\\\\SERVER\\PROOF"), std::string::npos) << list.output;
  const ProgramRun query = Lexmachine("reg query 'HKLM\\Software\\Zivuduvad\\Zezivi\\8.0' BinDirPath" + on);
  EXPECT_EQ(query.code, kExitOk) << query.output;
  EXPECT_NE(query.output.find(kZeziviProgramFolder), std::string::npos) << query.output;
  // The same number comes back in two forms: query prints 0x10 with its decimal value 16, and
  // export writes eight hexadecimal digits, 00000010.
  EXPECT_EQ(Lexmachine("reg set 'HKCU\\Software\\T' N --type dword 0x10" + on).code, kExitOk);
  EXPECT_NE(Lexmachine("reg query 'HKCU\\Software\\T' N" + on).output.find("0x10 (16)"), std::string::npos);
  EXPECT_EQ(Lexmachine("reg export 'HKCU\\Software\\T'" + on).output,
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\T]\r\n\"N\"=dword:00000010\r\n\r\n");
  EXPECT_EQ(Lexmachine("reg delete 'HKCU\\Software\\T' N" + on).code, kExitOk);
}

TEST_F(LexmachineCliTest, TerminalTextIsUtf8AndRegistryTextAnsi) {
  // The o with umlaut is the two bytes C3 B6 in UTF-8 and the single byte F6 in the ANSI export,
  // so the checks below can tell which encoding was used.
  ASSERT_EQ(Lexmachine("reg set 'HKCU\\Software\\T' Gruppe Zubeh\xc3\xb6r" + machine_).code, kExitOk);
  // Export keeps regedit's ANSI bytes; query shows the terminal's UTF-8.
  EXPECT_NE(Lexmachine("reg export 'HKCU\\Software\\T'" + machine_).output.find("\"Gruppe\"=\"Zubeh\xf6r\""),
            std::string::npos);
  // Asked for as "gruppe" but printed as "Gruppe": lookup ignores case, and the stored spelling is
  // shown.
  EXPECT_NE(Lexmachine("reg query 'HKCU\\Software\\T' gruppe" + machine_).output.find("Gruppe    REG_SZ    Zubeh\xc3\xb6r"),
            std::string::npos);
}

TEST_F(LexmachineCliTest, TheImageComesFromMachineThenWineprefix) {
  // No single quotes here, so the shell turns each doubled backslash into one; the C++ literal
  // therefore needs four.
  EXPECT_EQ(Lexmachine("reg query HKLM\\\\Software\\\\Wine\\\\Drives", "WINEPREFIX=" + Quoted(image_.Root())).code,
            kExitOk);
  // --machine wins over WINEPREFIX, and may stand after the subcommand.
  const ProgramRun missing = Lexmachine("reg query HKLM --machine " + Quoted(image_.Folder() / "none"),
                                        "WINEPREFIX=" + Quoted(image_.Root()));
  EXPECT_EQ(missing.code, kExitImageUnusable);
  // The message must name the folder given with --machine, which shows that the valid WINEPREFIX
  // was not used in its place.
  EXPECT_NE(missing.output.find((image_.Folder() / "none").string()), std::string::npos) << missing.output;
  // Folder() is the scratch folder around the image, so it exists but is not an image itself.
  const ProgramRun notImage = Lexmachine("drive list", "WINEPREFIX=" + Quoted(image_.Folder()));
  EXPECT_EQ(notImage.code, kExitImageUnusable);
  EXPECT_NE(notImage.output.find("is not a machine image"), std::string::npos) << notImage.output;
  // HOME points into the scratch folder, so falling back to ~/.wine cannot reach the image of
  // whoever runs the test.
  EXPECT_EQ(Lexmachine("drive list", "HOME=" + Quoted(image_.Folder()) + " WINEPREFIX=").code, kExitImageUnusable);
}

TEST_F(LexmachineCliTest, ErrorsExitWithTheirCodes) {
  struct Case {
    std::string arguments;
    int code;
  };
  // Cases with machine_ act on the fixture's image and share it, in order. C: is refused because
  // the new image already has that drive and --force is not given; HKLM\Software is refused
  // because it has subkeys. For "tape" the folder /tmp exists, so the type alone is wrong.
  const Case cases[] = {
      {"", kExitUsage},
      {"frobnicate", kExitUsage},
      {"init", kExitUsage},
      {"init " + Quoted(image_.Root()), kExitRefused},
      {"init " + Quoted(image_.Folder() / "x") + " --arch arm", kExitUsage},
      {"init " + Quoted(image_.Folder() / "y") + " --windows-version win31", kExitUsage},
      {"reg query HKCR" + machine_, kExitUsage},
      {"reg query 'HKLM\\Software\\Nothing'" + machine_, kExitNotFound},
      {"reg set 'HKLM\\Software\\T' v --type dword nope" + machine_, kExitUsage},
      {"reg set 'HKLM\\Software\\T' v --type colour x" + machine_, kExitUsage},
      {"reg delete 'HKLM\\Software'" + machine_, kExitRefused},
      {"drive add D: " + Quoted(image_.Folder() / "none") + " --type hd" + machine_, kExitNotFound},
      {"drive add D: /tmp --type tape" + machine_, kExitUsage},
      {"drive add C: /tmp" + machine_, kExitRefused},
      {"share add SERVER " + Quoted(image_.Folder()) + machine_, kExitUsage},
      {"tools" + machine_, kExitOk},
      {"--help", kExitOk},
      {"reg set --help", kExitOk},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Lexmachine(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.output;
    // A failing command must also say something; the wording is left to the test of the
    // command-line style.
    if (c.code != kExitOk) {
      EXPECT_FALSE(run.output.empty()) << c.arguments;
    }
  }
  // The bad --arch value has to be found before init creates its folder.
  EXPECT_FALSE(fs::exists(image_.Folder() / "x"));
}

// One command-line style: each case is a command line, its exit code and
// the start of the first line it prints.
TEST_F(LexmachineCliTest, OneCommandLineStyle) {
  struct Case {
    std::string arguments;
    int code;
    std::string firstLine;
  };
  // Expected texts are only beginnings, so "lexmachine 1." holds for every 1.x version. For init,
  // --version prints the version even with win95 after it; the Windows version has its own option,
  // and the misspelled form of that gets a suggestion.
  const Case cases[] = {
      {"--version", kExitOk, "lexmachine 1."},
      {"init --version", kExitOk, "lexmachine 1."},
      {"drive list --version", kExitOk, "lexmachine 1."},
      {"tools --help", kExitOk, "list the proofing tools"},
      {"", kExitUsage, "lexmachine: a subcommand is required: init, drive, share, reg, tools"},
      {"tols", kExitUsage, "lexmachine: unknown subcommand 'tols'; did you mean 'tools'?"},
      {"drive lst", kExitUsage, "lexmachine: unknown subcommand 'lst'; did you mean 'list'?"},
      {"reg qurey HKLM", kExitUsage, "lexmachine: unknown subcommand 'qurey'; did you mean 'query'?"},
      {"drive list --jsno" + machine_, kExitUsage, "lexmachine: unknown option '--jsno'; did you mean '--json'?"},
      {"init " + Quoted(image_.Folder() / "v") + " --version win95", kExitOk, "lexmachine 1."},
      {"init " + Quoted(image_.Folder() / "w") + " --windows-versoin win95", kExitUsage,
       "lexmachine: unknown option '--windows-versoin'; did you mean '--windows-version'?"},
      {"tools --json" + machine_, kExitOk, "[]"},
      {"drive list --json" + machine_, kExitOk, "["},
      {"reg query 'HKLM\\Software\\Nothing'" + machine_, kExitNotFound, "lexmachine: "},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Lexmachine(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.output;
    // Cuts the output at the first line break, then to the length of the expected text. Output
    // without a line break is used whole, since find then gives npos.
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')).substr(0, c.firstLine.size()), c.firstLine)
        << c.arguments << "\n" << run.output;
  }
  // --version must win over the rest of the command line: the exit code is 0, yet no image may be
  // made.
  EXPECT_FALSE(fs::exists(image_.Folder() / "v"));
}

TEST_F(LexmachineCliTest, DriveListSpeaksJson) {
  const fs::path medium = image_.MakeFolder("cd");
  ASSERT_EQ(Lexmachine("drive add D: " + Quoted(medium) + " --type cdrom" + machine_).code, kExitOk);
  const ProgramRun list = Lexmachine("drive list --json" + machine_);
  EXPECT_EQ(list.code, kExitOk) << list.output;
  // The text depends on the indent of 2, which puts members at four spaces, and on ordered_json
  // keeping the order of insertion. A cdrom has no remote name, so "medium" follows "target"
  // directly.
  EXPECT_NE(list.output.find("\"drive\": \"D:\",\n    \"type\": \"cdrom\",\n    \"target\": \"" + medium.string() +
                             "\",\n    \"medium\": true"),
            std::string::npos)
      << list.output;
}

TEST_F(LexmachineCliTest, HelpListsTheExitCodes) {
  // Covers the main program and subcommands at both depths, since each has its own help text.
  for (const char* command : {"--help", "init --help", "drive add --help", "share add --help", "reg export --help"}) {
    const ProgramRun help = Lexmachine(command);
    EXPECT_EQ(help.code, kExitOk) << command;
    // Looks for the last code in the list, with the two spaces that kExitCodesHelp puts after the
    // number.
    EXPECT_NE(help.output.find("5  refused"), std::string::npos) << command << "\n" << help.output;
  }
}

}  // namespace
}  // namespace lexmachine
