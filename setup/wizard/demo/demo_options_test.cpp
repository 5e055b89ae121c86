/*
 * Runs ParseDemoOptions on a full, an empty, several faulty and two differently written command
 * lines, checking the values or the exact error text.
 */
#include "setup/wizard/demo/demo_options.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoOptions, ReadsEveryOption) {
  DemoOptions options;
  std::string error;
  ASSERT_TRUE(ParseDemoOptions({"--message", "0x34", "--text", "197", "--caption", "109", "--about", "--end",
                                "--module", "1046", "--module-dir", "/m", "--screenshot", "a.png"},
                               options, error))
      << error;
  EXPECT_EQ(options.messageStyle, 0x34u);
  EXPECT_EQ(options.textId, 197u);
  EXPECT_EQ(options.captionId, 109u);
  EXPECT_TRUE(options.about);
  EXPECT_TRUE(options.end);
  EXPECT_EQ(options.module, 1046u);
  EXPECT_EQ(options.moduleDir, "/m");
  EXPECT_EQ(options.screenshot, "a.png");
}

// The optional fields stay unset, which is how the program tells that nothing was asked for; only
// the caption starts with a value, 109.
TEST(DemoOptions, NothingGivenShowsTheFrameAlone) {
  DemoOptions options;
  std::string error;
  ASSERT_TRUE(ParseDemoOptions({}, options, error));
  EXPECT_FALSE(options.messageStyle);
  EXPECT_FALSE(options.about);
  EXPECT_EQ(options.captionId, 109u);
}

// The cases cover the missing value, trailing characters, the empty word, the minus sign, the
// first number beyond 32 bits (4294967295 + 1) and an unknown name.
TEST(DemoOptions, RejectsWhatItCannotRead) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--message"}, "--message needs a value"},
      {{"--message", "12x"}, "--message: not a number: 12x"},
      {{"--message", ""}, "--message: not a number: "},
      {{"--module", "-1"}, "--module: not a number: -1"},
      {{"--text", "4294967296"}, "--text: not a number: 4294967296"},
      {{"--bogus"}, "unknown option --bogus"},
  };
  for (const Case& c : cases) {
    DemoOptions options;
    std::string error;
    EXPECT_FALSE(ParseDemoOptions(c.args, options, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(DemoOptions, NumbersAreDecimalOrHexadecimal) {
  DemoOptions options;
  std::string error;
  ASSERT_TRUE(ParseDemoOptions({"--message", "16"}, options, error));
  EXPECT_EQ(options.messageStyle, 16u);
  // The same object is filled again, so this also shows that a later value replaces an earlier
  // one.
  ASSERT_TRUE(ParseDemoOptions({"--message", "0x134"}, options, error));
  EXPECT_EQ(options.messageStyle, 0x134u);
}

}  // namespace
