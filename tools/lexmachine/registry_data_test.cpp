/*
 * Runs tables of cases through encoding, refusal and description of registry data. The encoding
 * cases get their type number from ParseValueType first, so their type column also tests short
 * names, long names and letter case. The description cases start from raw bytes and type numbers
 * instead, which allows data that encoding would not produce.
 */
#include "tools/lexmachine/registry_data.h"

#include <gtest/gtest.h>

#include "platform/registry/registry.h"

namespace lexmachine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The refusal cases leave expected empty, since that test looks at the result and the message but
// not at the bytes.
struct EncodeCase {
  const char* type;
  std::vector<std::string> items;
  Bytes expected;
};

TEST(RegistryDataTest, EncodesEachTypeAsTheRegistryStoresIt) {
  const EncodeCase cases[] = {
      {"sz", {"ab"}, {'a', 'b', 0}},
      {"REG_SZ", {""}, {0}},
      {"expand_sz", {"%x%"}, {'%', 'x', '%', 0}},
      {"multi_sz", {"a", "bc"}, {'a', 0, 'b', 'c', 0, 0}},
      {"multi_sz", {}, {0}},
      {"dword", {"1033"}, {0x09, 0x04, 0, 0}},
      {"DWORD", {"0xFFFFFFFF"}, {0xff, 0xff, 0xff, 0xff}},
      {"qword", {"0x0102030405060708"}, {8, 7, 6, 5, 4, 3, 2, 1}},
      {"binary", {"01,ab,FF"}, {0x01, 0xab, 0xff}},
      {"binary", {"01 02 0304"}, {1, 2, 3, 4}},
      {"binary", {""}, {}},
      {"none", {"00"}, {0}},
  };
  for (const EncodeCase& c : cases) {
    // 99 is no entry of the type table, so a string or number case would encode wrongly if the
    // lookup left it in place.
    std::uint32_t type = 99;
    ASSERT_TRUE(ParseValueType(c.type, type)) << c.type;
    Bytes data;
    std::string error;
    ASSERT_TRUE(EncodeValueData(type, c.items, data, error)) << c.type << ": " << error;
    EXPECT_EQ(data, c.expected) << c.type;
  }
}

// The two large numbers sit one past their limits: 0x100000000 is 2^32 and 18446744073709551616 is
// 2^64. The first parses but exceeds the dword maximum, while the second already overflows in the
// parse.
TEST(RegistryDataTest, RefusesDataThatDoesNotFitItsType) {
  const EncodeCase cases[] = {
      {"dword", {"0x100000000"}, {}},  // more than 32 bits
      {"dword", {"-1"}, {}},
      {"dword", {"12ab"}, {}},
      {"dword", {"0x"}, {}},
      {"dword", {}, {}},
      {"qword", {"18446744073709551616"}, {}},
      {"sz", {"a", "b"}, {}},
      {"multi_sz", {"a", ""}, {}},  // an empty string would end the list early
      {"binary", {"1"}, {}},        // half a byte
      {"binary", {"0,1"}, {}},
      {"binary", {"zz"}, {}},
  };
  for (const EncodeCase& c : cases) {
    std::uint32_t type = 0;
    ASSERT_TRUE(ParseValueType(c.type, type));
    Bytes data;
    std::string error;
    // One dword case has no items at all, so the message must not read items[0] unconditionally.
    EXPECT_FALSE(EncodeValueData(type, c.items, data, error)) << c.type << " " << (c.items.empty() ? "" : c.items[0]);
    EXPECT_FALSE(error.empty());
  }
  std::uint32_t type = 0;
  EXPECT_FALSE(ParseValueType("string", type));
}

// The second REG_SZ case shows that text after the first zero is dropped. In the multi-string case
// the expected separator is two characters, a backslash and the digit 0, not a zero byte.
TEST(RegistryDataTest, DescribesDataForReading) {
  struct Case {
    std::uint32_t type;
    Bytes data;
    const char* text;
  };
  const Case cases[] = {
      {platform::REG_SZ, {'a', 'b', 0}, "ab"},
      {platform::REG_SZ, {'a', 0, 'b', 0}, "a"},
      {platform::REG_MULTI_SZ, {'a', 0, 'b', 'c', 0, 0}, "a\\0bc"},
      {platform::REG_DWORD, {0x09, 0x04, 0, 0}, "0x409 (1033)"},
      {platform::REG_DWORD, {1, 2}, "01 02"},  // a DWORD of the wrong size shows its bytes
      {kRegQword, {1, 0, 0, 0, 0, 0, 0, 0}, "0x1 (1)"},
      {platform::REG_BINARY, {0x00, 0xff}, "00 ff"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeValueData(c.type, c.data), c.text) << c.text;
  EXPECT_EQ(ValueTypeName(platform::REG_EXPAND_SZ), "REG_EXPAND_SZ");
  EXPECT_EQ(ValueTypeName(0x1f), "REG_0x1f");
}

}  // namespace
}  // namespace lexmachine
