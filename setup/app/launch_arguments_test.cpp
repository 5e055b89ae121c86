/*
 * Checks how lexinstall's argument list is read and which command line it becomes. The tables feed
 * words to ParseLaunchArguments and compare either the line StarterCommandLine makes of the result
 * or the reason given for a refusal. One test sends the built line on through the parser of
 * command_line.h, so that its meaning is checked as well as its spelling. The work is done on
 * strings in memory, and each case starts with a fresh LaunchArguments, because the reader fills
 * in the object it is handed.
 */
#include "setup/app/launch_arguments.h"

#include <gtest/gtest.h>

#include "setup/app/command_line.h"

namespace {

struct LineCase {
  std::vector<std::string> args;
  const char* line;  // the command line the program parses
};

TEST(LaunchArguments, LongOptionsBecomeTheStartersCommandLine) {
  // The line has a fixed order whatever the order of the options: --source given last still comes
  // first, and /s stands before /u. --machine leaves no trace in it. The starter's own words keep
  // their case, so /S stays /S, and no arguments at all are accepted and give an empty line.
  const LineCase cases[] = {
      {{"--source", "D:\\"}, "WEXO \"D:\\\" \"C:\\LEX\\LEXINSTALL.EXE\""},
      {{"--source=D:\\KIT", "--unattended"}, "WEXO \"D:\\KIT\" \"C:\\LEX\\LEXINSTALL.EXE\" /s"},
      {{"--unattended", "--remove", "--source", "E:\\"}, "WEXO \"E:\\\" \"C:\\LEX\\LEXINSTALL.EXE\" /s /u"},
      {{"--source", "E:\\", "--admin", "--lang", "2070"},
       "WEXO \"E:\\\" \"C:\\LEX\\LEXINSTALL.EXE\" /a /L:2070"},
      {{"--machine", "/img", "--source", "/media/cd"}, "WEXO \"/media/cd\" \"C:\\LEX\\LEXINSTALL.EXE\""},
      // the starter's form: the words joined with blanks
      {{"WEXO \"D:\\\" \"D:\\SETUP.EXE\" /s"}, "WEXO \"D:\\\" \"D:\\SETUP.EXE\" /s"},
      {{"WEXO", "\"D:\\\"", "\"D:\\SETUP.EXE\"", "/S"}, "WEXO \"D:\\\" \"D:\\SETUP.EXE\" /S"},
      {{"--machine=/img", "WEXO", "\"A:\\\"", "\"A:\\S.EXE\""}, "WEXO \"A:\\\" \"A:\\S.EXE\""},
      {{}, ""},
  };
  for (const LineCase& c : cases) {
    LaunchArguments arguments;
    std::string error;
    ASSERT_TRUE(ParseLaunchArguments(c.args, arguments, error)) << error;
    // The module folder is passed without a closing backslash here and with one in the next test;
    // the line must hold exactly one before LEXINSTALL.EXE.
    EXPECT_EQ(StarterCommandLine(arguments, "C:\\LEX"), c.line);
  }
}

TEST(LaunchArguments, TheBuiltLineMeansWhatTheOptionsSay) {
  LaunchArguments arguments;
  std::string error;
  ASSERT_TRUE(ParseLaunchArguments({"--source", "D:\\KIT", "--modules", "ignored", "--unattended", "--remove",
                                    "--admin", "--lang", "1040"},
                                   arguments, error));
  std::string source, modules, options;
  ParseCommandLineText(CommandLineAfterMarker(StarterCommandLine(arguments, "C:\\MODS\\")), source, modules,
                       options);
  EXPECT_EQ(source, "D:\\KIT");
  EXPECT_EQ(modules, "C:\\MODS\\");
  EXPECT_TRUE(WantsUnattendedRun(options));
  EXPECT_TRUE(WantsUnattendedRemoval(options));
  EXPECT_TRUE(WantsAdminMode(options, true));
  EXPECT_EQ(RequestedResourceLanguage(options), 1040u);
}

TEST(LaunchArguments, DashWordsInsideTheStartersLineAreItsOwn) {
  LaunchArguments arguments;
  std::string error;
  // -x passes because it follows WEXO, the first word of the starter's form. Standing alone, or
  // ahead of that word, a dash word is refused as an unknown option, as the table of wrong
  // arguments shows.
  ASSERT_TRUE(ParseLaunchArguments({"WEXO", "\"D:\\\"", "\"D:\\S.EXE\"", "-x", "/s"}, arguments, error)) << error;
  EXPECT_EQ(StarterCommandLine(arguments, "C:\\LEX"), "WEXO \"D:\\\" \"D:\\S.EXE\" -x /s");
}

TEST(LaunchArguments, MachineHelpAndVersionAreRead) {
  LaunchArguments arguments;
  std::string error;
  // Help, version and the machine folder do not count as the long form, so they are accepted
  // without --source.
  ASSERT_TRUE(ParseLaunchArguments({"--machine", "/tmp/m", "--help", "--version"}, arguments, error));
  EXPECT_EQ(arguments.machine, "/tmp/m");
  EXPECT_TRUE(arguments.help);
  EXPECT_TRUE(arguments.version);
  EXPECT_FALSE(arguments.UsesLongForm());
}

TEST(LaunchArguments, WrongArgumentsAreRefusedWithAReason) {
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--sauce", "D:\\"}, "unknown option --sauce"},
      {{"--source"}, "--source needs a value"},
      {{"--machine"}, "--machine needs a value"},
      {{"--source", "D:\\", "--lang", "it"}, "--lang takes a language number"},
      {{"--source", "D:\\", "--lang", "-1040"}, "--lang takes a language number"},
      {{"--source", "D:\\", "--lang", "99999999999"}, "--lang takes a language number"},
      {{"--source", "D:\\\"x"}, "double quote"},
      {{"--unattended", "WEXO \"D:\\\" \"D:\\S.EXE\""}, "not both"},
      // Usage errors rather than a wizard that starts on the wrong thing.
      {{"-x"}, "unknown option -x"},
      {{"-V"}, "unknown option -V"},
      {{"--machine", "/m", "-s", "WEXO"}, "unknown option -s"},
      {{"--source", "D:\\", "--remove"}, "--remove works only with --unattended; the wizard offers removal"},
      {{"--unattended"}, "--source DIR is needed"},
      {{"--unattended", "--remove"}, "--source DIR is needed"},
      {{"--admin", "--lang", "1040"}, "--source DIR is needed"},
  };
  // Only a part of each message is compared, so the words around it may change. A double quote in
  // a folder is refused because the line encloses the folder in quotes, and 99999999999 is refused
  // as a language although it is all digits.
  for (const auto& c : cases) {
    LaunchArguments arguments;
    std::string error;
    EXPECT_FALSE(ParseLaunchArguments(c.args, arguments, error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(LaunchArguments, NoDesktopEntryGoesWithEitherForm) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--no-desktop-entry", "WEXO", "\"D:\\\"", "\"D:\\SETUP.EXE\"", "/s"},
        std::vector<std::string>{"--source", "D:\\", "--unattended", "--no-desktop-entry"}}) {
    LaunchArguments arguments;
    std::string error;
    ASSERT_TRUE(ParseLaunchArguments(args, arguments, error)) << error;
    EXPECT_TRUE(arguments.noDesktopEntry);
  }
}

TEST(LaunchArguments, TheHelpShowsExamplesAndEveryExitCode) {
  const std::string usage = LaunchUsage();
  // The blanks around each code keep it apart from longer ones: "  2 " is not found in "  20 ".
  for (const char* text : {"--source DIR", "--unattended", "Examples:", "WEXO", "  0 ", "  2 ", "  3 ", "  10 ",
                           "  18 ", "  19 ", "  20 ", "  21 ", "  22 ", "  23 ", "--no-desktop-entry"}) {
    EXPECT_NE(usage.find(text), std::string::npos) << text;
  }
}

}  // namespace
