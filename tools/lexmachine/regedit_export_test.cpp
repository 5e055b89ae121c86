/*
 * Checks the REGEDIT4 writer at two levels. Two tests feed hand-built values to RegeditValueText
 * and compare the resulting lines, with no registry involved. The third fills a scratch image's
 * user hive through the registry calls, exports one key and compares the whole text, so block
 * order, blank lines and line ends all count.
 */
#include "tools/lexmachine/regedit_export.h"

#include <gtest/gtest.h>

#include "tools/lexmachine/registry_data.h"
#include "tools/lexmachine/registry_writer.h"
#include "tools/lexmachine/scratch_image.h"

namespace lexmachine {
namespace {

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

// Adds the closing zero that a stored string carries; without it the writer would fall back to a
// byte list.
Bytes Text(const std::string& text) {
  Bytes bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

struct ValueCase {
  NamedValue value;
  const char* line;
};

TEST(RegeditExportTest, WritesEachValueInTheFormRegeditReads) {
  const ValueCase cases[] = {
      {{"", REG_SZ, Text("x")}, "@=\"x\""},
      {{"a\"b\\c", REG_SZ, Text("C:\\Dir \"q\"")}, "\"a\\\"b\\\\c\"=\"C:\\\\Dir \\\"q\\\"\""},
      {{"e", REG_SZ, Text("")}, "\"e\"=\"\""},
      {{"ansi", REG_SZ, Text("Zubeh\xf6r")}, "\"ansi\"=\"Zubeh\xf6r\""},  // ANSI bytes stay as they are
      {{"d", REG_DWORD, {0x09, 0x04, 0, 0}}, "\"d\"=dword:00000409"},
      {{"d3", REG_DWORD, {1, 2, 3}}, "\"d3\"=hex(4):01,02,03"},
      {{"b", REG_BINARY, {0x00, 0xab}}, "\"b\"=hex:00,ab"},
      {{"b0", REG_BINARY, {}}, "\"b0\"=hex:"},
      {{"x", REG_EXPAND_SZ, Text("%a%")}, "\"x\"=hex(2):25,61,25,00"},
      {{"m", REG_MULTI_SZ, {'a', 0, 0}}, "\"m\"=hex(7):61,00,00"},
      {{"q", kRegQword, {1, 0, 0, 0, 0, 0, 0, 0}}, "\"q\"=hex(b):01,00,00,00,00,00,00,00"},
      {{"n", REG_NONE, {}}, "\"n\"=hex(0):"},
      // A line break or a zero inside a string cannot stand in quotes.
      {{"nl", REG_SZ, Text("a\nb")}, "\"nl\"=hex(1):61,0a,62,00"},
      {{"z", REG_SZ, {'a', 0, 'b', 0}}, "\"z\"=hex(1):61,00,62,00"},
  };
  // The expected line doubles as the failure message, since it identifies the case.
  for (const ValueCase& c : cases) EXPECT_EQ(RegeditValueText(c.value), c.line) << c.line;
}

TEST(RegeditExportTest, WrapsLongByteListsBelowEightyColumns) {
  const NamedValue value{"long", REG_BINARY, Bytes(64, 0x5a)};
  const std::string text = RegeditValueText(value);
  std::size_t start = 0;
  int lines = 0;
  // The last line has no CR LF, so `end` becomes the text's size and the step of two below moves
  // `start` past it, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 80u) << line;
    // Lines that go on must break after a comma, so that no byte pair is split.
    if (end != text.size()) {
      EXPECT_EQ(line.substr(line.size() - 2), ",\\") << line;
    }
    if (lines > 0) {
      EXPECT_EQ(line.substr(0, 2), "  ") << line;
    }
    ++lines;
    start = end + 2;
  }
  // The name and prefix take 11 columns, which leaves room for 22 pairs; a continuation line
  // starts with two spaces and holds 25. The 64 bytes thus split into 22, 25 and 17.
  EXPECT_EQ(lines, 3);
  // With the wrapping characters and commas dropped, the digits show that no byte was lost or
  // doubled at a line break. The name and prefix contain none of the dropped characters.
  std::string digits;
  for (char c : text) {
    if (c != ' ' && c != ',' && c != '\\' && c != '\r' && c != '\n') digits += c;
  }
  std::string expected = "\"long\"=hex:";
  for (int i = 0; i < 64; ++i) expected += "5a";
  EXPECT_EQ(digits, expected);
}

TEST(RegeditExportTest, ExportsAKeyAndItsSubtreeByteForByte) {
  ScratchImage image;
  ASSERT_EQ(image.InitOutcome().exitCode, kExitOk) << image.InitOutcome().error;
  // Paths is made before Empty, yet the expected text lists Empty first: the order is the
  // registry's, not that of creation.
  ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, "Software\\Kit\\Paths", "Folder", "C:\\Proof \"Tools\""), ERROR_SUCCESS);
  ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, "Software\\Kit", "", "default"), ERROR_SUCCESS);
  ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, "Software\\Kit", "Count", 0x1a2b), ERROR_SUCCESS);
  // A key without values must still get its own block, or an import would not create it.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Kit\\Empty", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Kit", 0, KEY_WRITE, &key), ERROR_SUCCESS);
  const std::uint8_t bytes[] = {0xde, 0xad, 0x00};
  ASSERT_EQ(RegSetValueExA(key, "Raw", 0, REG_BINARY, bytes, 3), ERROR_SUCCESS);
  RegCloseKey(key);

  RegistryPath path;
  std::string error;
  // Typed in another case on purpose: the block names below must show the stored spelling.
  ASSERT_TRUE(ParseRegistryPath("hkcu\\SOFTWARE\\kit", path, error));
  std::string text;
  ASSERT_EQ(ExportRegedit(path, 0, text), ERROR_SUCCESS);
  EXPECT_EQ(text,
            "REGEDIT4\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Kit]\r\n"
            "@=\"default\"\r\n"
            "\"Count\"=dword:00001a2b\r\n"
            "\"Raw\"=hex:de,ad,00\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Kit\\Empty]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Kit\\Paths]\r\n"
            "\"Folder\"=\"C:\\\\Proof \\\"Tools\\\"\"\r\n"
            "\r\n");

  ASSERT_TRUE(ParseRegistryPath("HKCU\\Software\\Missing", path, error));
  EXPECT_EQ(ExportRegedit(path, 0, text), ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace lexmachine
