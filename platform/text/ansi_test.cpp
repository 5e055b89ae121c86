/*
 * Tests the conversions and case mapping of ANSI text on whole strings. No test selects a code
 * page, so the expected bytes hold only while the default, Windows-1252, is active.
 */
#include "platform/text/ansi.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Ansi, EveryByteSurvivesUtf8AndUtf16RoundTrips) {
  std::string all;
  // The 255 bytes include the five that 1252 leaves undefined, such as 0x81; they survive because
  // each decodes to a placeholder character that encodes back to the same byte.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(AnsiFromUtf8(Utf8FromAnsi(all)), all);
  EXPECT_EQ(AnsiFromUtf16(Utf16FromAnsi(all)), all);
}

TEST(Ansi, ConvertsTheCodePagesOwnLetters) {
  struct Case {
    std::string ansi;
    std::string utf8;
  } cases[] = {
      {"Portugu\xEAs", "Portugu\xC3\xAAs"},  // ê
      {"\x80", "\xE2\x82\xAC"},              // euro sign
      {"\x9F", "\xC5\xB8"},                  // Ÿ
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8FromAnsi(c.ansi), c.utf8);
    EXPECT_EQ(AnsiFromUtf8(c.utf8), c.ansi);
  }
}

TEST(Ansi, WhatTheCodePageLacksBecomesAQuestionMark) {
  EXPECT_EQ(AnsiFromUtf8("\xE4\xB8\xAD"), "?");            // a CJK character
  EXPECT_EQ(AnsiFromUtf8("a\xC3"), "a?");                  // cut sequence
  // The explicit length matters from here on: the whole sequence is consumed before its value is
  // found too small, so it yields one '?' and not one per byte.
  EXPECT_EQ(AnsiFromUtf8(std::string_view("\xC0\x80", 2)), "?");          // overlong NUL
  EXPECT_EQ(AnsiFromUtf8(std::string_view("\xE0\x80\x80", 3)), "?");      // overlong NUL
  EXPECT_EQ(AnsiFromUtf8("\xED\xA0\x80"), "?");                           // a surrogate
  EXPECT_EQ(AnsiFromUtf16(u"\U0001F600x"), "?x");          // outside the BMP
}

TEST(Ansi, UpperCasingAndComparisonIgnoreCaseOfAccentedLetters) {
  // The accented letters make the ASCII fast path give up, so this result comes from the case
  // table.
  EXPECT_EQ(AnsiToUpper("setup.kit \xE9\xFF\x9A"), "SETUP.KIT \xC9\x9F\x8A");
  EXPECT_EQ(AnsiToLower("SETUP \xC9"), "setup \xE9");
  // These two signs lie 0x20 apart just as letter pairs do, so a rule based on distance alone
  // would turn 0xF7 into 0xD7.
  EXPECT_EQ(AnsiToUpper("\xF7\xD7"), "\xF7\xD7");  // division and multiplication signs
  EXPECT_TRUE(AnsiEqualNoCase("Software\\Wine", "SOFTWARE\\wine"));
  EXPECT_LT(AnsiCompareNoCase("abc", "ABD"), 0);
  EXPECT_LT(AnsiCompareNoCase("ab", "ABC"), 0);
  EXPECT_GT(AnsiCompareNoCase("b", "A"), 0);
}

}  // namespace
}  // namespace platform
