#include "platform/text/code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/ansi.h"

namespace platform {
namespace {

class CodePage : public ::testing::Test {
 protected:
  void TearDown() override { SetAnsiCodePage(kDefaultAnsiCodePage); }

  void Use(std::uint32_t codePage) {
    ASSERT_TRUE(SetAnsiCodePage(codePage)) << codePage;
    ASSERT_EQ(GetACP(), codePage);
  }
};

// The Accessories group of each language, as its system stores the name.
TEST_F(CodePage, ConvertsEveryLanguagesOwnBytes) {
  const struct {
    std::uint32_t codePage;
    std::string ansi;
    std::string utf8;
  } cases[] = {
      {950, "\xaa\xfe\xc4\xdd\xc0\xb3\xa5\xce\xb5\x7b\xa6\xa1", "附屬應用程式"},
      {1250, "Pr\xeds\x6cu\x9a" "enstv\xed", "Príslušenství"},
      {1250, "Kell\xe9kek", "Kellékek"},
      {1250, "Pripomo\xe8ki", "Pripomočki"},
      {1252, "Tilbeh\xf8r", "Tilbehør"},
      {1252, "Zubeh\xf6r", "Zubehör"},
      {1253, "\xc2\xef\xe7\xe8\xde\xec\xe1\xf4\xe1", "Βοηθήματα"},
      {932, "\xb1\xb8\xbe\xbb\xd8", "ｱｸｾｻﾘ"},
      {949, "\xba\xb8\xc1\xb6\xc7\xc1\xb7\xce\xb1\xd7\xb7\xa5", "보조프로그램"},
      {1251, "\xd1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xfb\xe5", "Стандартные"},
      {936, "\xb8\xbd\xbc\xfe", "附件"},
      {1254, "T\xfcrk\xe7" "e \xfd\xf0", "Türkçe ığ"},
      {1257, "Lietuvi\xf8", "Lietuvių"},
  };
  for (const auto& c : cases) {
    Use(c.codePage);
    EXPECT_EQ(Utf8FromAnsi(c.ansi), c.utf8) << c.codePage;
    EXPECT_EQ(AnsiFromUtf8(c.utf8), c.ansi) << c.codePage;
    EXPECT_EQ(AnsiFromUtf16(Utf16FromAnsi(c.ansi)), c.ansi) << c.codePage;
  }
}

TEST_F(CodePage, EachLanguageGetsItsSystemsCodePage) {
  const struct {
    std::uint16_t langId;
    std::uint32_t codePage;
  } cases[] = {
      {1049, 1251}, {1029, 1250}, {1038, 1250}, {1060, 1250}, {1032, 1253}, {1041, 932},
      {1042, 949},  {1028, 950},  {3076, 950},  {2052, 936},  {4100, 936},  {1055, 1254},
      {1063, 1257}, {1031, 1252}, {1033, 1252}, {1046, 1252}, {19, 1252},   {1045, 1250},
      {0x081a, 1250}, {0x0c1a, 1251}, {0x241a, 1250}, {0x281a, 1251}, {0x042c, 1254}, {0x082c, 1251},
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiCodePageForLangId(c.langId), c.codePage) << c.langId;
}

TEST_F(CodePage, EveryByteOfASingleByteCodePageSurvivesARoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  for (std::uint32_t codePage : {874u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u}) {
    Use(codePage);
    EXPECT_EQ(AnsiFromUtf8(Utf8FromAnsi(all)), all) << codePage;
    EXPECT_EQ(AnsiFromUtf16(Utf16FromAnsi(all)), all) << codePage;
  }
  Use(1253);
  EXPECT_EQ(Utf8FromAnsi("\xaa"), "\xef\x9e\xaa");  // undefined in Greek: U+F7AA
  EXPECT_EQ(Utf8FromAnsi("\x81"), "\xc2\x81");      // undefined, a C1 control as in 1252
}

TEST_F(CodePage, DoubleByteTextKeepsItsTrailBytes) {
  Use(932);
  // "ソ" ends in the byte of a backslash, "ヂ" in that of a small a.
  EXPECT_EQ(Utf8FromAnsi("\x83\x5c\\\x83\x61"), "ソ\\ヂ");
  EXPECT_EQ(AnsiToUpper("\x83\x61" "a"), "\x83\x61" "A");
  EXPECT_EQ(AnsiToUpper("\x82\x81\x84\x77"), "\x82\x60\x84\x47");  // full-width a, Cyrillic zhe
  EXPECT_EQ(AnsiToLower("\x82\x60" "B"), "\x82\x81" "b");
  EXPECT_TRUE(AnsiEqualNoCase("\x83\x61" "x", "\x83\x61" "X"));
  EXPECT_FALSE(AnsiEqualNoCase("\x83\x61", "\x83\x41"));  // different characters, not cases of one
  EXPECT_TRUE(IsDBCSLeadByte('\x83'));
  EXPECT_FALSE(IsDBCSLeadByte('\xb1'));  // a half-width katakana stands alone
  EXPECT_EQ(Utf8FromAnsi("a\x83"), "a?");              // a lead byte at the end
  EXPECT_EQ(AnsiFromUtf8("\xe2\x82\xac"), "?");        // the euro sign is not in 932
  Use(949);
  EXPECT_EQ(Utf8FromAnsi("\xb0\\x"), "?\\x");          // no pair: the backslash stays
}

TEST_F(CodePage, LettersChangeCaseInTheirOwnCodePage) {
  Use(1251);
  EXPECT_EQ(AnsiToUpper("\xf1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xfb\xe5 \xff"),
            "\xd1\xd2\xc0\xcd\xc4\xc0\xd0\xd2\xcd\xdb\xc5 \xdf");  // стандартные я
  EXPECT_TRUE(AnsiEqualNoCase("\xd1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xfb\xe5",
                              "\xf1\xd2\xc0\xcd\xc4\xc0\xd0\xd2\xcd\xdb\xc5"));
  Use(1253);
  EXPECT_EQ(AnsiToUpper("\xe1\xe2"), "\xc1\xc2");  // αβ
  Use(1254);
  // The dotless i's capital is ASCII: it keeps its case so that both cases
  // of a name have host names of one length.
  EXPECT_EQ(AnsiToUpper("i\xfd"), "I\xfd");
  Use(1252);
  EXPECT_EQ(AnsiToUpper("\xe9\xff\x9a\xb5\xdf"), "\xc9\x9f\x8a\xb5\xdf");  // é ÿ š µ ß
}

// ASCII text is upper-cased sixteen bytes at a time: every ASCII byte, at
// every place of a group and in its tail, is cased as the code page cases it
// byte by byte; a letter beyond ASCII after it is still cased.
TEST_F(CodePage, LongTextUpperCasesAsItsBytesDo) {
  for (const int codePage : {1252, 1254, 932}) {
    Use(codePage);
    std::string ascii;
    for (int b = 1; b < 0x80; ++b) ascii += static_cast<char>(b);
    for (const std::string& text : {ascii, ascii.substr(3, 40), ascii.substr(60, 17)}) {
      std::string expected;
      for (const char c : text) expected += AnsiToUpper(c);
      EXPECT_EQ(AnsiToUpper(text), expected) << codePage << " " << text.size();
    }
  }
  Use(1252);
  EXPECT_EQ(AnsiToUpper("software\\bench\\spelling\xe9"), "SOFTWARE\\BENCH\\SPELLING\xc9");
  // Every length a group, a word or a byte at a time takes (the tails
  // overlap the groups before them), with the letters just inside and just
  // outside a-z, and one letter beyond ASCII at every place of the text.
  const std::string pattern = "`az{@AZ[a0z\\b.y~";
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += pattern[(i * 7) % pattern.size()];
    std::string expected;
    for (const char c : text) expected += AnsiToUpper(c);
    EXPECT_EQ(AnsiToUpper(text), expected) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string accented = text;
      accented[at] = '\xe9';
      std::string accentedExpected = expected;
      accentedExpected[at] = '\xc9';
      EXPECT_EQ(AnsiToUpper(accented), accentedExpected) << length << " " << at;
    }
  }
}

// The buffer form cases as the string form does, whatever the buffer held
// before (longer text, non-ASCII text that took the slow way).
TEST_F(CodePage, UpperCasingIntoABufferAgreesWithTheStringForm) {
  const std::string texts[] = {
      "HKEY_LOCAL_MACHINE\\Software\\Bench\\Spelling\\1024\\normal-and-some-more-levels",
      "ab", "", "setup.kit \xE9\xFF\x9A", "\x83\x61" "a", "\x82\x81\x84\x77", "i\xfd", "x\x83"};
  for (const int codePage : {1252, 1251, 1254, 932}) {
    Use(codePage);
    std::string buffer;
    for (const std::string& text : texts) {
      AnsiToUpperInto(text, buffer);
      EXPECT_EQ(buffer, AnsiToUpper(text)) << codePage << " " << text;
    }
  }
}

TEST_F(CodePage, ACodePageTheHostCannotConvertLeavesTheActiveOne) {
  Use(1251);
  EXPECT_FALSE(SetAnsiCodePage(1258));
  EXPECT_FALSE(SetAnsiCodePage(65001));
  EXPECT_FALSE(SetAnsiCodePage(12345));
  EXPECT_EQ(GetACP(), 1251u);
}

}  // namespace
}  // namespace platform
