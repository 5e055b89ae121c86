/*
 * Holds two ways of reading the same hive text to one result, then checks the result itself. Most
 * tests build a text from a fixed head, the piece under test and one or two fixed tails, and
 * compare the description a fast reading gives with that of a line-by-line reading. Those
 * comparisons prove agreement and not correctness, so the last two tests parse through Hive and
 * check keys, values, times and the rendered text against the file.
 */
#include "platform/registry/hive_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/hive.h"

namespace platform {
namespace {

// The fast steps leave the last stretch of a text to the general ones: the
// lines under test are followed by enough plain lines to be read fast.
const std::string kHead = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
                          "[Software\\\\Before] 1700000000\n#time=1d9f6a0d1c8a000\n\"A\"=\"b\"\n";
// The leading newline also ends a last line that has none, so the header after it starts on a line
// of its own even behind a corpus file or a cut text.
const std::string kTail =
    "\n[Software\\\\Zafter] 1700000000\n#time=1d9f6a0d1c8a001\n\"Last\"=\"the padding of the file's end, "
    "read line by line\"\n\"More\"=dword:00000001\n";

// Passes when both readings report the same fault, so damaged input is as good a case as sound
// input. The expectation does not stop the test: a loop goes on to its other inputs, and `what`
// tells which one differed.
void ExpectSameReading(const std::string& text, const std::string& what) {
  EXPECT_EQ(DescribeHiveReading(text, HiveReading::kFast), DescribeHiveReading(text, HiveReading::kLineByLine))
      << what;
}

// One value or option line (or a few) inside a block, as Wine writes them and
// as hands or damage leave them.
const char* const kLines[] = {
    "\"Name\"=\"plain text\"\n",
    "@=\"the default value\"\n",
    "\"Path\"=\"C:\\\\windows\\\\system32\\\\lib.dll\"\n",
    "\"Quote\\\"d\"=\"say \\\"hi\\\" \\x20ac\"\n",
    "\"Long\"=\"0123456789abcdef0123456789abcdef0123456789abcdef\\\\0123456789abcdef0123\\\\\"\n",
    "\"Esc15\"=\"0123456789abcd\\\\x\"\n",
    "\"Esc16\"=\"0123456789abcde\\\\x\"\n",
    "\"Runs\"=\"\\\\\\\"still inside\\\\\\\\\"\n",
    "\"Runs\"=\"0123456789abcd\\\\\\\"0123456789abcdef\\\\\\\\\\\"x\"\n",
    "\"Runs\\\\\"=\"x\"\n",
    "\"Runs\\\\\\\"=\"x\"=\"y\"\n",
    "\"Open\"=\"no closing quote\n",
    "\"Open\"=\"escape at the end\\\n",
    "\"Open\"=\"escape at the end\\\r\n",
    "\"Open\"=\"escaped return\\\rinside\"\n",
    "\"OpenName=\"x\"\n",
    "\"Name\" = \"spaced\"\n",
    "\"Name\"\t=\t\"tabbed\"\n",
    "\"Name\"\n",
    "\"Name\"=\n",
    "\"Name\"=\"crlf\"\r\n",
    "\"Name\"=\"after the data\" junk\n",
    "\"S\"=str:\"text\"\n",
    "\"S\"=str(2):\"%PATH%\"\n",
    "\"S\"=str(7):\"a\\0b\\0\"\n",
    "\"S\"=str(3):\"unknown\"\n",
    "\"S\"=str(2)\"\n",
    "\"D\"=dword:00000001\n",
    "\"D\"=dword:1\n",
    "\"D\"=dword:\n",
    "\"D\"=dword:123456789\n",
    "\"D\"=dword:0000000g\n",
    "\"D\"=dword:ffffFFFF trailing\n",
    "\"D\"=dword:00000001\r\n",
    "\"H\"=hex:\n",
    "\"H\"=hex:00\n",
    "\"H\"=hex:00,\n",
    "\"H\"=hex:0,1,2\n",
    "\"H\"=hex:000,01\n",
    "\"H\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17\n",
    "\"H\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,\\\n  14,15,16\n",
    "\"H\"=hex:00,01,\\\n  02,\\\n  03\n",
    "\"H\"=hex:00,01,\\\r\n  02\n",
    "\"H\"=hex:00,01,\\ \n  02\n",
    "\"H\"=hex:00,01,\\\n\n",
    "\"H\"=hex:00,01,\\\n[Software\\\\Swallowed]\n",
    "\"H\"=hex:00,01,zz,\\\n  02\n",
    "\"H\"=hex:00 , 01 ,02\n",
    "\"H\"=hex:00,\t01\n",
    "\"H\"=hex:AB,cd,Ef\n",
    "\"H\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,1g,11\n",
    "\"H\"=hex:00,01,02,03,04,0506,07\n",
    "\"H\"=hex(2):41,00,00,00\n",
    "\"H\"=hex(7):41,00,\\\n  00,00\n",
    "\"H\"=hex(ffffffff):00\n",
    "\"H\"=hex(100000000):00\n",
    "\"H\"=hex():00\n",
    "\"H\"=hex(2)00\n",
    "\"H\"=hex(2:00\n",
    "\"U\"=other:1\n",
    "#time=1d9f6a0d1c8a000\n",
    "#time=0\n",
    "#time=\n",
    "#time=0123456789abcdef\n",
    "#time=0123456789abcdef0\n",
    "#time=1d9f6a0d1c8a000 later\n",
    "#time=xyz\n",
    "#time=1d9f\r\n",
    "#class=\"Shell\"\n",
    "#timex\n",
    ";; a comment\n",
    "\n",
    "   \n",
    "\t\n",
    "\r\n",
    "junk\n",
    "=\"x\"\n",
};

// kHead ends inside an open block, so the line joins the values of that block. A line that ends in
// a continuation backslash runs on into whatever follows: the tail's blank line in the first text,
// its own second copy in the second.
TEST(HiveReaderTest, LinesInABlockAreReadAlikeBothWays) {
  for (const char* line : kLines) {
    ExpectSameReading(kHead + line + kTail, line);
    // The same line twice, and as the first line of its block.
    ExpectSameReading(kHead + line + line + kTail, line);
    ExpectSameReading(kHead + "\n[Software\\\\Line]\n" + line + kTail, line);
  }
}

// Headers and the lines outside any block.
const char* const kOtherLines[] = {
    "[Software\\\\Classes\\\\Group000\\\\Key00000] 1700000000\n",
    "[Software]\n",
    "[]\n",
    "[\\\\Software]\n",
    "[\\\\]\n",
    "[Software\\\\Open\n",
    "[Software\\\\Escaped \\] bracket]\n",
    "[Software\\\\Escape at the end\\\n",
    "[Software\\\\Escape at the end\\\r\n",
    "[Software\\\\crlf] 1700000000\r\n",
    "[Software\\\\x0123456789abcdef0123456789abcdef\\\\x0123456789abcdef] trailing ] text\n",
    "\"Orphan\"=\"value\"\n",
    "#time=1\n",
    "#arch=win64\n",
};

TEST(HiveReaderTest, HeadersAndLinesOutsideBlocksAreReadAlikeBothWays) {
  const std::string prelude = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n";
  for (const char* line : kOtherLines) {
    ExpectSameReading(kHead + line + kTail, line);
    // Right after the prelude; and after a header that failed.
    ExpectSameReading(prelude + line + kTail + kTail, line);
    // "[Bad" never closes its bracket, so this shows which block, if any, each reading gives the
    // next line to.
    ExpectSameReading(kHead + "[Bad\n" + line + kTail, line);
  }
}

// The path starts with one K and the loop adds levels - 1 more, so 511, 512 and 513 are the real
// depths. They lie on both sides of 512, where being off by one in either reading would show.
TEST(HiveReaderTest, NearlyTooDeepPathsAreReadAlikeBothWays) {
  for (const int levels : {511, 512, 513}) {
    std::string path = "K";
    for (int i = 1; i < levels; ++i) path += "\\\\K";
    ExpectSameReading(kHead + "[" + path + "]\n\"V\"=\"x\"\n" + kTail, std::to_string(levels) + " levels");
  }
}

// Binary mode keeps carriage returns and other odd bytes as they are in the file; text mode could
// change line ends on some platforms and hide the cases being compared.
std::string CorpusText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Takes the source tree from LEX_SOURCE_DIR, or the current directory when that is not set. The
// directory iterator throws if the folder is not there, so a wrong directory does not pass
// unnoticed.
TEST(HiveReaderTest, FuzzCorpusIsReadAlikeBothWays) {
  const char* top = std::getenv("LEX_SOURCE_DIR");
  const std::filesystem::path folder = std::filesystem::path(top ? top : ".") / "fuzz/corpus/hive";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string text = CorpusText(entry.path());
    const std::string name = entry.path().filename().string();
    ExpectSameReading(text, name);
    ExpectSameReading(text + kTail + kTail, name + " with a tail");
    // Its lines after the signature read fast, and in the middle of a file.
    const std::size_t firstLineEnd = text.find('\n');
    // A file without a newline has nothing after its first line and is skipped here. One whose
    // only newline is its last byte gives an empty body, which substr allows.
    if (firstLineEnd != std::string::npos) {
      const std::string body = text.substr(firstLineEnd + 1);
      ExpectSameReading(kHead + body, name + " after a head");
      ExpectSameReading(kHead + body + kTail + kTail, name + " in the middle");
    }
    ++files;
  }
  // Guards against a folder that exists but is nearly empty, where the loop would pass with little
  // or nothing compared.
  EXPECT_GT(files, 20);
}

// A file of every line shape Wine writes, each byte of it changed in turn to
// each character the reader treats specially, and the file cut at each byte.
TEST(HiveReaderTest, DamageAnywhereIsReadAlikeBothWays) {
  // kTail comes twice because the loop below also damages the first copy; the second stays whole,
  // so plain lines still follow each changed byte.
  const std::string base = kHead +
                           "\n[Software\\\\Classes\\\\Key1] 1700000000\n#time=1d9f6a0d1c8a001\n"
                           "@=\"Description\"\n\"Flags\"=dword:0000002a\n"
                           "\"Path\"=\"C:\\\\windows\\\\lib.dll\"\n"
                           "\"Data\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,\\\n  11,12\n"
                           "\"Multi\"=hex(7):41,00,00,00,00,00\n" +
                           kTail + kTail;
  // The NUL is appended by hand, since a string built from a literal stops at the first one. The g
  // is the first letter past the hex digits, while 0 is a valid digit that can turn up in the
  // wrong place.
  const std::string specials = std::string("\n\r\\\"[]=,: \tg0@#;") + '\0';
  // Each position gives one text for each special that differs from the byte there, at most 17,
  // then one cut and one with the byte left out. Making the base longer therefore adds up to 19
  // comparisons a byte.
  for (std::size_t at = kHead.size(); at < base.size() - kTail.size(); ++at) {
    for (const char c : specials) {
      if (base[at] == c) continue;
      std::string changed = base;
      changed[at] = c;
      ExpectSameReading(changed, "byte " + std::to_string(at) + " as " + std::to_string(c));
    }
    // A cut text loses both tails, so the damage falls in the last stretch of the text, unlike in
    // the other two cases.
    ExpectSameReading(base.substr(0, at), "cut at " + std::to_string(at));
    std::string without = base;
    without.erase(at, 1);
    ExpectSameReading(without, "byte " + std::to_string(at) + " left out");
  }
}

// The keys and values a fast reading gives are those of the file.
TEST(HiveReaderTest, FastReadingGivesTheFilesKeysAndValues) {
  const std::string text = kHead +
                           "\n[Software\\\\Classes\\\\Key1] 1700000000\n#time=1d9f6a0d1c8a001\n"
                           "\"Data\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,\\\n  11,12\n"
                           "\"Path\"=\"C:\\\\windows\\\\lib.dll\"\n" +
                           kTail;
  Hive hive = Hive::Parse(text, "fast.reg");
  ASSERT_FALSE(hive.Damaged()) << hive.Error();
  const HiveKey* software = Hive::Child(hive.Root(), u"Software");
  const HiveKey* key = software ? Hive::Child(Hive::Child(software, u"Classes"), u"Key1") : nullptr;
  ASSERT_NE(key, nullptr);
  // The time comes from the hex digits of the #time line, not from the decimal number behind the
  // key's header.
  EXPECT_EQ(key->time, 0x1d9f6a0d1c8a001ULL);
  const HiveValue* data = Hive::Value(key, u"Data");
  ASSERT_NE(data, nullptr);
  // 00 to 10 on the first line make 17 bytes, and 11 and 12 on the continuation line make 19. A
  // last byte of 0x12 shows that the continuation was joined on.
  EXPECT_EQ(data->data.size(), 19U);
  EXPECT_EQ(data->data.back(), 0x12);
  const HiveValue* path = Hive::Value(key, u"Path");
  ASSERT_NE(path, nullptr);
  // The path has 18 characters once each doubled backslash is read as one. At two bytes each, plus
  // a two-byte terminator, the data is 38 bytes.
  EXPECT_EQ(path->data.size(), 2 * std::string("C:\\windows\\lib.dll").size() + 2);
  // Rendering an unchanged hive must give back the text byte for byte, including where the hex
  // data was broken over two lines.
  EXPECT_EQ(hive.Render(), text);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Writes a key before its subkeys, one line each: the path, then the value names. Names are
// narrowed one unit at a time, which suits only the ASCII names used here.
void ListKeys(const HiveKey* key, const std::string& path, std::string& out) {
  for (const auto& child : key->children) {
    std::string name(child->name.begin(), child->name.end());
    const std::string childPath = path.empty() ? name : path + "\\" + name;
    out += childPath;
    // Fetches the child again by name, so the lookup is exercised along with the list of children.
    for (const HiveValue& value : Hive::Values(Hive::Child(key, child->name))) {
      out += " " + std::string(value.name.begin(), value.name.end());
    }
    out += "\n";
    ListKeys(child.get(), childPath, out);
  }
}

// The subkeys of each key are made from the blocks below it in whatever
// order the file has them, runs of blocks with one parent taken together.
TEST(HiveReaderTest, KeysComeOutTheSameWhateverTheOrderOfTheirBlocks) {
  const std::string text = kHead +
                           "\n[A\\\\B\\\\C]\n\"v1\"=\"1\"\n"
                           "\n[A\\\\B\\\\C\\\\E]\n\"v2\"=\"1\"\n"
                           "\n[A\\\\B\\\\D]\n"
                           "\n[A\\\\B\\\\C\\\\E\\\\Deep]\n"
                           "\n[A\\\\B]\n\"v3\"=\"1\"\n"
                           "\n[A\\\\b\\\\F]\n"
                           "\n[A\\\\X\\\\Y]\n"
                           "\n[A\\\\B\\\\C]\n\"v4\"=\"1\"\n"
                           "\n[A\\\\\\x42\\\\G]\n"
                           "\n[A\\\\B\\\\\\\\H]\n"
                           "\n[A\\\\B\\\\C\\\\E\\\\Deep\\\\Deeper]\n"
                           "\n[A\\\\B\\\\C\\\\E\\\\Deep\\\\Deeper\\\\Deepest]\n"
                           "\n[A\\\\B\\\\C\\\\E\\\\Deep\\\\Deeper\\\\Deepest]\n\"v5\"=\"1\"\n"
                           "\n[A\\\\X\\\\Z\\\\]\n" +
                           kTail;
  Hive hive = Hive::Parse(text, "order.reg");
  ASSERT_FALSE(hive.Damaged()) << hive.Error();
  std::string listing;
  ListKeys(hive.Root(), "", listing);
  // Siblings come out sorted, not in file order: A is listed before Software although kHead comes
  // first. C shows v1 and v4 because its two blocks are merged.
  EXPECT_EQ(listing,
            "A\nA\\B v3\nA\\B\\C v1 v4\nA\\B\\C\\E v2\nA\\B\\C\\E\\Deep\nA\\B\\C\\E\\Deep\\Deeper\n"
            "A\\B\\C\\E\\Deep\\Deeper\\Deepest v5\nA\\B\\D\nA\\B\\F\nA\\B\\G\nA\\B\\H\nA\\X\nA\\X\\Y\n"
            "A\\X\\Z\nSoftware\nSoftware\\Before A\nSoftware\\Zafter Last More\n");
}

}  // namespace
}  // namespace platform
