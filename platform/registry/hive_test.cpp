/*
 * Checks that Wine registry text parsed into a Hive renders back unchanged, and that an edit
 * rewrites only the blocks it has to. The whole-hive tests parse a corpus file or a literal, or
 * start from an empty hive, find keys with KeyAt, change them through the hive and compare Render,
 * or a second Parse of its output, with what is expected. MarkSaved then makes the changed state
 * the stored one, from which later edits start. Other tests call the escaping, value rendering and
 * name comparison functions directly, with no hive. The tests share constants and helpers but no
 * mutable state.
 */
#include "platform/registry/hive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/hive_escape.h"
#include "platform/registry/hive_name.h"
#include "platform/registry/hive_value.h"

namespace platform {
namespace {

// A file that cannot be opened fails the test but does not stop it: the caller goes on with an
// empty string, so further failures may follow from the first one. Without LEX_SOURCE_DIR the path
// is relative to the working directory.
std::string CorpusFile(const std::string& name) {
  const char* top = std::getenv("LEX_SOURCE_DIR");
  // Binary mode keeps the line ends as they are stored, which the byte-for-byte comparisons depend
  // on.
  std::ifstream in(std::string(top ? top : ".") + "/fuzz/corpus/hive/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Walks down from the root one name at a time. A missing level turns `key` null and the remaining
// names leave it so, hence the result is null rather than the deepest key found. An empty path
// gives the root.
HiveKey* KeyAt(Hive& hive, const std::vector<std::u16string>& path) {
  HiveKey* key = hive.Root();
  for (const auto& name : path) {
    key = key ? Hive::Child(key, name) : nullptr;
  }
  return key;
}

// Adds no terminating zero. Callers append u'\0' themselves when the stored string has one, so
// that strings with and without it can both be tested.
std::vector<std::uint8_t> Utf16Data(std::u16string_view text) { return BytesFromUnits(text); }

// The text of the block whose header starts with `header` (up to the next
// block).
std::string BlockOf(const std::string& text, const std::string& header) {
  // The newline in front ties the match to the start of a line. It also means that a header on the
  // very first line of the text is not found.
  const auto start = text.find("\n" + header);
  // A visible marker instead of an empty string, so that a failed comparison shows that the block
  // was not there.
  if (start == std::string::npos) return "<missing>";
  const auto end = text.find("\n\n[", start + 1);
  // The length runs from the character after the leading newline up to and including the newline
  // at `end`. With start 10 and end 50 that is 40 characters, 11 to 50: the block keeps its last
  // line end but not the blank line after it.
  return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

// A FILETIME, counted in units of 100 ns. Subtracting the distance between 1601 and 1970 and
// dividing by 10000000 gives the header's seconds, 1696409855 here; the fraction of about 0.89 s
// is cut off, so only the #time line carries the full value.
constexpr std::uint64_t kSomeTime = 0x1d9f6a0d1c8a0ffULL;
// The header's seconds for kSomeTime.
const std::string kSomeSeconds = std::to_string((kSomeTime - 116444736000000000ULL) / 10000000ULL);

// The inputs include forms a writer would not choose itself, such as duplicate keys, CRLF line
// ends and a missing last newline. They must come back as they were, so rendering an unchanged
// hive may not tidy anything.
TEST(HiveTest, UndamagedFilesRenderBackByteForByte) {
  for (const char* name : {"all-value-types.reg", "win64-view.reg", "crlf-line-ends.reg",
                           "unsorted-and-duplicate-keys.reg", "no-final-newline.reg",
                           "many-values-in-reverse-order.reg", "many-continuation-lines.reg"}) {
    const std::string text = CorpusFile(name);
    Hive hive = Hive::Parse(text, name);
    EXPECT_FALSE(hive.Damaged()) << name << ": " << hive.Error();
    EXPECT_EQ(hive.Render(), text) << name;
    // Asked after Render on purpose: neither parsing nor rendering may count as a change, or a
    // hive that was only read would look as if it needed writing.
    EXPECT_FALSE(hive.Modified()) << name;
  }
}

TEST(HiveTest, ReadsEveryValueForm) {
  Hive hive = Hive::Parse(CorpusFile("all-value-types.reg"), "t.reg");
  // Spelt in another case than the file's "Software" and "Types", so the lookup has to ignore
  // case.
  const HiveKey* types = KeyAt(hive, {u"SOFTWARE", u"types"});
  ASSERT_NE(types, nullptr);
  struct Case {
    std::u16string name;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  };
  // 33 bytes, 0x00 to 0x20. At three characters a byte they do not fit on one rendered line, so
  // this value also covers data that goes on over a line end.
  std::vector<std::uint8_t> longBinary;
  for (int i = 0; i <= 0x20; ++i) longBinary.push_back(static_cast<std::uint8_t>(i));
  // The data is listed as stored, low byte first: a dword of deadbeef is ef be ad de. "Empty" and
  // "EmptyNoZero" differ on purpose, two zero bytes against no data at all. "Multi" needs the
  // explicit length 9 (3+1+3+1+1), as the string constructor would otherwise stop at the first
  // zero.
  const Case cases[] = {
      {u"", 1, Utf16Data(std::u16string(u"default text") + u'\0')},
      {u"Binary", 3, {0x00, 0x01, 0x7f, 0x80, 0xff}},
      {u"BinaryLong", 3, longBinary},
      {u"Dword", 4, {0xef, 0xbe, 0xad, 0xde}},
      {u"DwordShort", 4, {0x01, 0x02}},
      {u"Empty", 1, {0, 0}},
      {u"EmptyNoZero", 1, {}},
      {u"Expand", 2, Utf16Data(std::u16string(u"%SystemRoot%\\system32") + u'\0')},
      {u"ExpandHex", 2, {0x41, 0, 0x42, 0}},
      {u"Multi", 7, Utf16Data(std::u16string(u"one\0two\0\0", 9))},
      {u"None", 0, {}},
      {u"Qword", 0xb, {1, 2, 3, 4, 5, 6, 7, 8}},
      {u"StrPrefix", 1, Utf16Data(std::u16string(u"old style") + u'\0')},
  };
  for (const Case& c : cases) {
    const HiveValue* value = Hive::Value(types, c.name);
    // Stops the test before the null value would be dereferenced. The name is narrowed unit by
    // unit just for the message.
    ASSERT_NE(value, nullptr) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(value->type, c.type) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(value->data, c.data) << std::string(c.name.begin(), c.name.end());
  }
  const HiveKey* escapes = KeyAt(hive, {u"Software", u"Types", u"Escapes"});
  ASSERT_NE(escapes, nullptr);
  const struct {
    std::u16string name;
    std::u16string text;
  } strings[] = {
      {u"Backslash\\Name", u"C:\\Lex\\"},
      {u"Controls", std::u16string(u"\a\b\t\n\v\f\r\x1b\x01\x01" u"2")},
      {u"Latin", u"caf\u00e9 \u00c9t\u00e9"},
      {u"Non ANSI", u"Snowman \u2603 and \u20ac0 euro"},
      {u"Quote \" name", u"say \"hi\""},
      {u"Raw high byte", u"\u00c3\u00a9"},  // raw bytes widen one by one
  };
  for (const auto& s : strings) {
    const HiveValue* value = Hive::Value(escapes, s.name);
    ASSERT_NE(value, nullptr) << std::string(s.name.begin(), s.name.end());
    // The expected text gets its terminating zero here, so the table can show plain strings.
    EXPECT_EQ(value->data, Utf16Data(s.text + u'\0')) << std::string(s.name.begin(), s.name.end());
  }
  EXPECT_NE(KeyAt(hive, {u"Software", u"Types", u"Key [with] brackets", u"caf\u00c9"}), nullptr);
  const HiveKey* spaced = KeyAt(hive, {u"Software", u"Types", u"Spaced"});
  ASSERT_NE(spaced, nullptr);
  EXPECT_EQ(Hive::Value(spaced, u"Continued")->data, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
  // Not a whole number of seconds after 1970, so it cannot have come from the seconds in the key's
  // header; it shows that the finer #time line is the one used.
  EXPECT_EQ(types->time, 0x1d9f6a0d1c8a000ULL);
}

// Values that Wine wrote render to the same line again.
TEST(HiveTest, RendersValuesAsWineWritesThem) {
  Hive hive = Hive::Parse(CorpusFile("all-value-types.reg"), "t.reg");
  for (const auto& path : std::vector<std::vector<std::u16string>>{
           {u"Software", u"Types"}, {u"Software", u"Types", u"Escapes"}, {u"Software", u"Types", u"Link"}}) {
    // `value.text` is the value's line as it was read, so the comparison needs no second copy of
    // the expected output.
    for (const HiveValue& value : Hive::Values(KeyAt(hive, path))) {
      if (value.name == u"StrPrefix" || value.name == u"Raw high byte") continue;  // not Wine's forms
      EXPECT_EQ(RenderValue(value), value.text);
    }
  }
}

// Checks both directions: the units must escape to the expected text, and that text must decode to
// the same units. The kind decides what is special: kQuoted escapes the double quote, while
// kKeyPath escapes the brackets and leaves the quote alone.
TEST(HiveTest, EscapesAsWineDoes) {
  struct Case {
    std::u16string units;
    EscapeKind kind;
    std::string expected;
  };
  // Padding keeps a following character out of the escape. A reader takes up to four hex digits,
  // so "\xe9a" would be the single character 0xE9A, and "\x00e9a" is written instead; before g the
  // short "\xe9" is enough. Octal takes up to three digits, so zero followed by 7 becomes "\0007",
  // but zero followed by 8 only "\08".
  const Case cases[] = {
      {u"a\"b\\c", EscapeKind::kQuoted, "a\\\"b\\\\c"},
      {u"[x]\"", EscapeKind::kKeyPath, "\\[x\\]\""},
      {u"\u00e9a", EscapeKind::kQuoted, "\\x00e9a"},   // padded before a hex digit
      {u"\u00e9g", EscapeKind::kQuoted, "\\xe9g"},
      {u"\u20ac", EscapeKind::kQuoted, "\\x20ac"},
      {std::u16string(u"\0" u"7", 2), EscapeKind::kQuoted, "\\0007"},  // padded before an octal digit
      {std::u16string(u"\0" u"8", 2), EscapeKind::kQuoted, "\\08"},
      {u"\x1f\x7f", EscapeKind::kQuoted, "\\37\x7f"},
      {u"\t\n\r\x1b", EscapeKind::kQuoted, "\\t\\n\\r\\e"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendEscaped(out, c.units, c.kind);
    EXPECT_EQ(out, c.expected);
    std::u16string back;
    std::size_t pos = 0;
    // ReadEscaped looks for a closing delimiter, which AppendEscaped does not write, so the one
    // that suits the kind is added first.
    out += c.kind == EscapeKind::kQuoted ? '"' : ']';
    ASSERT_TRUE(ReadEscaped(out, pos, c.kind == EscapeKind::kQuoted ? '"' : ']', back)) << c.expected;
    EXPECT_EQ(back, c.units) << c.expected;
    // On success the position is just past the delimiter, not on it.
    EXPECT_EQ(pos, out.size());
  }
}

// String data is escaped from its bytes eight units at a time: every place of
// an escape in and across those groups, and the groups' tail, give what the
// units give.
TEST(HiveTest, EscapesLittleEndianBytesAsUnits) {
  // The lengths 0, 1, 7 and 8 move the special unit to different places of a group of eight: after
  // 7 units it is the last of the first group, after 8 the first of the second.
  const std::u16string fillers[] = {u"", u"a", u"abcdefg", u"abcdefgh", u"C:\\Program Files\\Proof\\F00001.LEX"};
  const std::u16string specials[] = {u"\\", u"\"", u"[", u"]", u"\u00e9a", u"\u8000", u"\x1f", u"\t", u" ", u"~\x7f"};
  for (const EscapeKind kind : {EscapeKind::kQuoted, EscapeKind::kKeyPath}) {
    for (const std::u16string& before : fillers) {
      for (const std::u16string& special : specials) {
        for (const std::u16string& after : fillers) {
          const std::u16string units = before + special + after + before + special;
          std::vector<std::uint8_t> bytes;
          for (const char16_t u : units) {
            // Low byte first, built by hand so that the input does not rest on the helper that
            // other tests use.
            bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(u >> 8));
          }
          // Both outputs start with a character of their own, so a function that overwrote the
          // string instead of appending to it would be noticed.
          std::string expected = "x";
          AppendEscaped(expected, units, kind);
          std::string out = "x";
          // The length is counted in units, half the number of bytes.
          AppendEscapedLittleEndian(out, bytes.data(), units.size(), kind);
          EXPECT_EQ(out, expected);
        }
      }
    }
  }
}

// Plain text is escaped sixteen and eight units at a time: a special unit
// at every place in and across those groups, and every length of tail, give
// what escaping one unit after another gives.
TEST(HiveTest, BlockWiseEscapingAgreesWithUnitByUnit) {
  const std::u16string specials[] = {u"\\", u"\"", u"[", u"]", u"\u00e9a", u"\u8000", u"\u0100", u"\x1f",
                                     u"\t", u" ", u"~\x7f", u"\x80"};
  // 55 units long, so each length up to 40 gives a full prefix. It has backslashes of its own, so
  // escapes also occur in the texts without an inserted special.
  const std::u16string plain = u"C:\\Program Files\\Common Files\\Proof\\F00001.LEX and more";
  for (const EscapeKind kind : {EscapeKind::kQuoted, EscapeKind::kKeyPath}) {
    for (std::size_t length = 0; length <= 40; ++length) {
      const std::u16string base = plain.substr(0, length);
      std::vector<std::u16string> texts = {base};
      for (const std::u16string& special : specials) {
        // Steps of three still reach each place in a group of eight, because 3 and 8 share no
        // factor: 0, 3, 6, 9, 12, 15, 18 and 21 leave the remainders 0, 3, 6, 1, 4, 7, 2 and 5.
        for (std::size_t at = 0; at <= length; at += 3) texts.push_back(base.substr(0, at) + special + base.substr(at));
      }
      for (const std::u16string& units : texts) {
        std::string expected = "x";
        // The simple one-unit version is the reference; both block-wise functions are held against
        // it.
        AppendEscapedUnitByUnit(expected, units, kind);
        std::string out = "x";
        AppendEscaped(out, units, kind);
        EXPECT_EQ(out, expected);
        out = "x";
        const std::vector<std::uint8_t> bytes = BytesFromUnits(units);
        AppendEscapedLittleEndian(out, bytes.data(), units.size(), kind);
        EXPECT_EQ(out, expected);
      }
    }
  }
}

// A key's plain values are written straight into its text: what is written
// so is what RenderValue makes, and every other value is refused.
TEST(HiveTest, PlainValuesAreWrittenAsRenderedOrRefused) {
  std::vector<std::uint8_t> bytes(30, 0xab);
  const HiveValue values[] = {
      {u"Engine", 1, Utf16Data(std::u16string(u"C:\\Program Files\\Common Files\\Proof\\F00000.LEX") + u'\0'), {}},
      {u"Quote \"me\"", 1, Utf16Data(std::u16string(u"say \"x\" [y]") + u'\0'), {}},
      {u"", 1, {0, 0}, {}},
      {u"", 4, {1, 2, 3, 4}, {}},
      {u"s", 1, Utf16Data(std::u16string(u"caf\u00e9") + u'\0'), {}},
      {u"caf\u00e9", 1, Utf16Data(std::u16string(u"x") + u'\0'), {}},
      {u"s", 1, Utf16Data(u"ab"), {}},
      {u"s", 1, {}, {}},
      {u"e", 2, Utf16Data(std::u16string(u"%x%") + u'\0'), {}},
      {u"t", 1, Utf16Data(std::u16string(u"tab\there") + u'\0'), {}},
      {u"d", 4, {1, 0}, {}},
      {u"b", 3, bytes, {}},
  };
  // Counts the accepted values, because a refusal is merely skipped below: a writer that refused
  // everything would otherwise pass.
  int plain = 0;
  for (const HiveValue& value : values) {
    // WritePlainRendered writes through a bare pointer, so the room has to be there beforehand;
    // RenderedRoom must therefore never be less than what is written.
    std::string room(RenderedRoom(value), '\0');
    // Returns the end of what was written, or null when it refuses the value and the caller has to
    // use RenderValue.
    const char* end = WritePlainRendered(room.data(), value);
    const std::string expected = RenderValue(value);
    if (!end) continue;
    ++plain;
    EXPECT_EQ(std::string(room.data(), static_cast<std::size_t>(end - room.data())), expected);
  }
  EXPECT_EQ(plain, 4);
}

// Rendered keys are kept in chunks of the hive's own: the text of keys
// saved earlier (the bodies of their blocks) stays as it was while later
// keys fill more chunks, and every round renders what a fresh parse of it
// renders.
TEST(HiveTest, RenderedTextStaysValidAsMoreKeysAreRendered) {
  // 1200 keys in three rounds, with a save after each, so that text kept from the first round has
  // to outlive all the later rendering.
  Hive hive = Hive::CreateEmpty("\\\\Machine", "win32");
  HiveKey* top = hive.AddChild(hive.Root(), u"Software", kSomeTime, nullptr);
  const std::u16string data = u"C:\\Program Files\\Common Files\\Proof\\F00001.LEX, and text to fill chunks";
  std::string first;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 400; ++i) {
      // The names run KeyA1000 to KeyA1399, then KeyB and KeyC. Later rounds sort after earlier
      // ones, so the first round's text stays at the front of the output, as the last check needs.
      const std::string ansi = "Key" + std::string(1, static_cast<char>('A' + round)) + std::to_string(1000 + i);
      const std::u16string name(ansi.begin(), ansi.end());
      HiveKey* key = hive.AddChild(top, name, kSomeTime + i, nullptr);
      ASSERT_TRUE(hive.SetValue(key, u"Dictionary", 1, Utf16Data(data + u'\0'), kSomeTime + i));
      // The cast wraps above 255, so i = 300 stores 44. Together with the differing times this
      // keeps neighbouring keys from being identical.
      ASSERT_TRUE(hive.SetValue(key, u"Flags", 4, {1, 2, 3, static_cast<std::uint8_t>(i)}, kSomeTime + i));
    }
    const std::string text = hive.Render();
    EXPECT_EQ(Hive::Parse(text, "t.reg").Render(), text);
    hive.MarkSaved();
    // After MarkSaved the keys render from their saved text, which must be the same bytes as
    // before.
    EXPECT_EQ(hive.Render(), text);
    if (round == 0) first = text;
  }
  // Only the front part is compared, as two more rounds of keys have been added behind it.
  EXPECT_EQ(hive.Render().substr(0, first.size() - 1), first.substr(0, first.size() - 1));
}

// Keys rendered in a row copy the lines of values they share with the keys
// before them: only a value of the same name (as spelt), type and data is
// copied, so every key reads back with its own values.
TEST(HiveTest, ValuesSharedByKeysInARowReadBackAsTheirOwn) {
  Hive hive = Hive::CreateEmpty("\\\\Machine", "win32");
  HiveKey* top = hive.AddChild(hive.Root(), u"Software", kSomeTime, nullptr);
  const std::u16string path = u"C:\\Program Files\\Proof\\F0000";
  struct Value {
    std::u16string name;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  };
  std::vector<std::vector<Value>> keys;
  // The periods 3, 4, 5 and 2 make neighbours share some values and differ in others. Keys 1 and 2
  // have the same "Engine" line but other "Dictionary" data; keys 4 and 5 have the same engine
  // data under the names "engine" and "Engine", so that line must not be copied.
  for (int i = 0; i < 24; ++i) {
    std::vector<Value> values = {
        {u"Dictionary", 1, Utf16Data(path + static_cast<char16_t>(u'0' + i % 3) + u'\0')},
        {i % 4 == 0 ? u"engine" : u"Engine", 1, Utf16Data(path + u"1" + u'\0')},
        {u"Flags", static_cast<std::uint32_t>(i % 5 == 0 ? 3 : 4), {1, 0, 0, static_cast<std::uint8_t>(i % 2)}},
    };
    // Starting at 100 keeps the numbers at three digits, so keys that follow each other in the
    // loop also do so in name order.
    const std::string ansi = "Key" + std::to_string(100 + i);
    HiveKey* key = hive.AddChild(top, std::u16string(ansi.begin(), ansi.end()), kSomeTime, nullptr);
    for (const Value& v : values) ASSERT_TRUE(hive.SetValue(key, v.name, v.type, v.data, kSomeTime));
    keys.push_back(values);
  }
  Hive again = Hive::Parse(hive.Render(), "t.reg");
  ASSERT_FALSE(again.Damaged());
  for (int i = 0; i < 24; ++i) {
    const std::string ansi = "Key" + std::to_string(100 + i);
    const HiveKey* key = KeyAt(again, {u"Software", std::u16string(ansi.begin(), ansi.end())});
    ASSERT_NE(key, nullptr) << ansi;
    const auto& read = Hive::Values(key);
    ASSERT_EQ(read.size(), keys[i].size()) << ansi;
    for (std::size_t v = 0; v < read.size(); ++v) {
      // Looked up without regard to case and independent of the order in which the values are read
      // back. The spelling is compared exactly afterwards, so an "engine" taken over from a
      // neighbour as "Engine" fails there.
      const Value& expected = *std::find_if(keys[i].begin(), keys[i].end(),
                                            [&](const Value& e) { return HiveNamesEqual(e.name, read[v].name); });
      EXPECT_EQ(read[v].name, expected.name) << ansi;
      EXPECT_EQ(read[v].type, expected.type) << ansi;
      EXPECT_EQ(read[v].data, expected.data) << ansi;
    }
  }
}

TEST(HiveTest, RendersNewValuesInWinesForms) {
  struct Case {
    HiveValue value;
    std::string expected;
  };
  std::vector<std::uint8_t> bytes(30, 0xab);
  // The short forms need data that fits them. Four bytes 01 00 00 80 give dword:80000001, but two
  // bytes fall back to hex(4). A string must end in a zero, which is then left out; for the
  // multi-string only the last zero is. In the long binary, 8 characters of prefix and 23 bytes of
  // three characters reach column 77 before the line is continued, leaving 7 bytes for the next.
  const Case cases[] = {
      {{u"s", 1, Utf16Data(std::u16string(u"caf\u00e9") + u'\0'), {}}, "\"s\"=\"caf\\xe9\"\n"},
      {{u"", 1, {0, 0}, {}}, "@=\"\"\n"},
      {{u"s", 1, Utf16Data(u"ab"), {}}, "\"s\"=hex(1):61,00,62,00\n"},  // no zero at the end
      {{u"s", 1, {}, {}}, "\"s\"=hex(1):\n"},
      {{u"e", 2, Utf16Data(std::u16string(u"%x%") + u'\0'), {}}, "\"e\"=str(2):\"%x%\"\n"},
      {{u"m", 7, Utf16Data(std::u16string(u"a\0b\0\0", 5)), {}}, "\"m\"=str(7):\"a\\0b\\0\"\n"},
      {{u"d", 4, {1, 0, 0, 0x80}, {}}, "\"d\"=dword:80000001\n"},
      {{u"d", 4, {1, 0}, {}}, "\"d\"=hex(4):01,00\n"},
      {{u"b", 3, bytes, {}},
       "\"b\"=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\n  "
       "ab,ab,ab,ab,ab,ab,ab\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(RenderValue(c.value), c.expected);
}

TEST(HiveTest, AChangeRewritesOnlyItsKey) {
  const std::string text = CorpusFile("all-value-types.reg");
  Hive hive = Hive::Parse(text, "t.reg");
  HiveKey* escapes = KeyAt(hive, {u"Software", u"Types", u"Escapes"});
  const std::uint64_t time = 0x1dc0000deadbeefULL;
  // The file spells this value "Latin". It is found without regard to case and keeps its spelling,
  // so the expected line below still begins with "Latin".
  ASSERT_TRUE(hive.SetValue(escapes, u"latin", 1, Utf16Data(std::u16string(u"new") + u'\0'), time));
  EXPECT_TRUE(hive.Modified());
  const std::string after = hive.Render();
  const std::string oldBlock = BlockOf(text, "[Software\\\\Types\\\\Escapes]");
  const std::string newBlock = BlockOf(after, "[Software\\\\Types\\\\Escapes]");
  // Valid in both texts, since everything before the block is expected to be unchanged.
  const auto at = text.find(oldBlock);
  // Everything around the key is the same bytes.
  EXPECT_EQ(after.substr(0, at), text.substr(0, at));
  // Each side skips its own block's length, because the new block is not as long as the old one.
  EXPECT_EQ(after.substr(at + newBlock.size()), text.substr(at + oldBlock.size()));
  // Inside it: the new time, the new data, the other lines as they were
  // (the character outside the code page among them).
  std::string expected = oldBlock;
  // The header's seconds and the #time line come from the same time and have to change together.
  expected.replace(expected.find("] 1700000002\n#time=1d9f6a0d1c8a002"),
                   std::string("] 1700000002\n#time=1d9f6a0d1c8a002").size(),
                   "] " + std::to_string((time - 116444736000000000ULL) / 10000000ULL) + "\n#time=1dc0000deadbeef");
  expected.replace(expected.find("\"Latin\"=\"caf\\xe9 \\xc9t\\xe9\""),
                   std::string("\"Latin\"=\"caf\\xe9 \\xc9t\\xe9\"").size(), "\"Latin\"=\"new\"");
  EXPECT_EQ(newBlock, expected);

  // Saved, the key's new text is its text as read.
  hive.MarkSaved();
  EXPECT_FALSE(hive.Modified());
  EXPECT_EQ(hive.Render(), after);
  // The new text also has to survive a fresh parse, not just the hive that made it.
  EXPECT_EQ(Hive::Parse(after, "t.reg").Render(), after);
}

// SetValue and DeleteValue return whether anything changed. Here neither does, and the given time
// must not reach the key either: the last check would find a new #time line.
TEST(HiveTest, SettingTheSameDataChangesNothing) {
  const std::string text = CorpusFile("all-value-types.reg");
  Hive hive = Hive::Parse(text, "t.reg");
  HiveKey* types = KeyAt(hive, {u"Software", u"Types"});
  EXPECT_FALSE(hive.SetValue(types, u"DWORD", 4, {0xef, 0xbe, 0xad, 0xde}, kSomeTime));
  EXPECT_FALSE(hive.DeleteValue(types, u"not there", kSomeTime));
  EXPECT_FALSE(hive.Modified());
  EXPECT_EQ(hive.Render(), text);
}

TEST(HiveTest, NewKeysGoWhereWineWouldWriteThem) {
  struct Case {
    std::vector<std::u16string> path;  // the last level is new
    std::string before;                // header of the block just before it
  };
  // The last case matters for nesting: "Inner" belongs directly below its parent "Link", ahead of
  // the sibling "Spaced". Likewise "F" goes between "Escapes" and the next key, and "A" right
  // after the parent's own block.
  const Case cases[] = {
      {{u"Software", u"Types", u"F"}, "[Software\\\\Types\\\\Escapes]"},
      {{u"Software", u"Types", u"Escapes", u"Sub"}, "[Software\\\\Types\\\\Escapes]"},
      {{u"Software", u"Types", u"A"}, "[Software\\\\Types]"},
      {{u"Software", u"Types", u"zz"}, "[Software\\\\Types\\\\Spaced]"},
      {{u"Software", u"Types", u"Link", u"Inner"}, "[Software\\\\Types\\\\Link]"},
  };
  for (const Case& c : cases) {
    // Parsed anew for each case, so that a key added by one case cannot become the block before
    // another's.
    Hive hive = Hive::Parse(CorpusFile("all-value-types.reg"), "t.reg");
    std::vector<std::u16string> parentPath(c.path.begin(), c.path.end() - 1);
    HiveKey* key = hive.AddChild(KeyAt(hive, parentPath), c.path.back(), kSomeTime, nullptr);
    ASSERT_TRUE(hive.SetValue(key, u"v", 4, {1, 0, 0, 0}, kSomeTime));
    const std::string text = hive.Render();
    std::string header = "[";
    for (std::size_t i = 0; i < c.path.size(); ++i) {
      if (i) header += "\\\\";
      // Narrowing is enough, as the names used here contain nothing that a header would escape.
      header += std::string(c.path[i].begin(), c.path[i].end());
    }
    header += "]";
    const auto newAt = text.find("\n" + header + " ");
    ASSERT_NE(newAt, std::string::npos) << header << "\n" << text;
    // The search starts one before `newAt`, which is itself the newline in front of the new
    // header; from `newAt` it would find the new block again.
    const auto previousHeader = text.rfind("\n[", newAt - 1);
    EXPECT_EQ(text.compare(previousHeader + 1, c.before.size(), c.before), 0) << header;
    EXPECT_EQ(BlockOf(text, header + " "),
              header + " " + kSomeSeconds + "\n#time=1d9f6a0d1c8a0ff\n\"v\"=dword:00000001\n")
        << header;
    Hive again = Hive::Parse(text, "t.reg");
    EXPECT_FALSE(again.Damaged());
    EXPECT_NE(KeyAt(again, c.path), nullptr);
  }
}

TEST(HiveTest, NewKeyInAnEmptyHive) {
  Hive hive = Hive::CreateEmpty("\\\\Machine", "win32");
  HiveKey* software = hive.AddChild(hive.Root(), u"Software", kSomeTime, nullptr);
  const std::u16string keyClass = u"cls";
  HiveKey* key = hive.AddChild(software, u"Key [1]", kSomeTime, &keyClass);
  hive.SetValue(key, u"s", 1, Utf16Data(std::u16string(u"\u2603") + u'\0'), kSomeTime);
  // "Software" gets no block: it has no values, and the header of its subkey already names it. The
  // class line follows the time, and the brackets of the name are escaped so that they do not end
  // the header.
  EXPECT_EQ(hive.Render(),
            "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
            "[Software\\\\Key \\[1\\]] " + kSomeSeconds + "\n#time=1d9f6a0d1c8a0ff\n#class=\"cls\"\n"
            "\"s\"=\"\\x2603\"\n");
}

// New keys are rendered one after another, each path from the levels it
// shares with the one before and its own: every header names its own key.
TEST(HiveTest, NewKeysInARowEachNameTheirWholePath) {
  Hive hive = Hive::CreateEmpty("\\\\Machine", "win32");
  const std::vector<std::vector<std::u16string>> paths = {
      {u"A", u"B [1]", u"C"}, {u"A", u"B [1]", u"D"}, {u"A", u"E"}, {u"X\u00e9", u"Y"}, {u"A", u"B [1]", u"C", u"F"},
      {u"A", u"E", u"G"}};
  // The last two paths go below keys that already hold a value, so these keys must keep their own
  // header besides the one of their subkey.
  for (const auto& path : paths) {
    HiveKey* key = hive.Root();
    for (const std::u16string& name : path) {
      // Levels that exist are reused; only the missing ones are added.
      HiveKey* child = Hive::Child(key, name);
      key = child ? child : hive.AddChild(key, name, kSomeTime, nullptr);
    }
    hive.SetValue(key, u"v", 4, {1, 0, 0, 0}, kSomeTime);
  }
  const std::string text = hive.Render();
  for (const char* header : {"[A\\\\B \\[1\\]\\\\C] ", "[A\\\\B \\[1\\]\\\\D] ", "[A\\\\E] ", "[X\\xe9\\\\Y] ",
                             "[A\\\\B \\[1\\]\\\\C\\\\F] ", "[A\\\\E\\\\G] "}) {
    // The headers end in "] ", so "[A\\E] " is not satisfied by the longer "[A\\E\\G] ".
    EXPECT_NE(text.find(std::string("\n") + header), std::string::npos) << header << "\n" << text;
  }
  Hive again = Hive::Parse(text, "t.reg");
  EXPECT_FALSE(again.Damaged());
  for (const auto& path : paths) EXPECT_NE(KeyAt(again, path), nullptr);
}

// A\B has no block in the input and exists only through the path of C. Once C is gone nothing
// would name B any more, so it gets an empty block of its own, with the time of the deletion.
TEST(HiveTest, DeletingTheLastSubkeyKeepsTheParent) {
  const std::string text =
      "WINE REGISTRY Version 2\n\n[A\\\\B\\\\C] 1\n\"v\"=\"1\"\n\n[A\\\\D] 1\n\"v\"=\"2\"\n";
  Hive hive = Hive::Parse(text, "t.reg");
  hive.DeleteKey(KeyAt(hive, {u"A", u"B", u"C"}), kSomeTime);
  const std::string after = hive.Render();
  EXPECT_EQ(after,
            "WINE REGISTRY Version 2\n\n[A\\\\B] " + kSomeSeconds + "\n#time=1d9f6a0d1c8a0ff\n\n"
            "[A\\\\D] 1\n\"v\"=\"2\"\n");
  Hive again = Hive::Parse(after, "t.reg");
  EXPECT_NE(KeyAt(again, {u"A", u"B"}), nullptr);
  EXPECT_EQ(KeyAt(again, {u"A", u"B", u"C"}), nullptr);
}

TEST(HiveTest, LaterDuplicatesWinAndKeysSort) {
  Hive hive = Hive::Parse(CorpusFile("unsorted-and-duplicate-keys.reg"), "t.reg");
  // Blocks that repeat a key are merged into one, and the children are sorted by name, whatever
  // the order in the file.
  ASSERT_EQ(hive.Root()->children.size(), 2u);
  EXPECT_EQ(hive.Root()->children[0]->name, u"A");
  const HiveKey* b = KeyAt(hive, {u"b"});
  ASSERT_EQ(Hive::Values(b).size(), 2u);
  EXPECT_EQ(Hive::Values(b)[0].data, Utf16Data(std::u16string(u"4") + u'\0'));
  // Changed, the key's two blocks become one.
  HiveKey* writable = KeyAt(hive, {u"B"});
  hive.SetValue(writable, u"x", 4, {0, 0, 0, 0}, kSomeTime);
  const std::string text = hive.Render();
  // The merged block stands before [A] although the children sort the other way: rendering goes by
  // place in the file, not by name. [A] is untouched and keeps its old header.
  EXPECT_EQ(text,
            "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
            "[B] " + kSomeSeconds + "\n#time=1d9f6a0d1c8a0ff\n\"v\"=\"4\"\n\"w\"=\"3\"\n\"x\"=dword:00000000\n\n"
            "[A] 2\n\"v\"=\"2\"\n");
}

TEST(HiveTest, ANewBlockAfterALastLineWithoutNewline) {
  Hive hive = Hive::Parse(CorpusFile("no-final-newline.reg"), "t.reg");
  hive.AddChild(hive.Root(), u"Next", kSomeTime, nullptr);
  const std::string text = hive.Render();
  // Both the missing line end and the blank line between blocks have to be supplied.
  EXPECT_NE(text.find("\"v\"=\"no newline at the end\"\n\n[Next] "), std::string::npos) << text;

  // Its key changed, the last line sorts before a new value and keeps apart.
  Hive changed = Hive::Parse(CorpusFile("no-final-newline.reg"), "t.reg");
  // "w" sorts after "v", so the unterminated line is now followed by another one; without an added
  // newline the two values would run together.
  changed.SetValue(KeyAt(changed, {u"Last"}), u"w", 4, {0, 0, 0, 0}, kSomeTime);
  const std::string rendered = changed.Render();
  EXPECT_NE(rendered.find("\"v\"=\"no newline at the end\"\n\"w\"=dword:00000000\n"), std::string::npos)
      << rendered;
  EXPECT_FALSE(Hive::Parse(rendered, "t.reg").Damaged());
}

TEST(HiveTest, DamageIsReportedWithFileAndLine) {
  struct Case {
    const char* file;
    const char* where;
  };
  const Case cases[] = {
      {"wrong-version-line.reg", "x.reg:1: "},
      {"key-path-without-bracket.reg", "x.reg:3: "},
      {"string-without-closing-quote.reg", "x.reg:4: "},
      {"hex-continued-past-end.reg", "x.reg:4: "},
      {"hex-bad-digit.reg", "x.reg:4: "},
      {"hex-byte-too-large.reg", "x.reg:4: "},
      {"dword-too-many-digits.reg", "x.reg:4: "},
      {"hex-type-too-large.reg", "x.reg:4: "},
      {"unknown-value-type.reg", "x.reg:4: "},
      {"value-before-first-key.reg", "x.reg:2: "},
      {"value-without-equals.reg", "x.reg:4: "},
      {"bad-time-option.reg", "x.reg:4: "},
      {"escape-at-end-of-file.reg", "x.reg:4: "},
      {"unrecognised-line.reg", "x.reg:4: "},
      {"key-path-too-deep.reg", "x.reg:3: "},
  };
  // A damaged file does not make Parse fail: it returns a hive with Damaged set and a message that
  // starts with the given name and the line number.
  for (const Case& c : cases) {
    Hive hive = Hive::Parse(CorpusFile(c.file), "x.reg");
    EXPECT_TRUE(hive.Damaged()) << c.file;
    EXPECT_EQ(hive.Error().rfind(c.where, 0), 0u) << c.file << ": " << hive.Error();
  }
  // The good parts of a damaged file still read.
  Hive hive = Hive::Parse(CorpusFile("hex-bad-digit.reg"), "x.reg");
  EXPECT_NE(KeyAt(hive, {u"A"}), nullptr);
  // Just the value with the bad digit is missing; its key was still made.
  EXPECT_EQ(Hive::Value(KeyAt(hive, {u"A"}), u"v"), nullptr);
}

TEST(HiveTest, NamesCompareAsWineDoes) {
  EXPECT_LT(CompareHiveNames(u"", u"a"), 0);
  // Shows that names are folded to lower case. The underscore is 0x5F, below a (0x61) but above A
  // (0x41), so folding to upper case would turn the order round.
  EXPECT_LT(CompareHiveNames(u"_", u"A"), 0);
  EXPECT_LT(CompareHiveNames(u"ab", u"ABC"), 0);
  EXPECT_EQ(CompareHiveNames(u"caf\u00e9", u"CAF\u00c9"), 0);
  EXPECT_EQ(CompareHiveNames(u"\u0161\u0153\u017e\u00ff", u"\u0160\u0152\u017d\u0178"), 0);
  EXPECT_GT(CompareHiveNames(u"b", u"A"), 0);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The hive refers to the text it read, so it keeps its own copy: the
// caller's may be gone, and saved changes render the same again.
TEST(HiveTest, KeepsItsTextWhenTheCallersCopyIsGone) {
  const std::string original = CorpusFile("all-value-types.reg");
  Hive hive = Hive::Parse("WINE REGISTRY Version 2\n", "t.reg");
  {
    std::string text = original;
    hive = Hive::Parse(text, "t.reg");
    // Overwrites the characters before the string goes away, so a hive that still referred to them
    // would render x's instead of seeming to work on freed memory.
    text.assign(text.size(), 'x');
  }
  EXPECT_EQ(hive.Render(), original);
  HiveKey* escapes = KeyAt(hive, {u"Software", u"Types", u"Escapes"});
  ASSERT_TRUE(hive.SetValue(escapes, u"latin", 1, Utf16Data(std::u16string(u"one") + u'\0'), kSomeTime));
  hive.MarkSaved();
  const std::string saved = hive.Render();
  ASSERT_TRUE(hive.SetValue(escapes, u"other", 4, {1, 0, 0, 0}, kSomeTime));
  // The second save in a row: it has to keep the "latin" value that now exists only in text made
  // by the first save, not in the text that was parsed.
  hive.MarkSaved();
  Hive again = Hive::Parse(hive.Render(), "t.reg");
  const HiveKey* read = KeyAt(again, {u"Software", u"Types", u"Escapes"});
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Hive::Value(read, u"latin")->data, Utf16Data(std::u16string(u"one") + u'\0'));
  EXPECT_NE(Hive::Value(read, u"other"), nullptr);
  EXPECT_NE(saved, hive.Render());
}

// A separator is any escape that decodes to a backslash; "\x5c" followed by
// a hex digit is one character of a name instead. Keys are made from the
// headers' text when first looked at, and a header that repeats the last
// one's text must still be decoded as a whole.
TEST(HiveTest, SeparatorsWrittenAsEscapesAndNamesThatOnlyLookLikeThem) {
  // "\x5cC" has three hex digits and is the one character 0x5CC, so that key sits at the root.
  // "\134" is octal for 92, a backslash, and ends after three digits, leaving E as a name. In
  // "\x5c\\" two separators follow each other, and the empty level between them is dropped, giving
  // A\D.
  const std::string text =
      "WINE REGISTRY Version 2\n\n[A\\\\B] 1\n\"v\"=\"1\"\n\n[A\\x5cC] 1\n\"v\"=\"2\"\n\n"
      "[A\\x5c\\\\D] 1\n\"v\"=\"3\"\n\n[A\\134E] 1\n\"v\"=\"4\"\n\n[A\\\\E\\\\F] 1\n\"v\"=\"5\"\n";
  Hive hive = Hive::Parse(text, "t.reg");
  EXPECT_FALSE(hive.Damaged()) << hive.Error();
  // A, and the name that merely looks like a path below A.
  ASSERT_EQ(hive.Root()->children.size(), 2u);
  EXPECT_EQ(hive.Root()->children[1]->name, std::u16string(u"A") + char16_t(0x5CC));
  const HiveKey* a = KeyAt(hive, {u"A"});
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->children.size(), 3u);
  EXPECT_EQ(a->children[0]->name, u"B");
  EXPECT_EQ(a->children[1]->name, u"D");
  EXPECT_EQ(a->children[2]->name, u"E");
  const struct {
    std::vector<std::u16string> path;
    const char16_t* value;
  } cases[] = {{{u"A", u"B"}, u"1"}, {{u"A", u"D"}, u"3"}, {{u"A", u"E"}, u"4"}, {{u"A", u"E", u"F"}, u"5"}};
  for (const auto& c : cases) {
    const HiveKey* key = KeyAt(hive, c.path);
    // Prints the length, as a UTF-16 name cannot be streamed to the message directly.
    ASSERT_NE(key, nullptr) << c.path.back().size();
    EXPECT_EQ(Hive::Value(key, u"v")->data, Utf16Data(std::u16string(c.value) + u'\0'));
  }
  EXPECT_EQ(hive.Render(), text);
  // A change to one of them renders that key alone anew.
  ASSERT_TRUE(hive.SetValue(KeyAt(hive, {u"A", u"E"}), u"w", 4, {1, 0, 0, 0}, kSomeTime));
  Hive again = Hive::Parse(hive.Render(), "t.reg");
  EXPECT_FALSE(again.Damaged()) << again.Error();
  EXPECT_NE(Hive::Value(KeyAt(again, {u"A", u"E"}), u"w"), nullptr);
  // F comes right after the changed key in the text and must keep its value.
  EXPECT_EQ(Hive::Value(KeyAt(again, {u"A", u"E", u"F"}), u"v")->data, Utf16Data(std::u16string(u"5") + u'\0'));
}

// The third block repeats A\B in lower case and brings a subkey that sorts before the one already
// read; the fourth repeats A\D with another value. Both must join the existing keys, which keep
// the spelling seen first.
TEST(HiveTest, SubkeysOutOfOrderAtAnyLevelAreFoundByName) {
  const std::string text =
      "WINE REGISTRY Version 2\n\n[A\\\\B\\\\C] 1\n\"v\"=\"1\"\n\n[A\\\\D] 1\n\"v\"=\"2\"\n\n"
      "[a\\\\b\\\\A] 1\n\"v\"=\"3\"\n\n[A\\\\d] 1\n\"w\"=\"4\"\n\n[A\\\\E] 1\n\"v\"=\"5\"\n";
  Hive hive = Hive::Parse(text, "t.reg");
  EXPECT_FALSE(hive.Damaged()) << hive.Error();
  ASSERT_EQ(hive.Root()->children.size(), 1u);
  const HiveKey* a = KeyAt(hive, {u"A"});
  ASSERT_EQ(a->children.size(), 3u);
  EXPECT_EQ(a->children[0]->name, u"B");
  EXPECT_EQ(a->children[1]->name, u"D");
  EXPECT_EQ(a->children[2]->name, u"E");
  // "v" from the first block of D and "w" from the second.
  EXPECT_EQ(Hive::Values(KeyAt(hive, {u"A", u"D"})).size(), 2u);
  const HiveKey* b = KeyAt(hive, {u"A", u"B"});
  ASSERT_EQ(b->children.size(), 2u);
  EXPECT_EQ(b->children[0]->name, u"A");
  EXPECT_EQ(b->children[1]->name, u"C");
  // Merging and sorting happen in the key tree alone; the untouched text keeps its blocks where
  // they were.
  EXPECT_EQ(hive.Render(), text);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Reading a file checks quoted text without decoding it; the check must end
// where decoding ends and fail where it fails.
TEST(HiveTest, CheckingEscapedTextEndsWhereDecodingEnds) {
  // Chosen around the ends of text: escapes without digits, a backslash with nothing after it, a
  // missing quote, and a bracket, which does not close quoted text. The table does not say which
  // of them succeed, only that both functions must agree.
  const std::string_view cases[] = {
      "plain\" rest", "a\\\"b\" rest", "\\x41\\x\"", "\\101\\7\"", "\\\\\"", "open", "ends in \\",
      "\\x\"x\"", "a]b\"", "\\", "\"", "",
  };
  for (const std::string_view text : cases) {
    std::size_t decoded = 0;
    std::size_t checked = 0;
    std::u16string out;
    const bool read = ReadEscaped(text, decoded, '"', out);
    EXPECT_EQ(SkipEscaped(text, checked, '"'), read) << text;
    // Positions are compared after success only; where a failed read stops is left open.
    if (read) {
      EXPECT_EQ(checked, decoded) << text;
    }
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Saving takes the text the last Render made only while the key is
// unchanged since.
// The serial tells a holder of a key whether it may have been freed since.
TEST(HiveTest, TheSerialChangesWhenAKeyMayHaveBeenFreed) {
  Hive hive = Hive::Parse("WINE REGISTRY Version 2\n\n[A] 1700000000\n", "t.reg");
  const std::uint64_t read = hive.Serial();
  HiveKey* b = hive.AddChild(hive.Root(), u"B", 0, nullptr);
  hive.SetValue(b, u"v", 4, {1, 0, 0, 0}, 0);
  hive.Render();
  hive.MarkSaved();
  // Adding a key, setting a value, rendering and saving all leave existing keys where they are, so
  // pointers to them remain good and the serial stands still.
  EXPECT_EQ(hive.Serial(), read);
  hive.DeleteKey(b, 0);
  EXPECT_NE(hive.Serial(), read);
  const Hive other = Hive::Parse("WINE REGISTRY Version 2\n", "t.reg");
  // Serials differ between hives too, so a pointer remembered together with its serial is not
  // taken for a key of a hive that was read later.
  EXPECT_NE(other.Serial(), hive.Serial());
  EXPECT_NE(other.Serial(), read);
}

// MarkSaved may reuse what Render made, but here the key changes between the two calls. It must
// then make the text anew, or the second change would be lost while the hive counted as saved.
TEST(HiveTest, AChangeAfterRenderingIsWhatGetsSaved) {
  Hive hive = Hive::Parse(CorpusFile("all-value-types.reg"), "t.reg");
  HiveKey* escapes = KeyAt(hive, {u"Software", u"Types", u"Escapes"});
  ASSERT_TRUE(hive.SetValue(escapes, u"latin", 1, Utf16Data(std::u16string(u"first") + u'\0'), kSomeTime));
  const std::string first = hive.Render();
  ASSERT_TRUE(hive.SetValue(escapes, u"latin", 1, Utf16Data(std::u16string(u"second") + u'\0'), kSomeTime));
  hive.MarkSaved();
  const std::string saved = hive.Render();
  EXPECT_NE(saved, first);
  // Looks for the new data itself, since differing from the first text would not prove that the
  // right value was kept.
  EXPECT_NE(saved.find("\"Latin\"=\"second\""), std::string::npos);
  EXPECT_EQ(Hive::Parse(saved, "t.reg").Render(), saved);
}

}  // namespace
}  // namespace platform
