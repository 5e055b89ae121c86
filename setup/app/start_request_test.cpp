/*
 * Checks that long options turned directly into a StartRequest match what the equivalent starter's
 * line gives when parsed. One test compares the two routes over a table of arguments, and the
 * other pins the exact fields for one set of options.
 */
#include <gtest/gtest.h>

#include "platform/text/ansi.h"
#include "setup/app/command_line.h"
#include "setup/app/launch_arguments.h"

namespace {

// The label tells which row failed, since the comparison runs in a loop.
void ExpectSameRequest(const StartRequest& a, const StartRequest& b, const std::string& what) {
  EXPECT_EQ(a.sourceDir, b.sourceDir) << what;
  EXPECT_EQ(a.moduleDir, b.moduleDir) << what;
  EXPECT_EQ(a.options, b.options) << what;
}

// The long options go into the run without being written into a starter's
// line and read back; what the run gets must be what that line gave, in
// both forms of the arguments.
TEST(StartRequest, ArgumentsGiveWhatTheirStartersLineGives) {
  // Covers long options, a starter's line as one argument or split into several, and no arguments.
  // The letter after the accented one is written as \x61 because a hex escape would otherwise
  // swallow the "a" as a further digit.
  const std::vector<std::vector<std::string>> cases = {
      {"--source", "D:\\"},
      {"--source=D:\\KIT", "--unattended"},
      {"--unattended", "--remove", "--source", "E:\\Proof Kit"},
      {"--source", "E:\\", "--admin", "--lang", "2070"},
      {"--source", "C:\\Kits\\Fran\xC3\xA7\x61is", "--unattended", "--modules", "ignored"},
      {"WEXO \"D:\\\" \"D:\\SETUP.EXE\" /s /L:1046"},
      {"WEXO", "\"D:\\\"", "\"D:\\SETUP.EXE\"", "/S"},
      {},
  };
  for (const std::vector<std::string>& args : cases) {
    LaunchArguments arguments;
    std::string error;
    ASSERT_TRUE(ParseLaunchArguments(args, arguments, error)) << error;
    const std::string what = args.empty() ? "(none)" : args.front() + " ...";
    ExpectSameRequest(StartRequestOf(arguments, "C:\\LEX"),
                      StartRequestFromCommandLine(platform::AnsiFromUtf8(StarterCommandLine(arguments, "C:\\LEX"))),
                      what);
  }
}

TEST(StartRequest, LongOptionsArriveAsGivenInAnsi) {
  LaunchArguments arguments;
  std::string error;
  ASSERT_TRUE(ParseLaunchArguments({"--source", "C:\\Fran\xC3\xA7\x61is", "--unattended", "--admin"}, arguments,
                                   error));
  // The module folder already ends in a backslash and gets no second one.
  const StartRequest request = StartRequestOf(arguments, "C:\\LEX\\");
  EXPECT_EQ(request.sourceDir, platform::AnsiFromUtf8("C:\\Fran\xC3\xA7\x61is"));
  EXPECT_EQ(request.moduleDir, "C:\\LEX\\");
  // "--admin" becomes the lower-case "/a", the form an unattended run honours.
  EXPECT_EQ(request.options, "/s /a");
  EXPECT_TRUE(WantsUnattendedRun(request.options));
  EXPECT_FALSE(WantsUnattendedRemoval(request.options));
}

}  // namespace
