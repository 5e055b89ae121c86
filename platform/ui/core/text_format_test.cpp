/*
 * Runs tables of formats, arguments and expected texts through wsprintfA and compares the results
 * exactly. The tables cover normal placeholders, arguments that are missing or of the wrong kind,
 * malformed placeholders and the length limit. Format makes the call for these tables and also
 * checks the returned length; the last test goes through FormatText instead.
 */
#include "platform/ui/core/text_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct Case {
  const char* what;
  std::string format;
  // FormatArg keeps only a view of its text, so the strings named in a table must outlive it;
  // literals do.
  std::vector<FormatArg> args;
  std::string expected;
};

std::string Format(const Case& c) {
  std::string out;
  int length = wsprintfA(out, c.format, std::span<const FormatArg>(c.args));
  // EXPECT lets the test go on after a wrong length, so the text is still compared.
  EXPECT_EQ(length, static_cast<int>(out.size())) << c.what;
  return out;
}

// For "[%05d]" with -42 the two zeros go between the sign and the digits, giving "-0042".
TEST(TextFormat, FillsPlaceholdersFromTheArgumentsGiven) {
  const std::vector<Case> cases = {
      {"text", "Welcome to the %s Setup.", {"Spanish Proofing Tools"}, "Welcome to the Spanish Proofing Tools Setup."},
      {"decimal", "Setup needs disk %d.", {2}, "Setup needs disk 2."},
      {"negative decimal", "%d", {-42}, "-42"},
      {"size in K", "%d K", {2500}, "2500 K"},
      {"unsigned of -1", "%u", {-1}, "4294967295"},
      {"long prefix ignored", "%ld/%lu/%lx", {7, 8u, 255}, "7/8/ff"},
      {"hex upper and alternate", "%X %#x", {0xBEEF, 31}, "BEEF 0x1f"},
      {"character", "[%c]", {'A'}, "[A]"},
      {"percent", "100%% done", {}, "100% done"},
      {"two texts in order", "%s and %s", {"Excel", "Word"}, "Excel and Word"},
      {"width right-aligned", "[%5d]", {42}, "[   42]"},
      {"width left-aligned", "[%-5s]", {"ab"}, "[ab   ]"},
      {"zero padded", "[%05d]", {-42}, "[-0042]"},
      {"precision cuts text", "[%.3s]", {"abcdef"}, "[abc]"},
      {"precision pads digits", "[%.4u]", {7u}, "[0007]"},
      {"ANSI bytes pass through", "%s", {"\xC9t\xE9"}, "\xC9t\xE9"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c), c.expected) << c.what;
}

// The spaces around an empty placeholder stay, which is why "Use the spelling  and ." has two in a
// row.
TEST(TextFormat, PlaceholdersBeyondTheArgumentsReadNothing) {
  // A translated text may hold more placeholders than the code supplies.
  const std::vector<Case> cases = {
      {"no arguments at all", "%s %d %u %x %c|", {}, " 0 0 0 |"},
      {"one of three", "Use %s %s and %s.", {"the spelling"}, "Use the spelling  and ."},
      {"number where text was expected", "Drive %s", {3}, "Drive 3"},
      {"text where a number was expected", "%d K", {"C:\\"}, "0 K"},
      {"text as a character", "%c", {"Yes"}, "Y"},
      {"empty text as a character", "[%c]", {""}, "[]"},
      {"null text", "[%s]", {static_cast<const char*>(nullptr)}, "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c), c.expected) << c.what;
}

// The zero-byte row passes a length of 5, because a string built from the bare literal would
// already end at "ab".
TEST(TextFormat, MalformedPlaceholdersAreCopiedAsText) {
  const std::vector<Case> cases = {
      {"unknown type", "%q%s", {"x"}, "%qx"},
      {"percent at the end", "50%", {}, "50%"},
      {"flags then the end", "50%-0", {}, "50%-0"},
      {"float is not formatted", "%f", {1}, "%f"},
      {"text stops at a zero byte", std::string("ab\0cd", 5), {}, "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c), c.expected) << c.what;
}

// The huge width is capped at 1023, so 1022 spaces precede the "1".
TEST(TextFormat, ResultIsCutAtTheBufferLimit) {
  // Declared before the table because the long argument row holds a view of it.
  std::string huge(5000, 'x');
  const std::vector<Case> cases = {
      {"long literal", huge, {}, std::string(kFormatMaxChars, 'x')},
      {"long argument", "ab%s", {huge}, "ab" + std::string(kFormatMaxChars - 2, 'x')},
      {"huge width", "%99999999999999999999d", {1}, std::string(kFormatMaxChars - 1, ' ') + "1"},
      {"huge precision", "%.99999999999u", {1u}, std::string(kFormatMaxChars - 1, '0') + "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c), c.expected) << c.what;
}

TEST(TextFormat, FormatTextReturnsTheSameText) {
  EXPECT_EQ(FormatText("The installation of %s was successful.", {"Dutch Proofing Tools"}),
            "The installation of Dutch Proofing Tools was successful.");
}

}  // namespace
}  // namespace platform
