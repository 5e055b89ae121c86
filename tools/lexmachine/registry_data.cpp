/*
 * Converts registry value data between the text a user types and the bytes the registry stores. A
 * single table ties type names to type numbers and serves both looking a name up and printing it.
 * Encoding switches on the type and lets small helpers append bytes to the caller's vector;
 * describing switches on the same types and falls back to hex pairs when the bytes do not form a
 * number of the expected size. No state is kept between calls, and an encoding failure comes back
 * as false with a message.
 */
#include "tools/lexmachine/registry_data.h"

#include <charconv>
#include <cstdio>

#include "platform/registry/registry.h"
#include "platform/text/ansi.h"

namespace lexmachine {

namespace {

struct TypeName {
  const char* shortName;
  const char* longName;
  std::uint32_t type;
};

constexpr TypeName kTypes[] = {
    {"none", "REG_NONE", platform::REG_NONE},
    {"sz", "REG_SZ", platform::REG_SZ},
    {"expand_sz", "REG_EXPAND_SZ", platform::REG_EXPAND_SZ},
    {"binary", "REG_BINARY", platform::REG_BINARY},
    {"dword", "REG_DWORD", platform::REG_DWORD},
    {"multi_sz", "REG_MULTI_SZ", platform::REG_MULTI_SZ},
    {"qword", "REG_QWORD", kRegQword},
};

// Accepts the text only when from_chars consumes it whole: "12ab" stops at the 'a' and is refused,
// and "-1" fails at once because an unsigned parse takes no sign.
bool ParseNumber(std::string_view text, std::uint64_t maximum, std::uint64_t& value) {
  int base = 10;
  // from_chars does not understand a 0x prefix, so it is cut off here. A bare "0x" is too short to
  // qualify, stays decimal, stops at the 'x' and is refused below.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty()) return false;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return problem == std::errc() && end == text.data() + text.size() && value <= maximum;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexBytes(std::string_view text, std::vector<std::uint8_t>& data) {
  // The first digit of a byte waiting for its second, or -1 when none is waiting. "0304" gives 3
  // and 4, "0,1" fails at the comma, and a digit left over at the end fails in the return.
  int high = -1;
  for (char c : text) {
    if (c == ',' || c == ' ') {
      if (high >= 0) return false;  // a byte needs both of its digits
      continue;
    }
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    if (high < 0) {
      high = digit;
    } else {
      data.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  return high < 0;
}

void AppendText(std::vector<std::uint8_t>& data, const std::string& text) {
  data.insert(data.end(), text.begin(), text.end());
  data.push_back(0);
}

void AppendLittleEndian(std::vector<std::uint8_t>& data, std::uint64_t value, int bytes) {
  // The lowest byte goes first: 1033 is 0x409, so four bytes come out as 09 04 00 00.
  for (int i = 0; i < bytes; ++i) data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t ReadLittleEndian(const std::vector<std::uint8_t>& data) {
  std::uint64_t value = 0;
  // Starts from the last byte, the most significant one: 09 04 00 00 runs through 0, 0, 4 and then
  // 4 * 256 + 9 = 1033. Eight bytes are the most the result can hold.
  for (std::size_t i = data.size(); i-- > 0;) value = value << 8 | data[i];
  return value;
}

std::string HexPairs(const std::vector<std::uint8_t>& data) {
  std::string text;
  char pair[4];
  for (std::uint8_t byte : data) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    if (!text.empty()) text += ' ';
    text += pair;
  }
  return text;
}

// The text up to the first zero.
std::string UpToZero(const std::vector<std::uint8_t>& data) {
  std::string text(data.begin(), data.end());
  // Data without a zero is kept whole, since find then returns npos.
  return text.substr(0, text.find('\0'));
}

}  // namespace

bool ParseValueType(std::string_view name, std::uint32_t& type) {
  for (const TypeName& entry : kTypes) {
    if (platform::AnsiEqualNoCase(name, entry.shortName) || platform::AnsiEqualNoCase(name, entry.longName)) {
      type = entry.type;
      return true;
    }
  }
  // The caller's type is left unchanged for an unknown name.
  return false;
}

std::string ValueTypeName(std::uint32_t type) {
  for (const TypeName& entry : kTypes) {
    if (entry.type == type) return entry.longName;
  }
  char text[24];
  std::snprintf(text, sizeof text, "REG_0x%x", type);
  return text;
}

bool EncodeValueData(std::uint32_t type, const std::vector<std::string>& items,
                     std::vector<std::uint8_t>& data, std::string& error) {
  // Helpers append, so old contents must go first. After a failure the vector may hold the bytes
  // converted before the bad part; use it only when the result is true.
  data.clear();
  const bool multi = type == platform::REG_MULTI_SZ;
  // This check is what allows items[0] to be read for the other types below. A multi_sz may have
  // no items and then becomes a single zero byte.
  if (!multi && items.size() != 1) {
    error = ValueTypeName(type) + " takes exactly one data item, " + std::to_string(items.size()) + " given";
    return false;
  }
  switch (type) {
    case platform::REG_SZ:
    case platform::REG_EXPAND_SZ:
      AppendText(data, items[0]);
      return true;
    case platform::REG_MULTI_SZ:
      // "a" and "bc" become a 0 b c 0 0: one zero after each text, then one more to close the
      // list.
      for (const std::string& item : items) {
        if (item.empty()) {
          error = "REG_MULTI_SZ cannot hold an empty string: it would end the list";
          return false;
        }
        AppendText(data, item);
      }
      data.push_back(0);
      return true;
    case platform::REG_DWORD:
    case kRegQword: {
      const bool dword = type == platform::REG_DWORD;
      std::uint64_t value = 0;
      if (!ParseNumber(items[0], dword ? 0xFFFFFFFFull : ~0ull, value)) {
        error = "\"" + items[0] + "\" is not a " + (dword ? "32" : "64") +
                "-bit number (decimal, or hexadecimal after 0x)";
        return false;
      }
      AppendLittleEndian(data, value, dword ? 4 : 8);
      return true;
    }
    // Besides binary and none, a type number without a case of its own lands here and takes its
    // data as hex bytes.
    default:
      if (!ParseHexBytes(items[0], data)) {
        error = "\"" + items[0] + "\" is not a list of hexadecimal bytes such as 01,ab,ff";
        return false;
      }
      return true;
  }
}

std::string DescribeValueData(std::uint32_t type, const std::vector<std::uint8_t>& data) {
  switch (type) {
    case platform::REG_SZ:
    case platform::REG_EXPAND_SZ:
      return UpToZero(data);
    case platform::REG_MULTI_SZ: {
      std::string text;
      std::size_t start = 0;
      // An empty string, meaning a zero where a text should start, ends the list; so does the end
      // of the data, so a missing final zero does no harm. For a 0 b c 0 0 the texts start at 0
      // and 2, and the zero at 5 stops the loop.
      while (start < data.size() && data[start] != 0) {
        std::size_t end = start;
        while (end < data.size() && data[end] != 0) ++end;
        if (!text.empty()) text += "\\0";
        text.append(data.begin() + static_cast<std::ptrdiff_t>(start), data.begin() + static_cast<std::ptrdiff_t>(end));
        start = end + 1;
      }
      return text;
    }
    case platform::REG_DWORD:
    case kRegQword:
      if (data.size() == (type == platform::REG_DWORD ? 4u : 8u)) {
        const std::uint64_t value = ReadLittleEndian(data);
        // The longest result is 18 characters of hex, 20 decimal digits and three of punctuation,
        // 41 in total, plus the terminating zero.
        char text[48];
        std::snprintf(text, sizeof text, "0x%llx (%llu)", static_cast<unsigned long long>(value),
                      static_cast<unsigned long long>(value));
        return text;
      }
      return HexPairs(data);
    default:
      return HexPairs(data);
  }
}

}  // namespace lexmachine
