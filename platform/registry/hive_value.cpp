/*
 * Renders one registry value as a line of hive text, and converts between UTF-16 units and
 * little-endian bytes. AppendRenderedValue takes every value and picks the string, dword or hex
 * form from the type and the shape of the data. WritePlainRendered repeats two of those forms
 * through a raw pointer and gives up with nullptr on the rest, so a change to either form has to
 * be made in both.
 */
#include "platform/registry/hive_value.h"

#include <cstring>

#include "platform/registry/hive_escape.h"

namespace platform {
namespace {

constexpr std::uint32_t kDword = 4;
constexpr std::uint32_t kBinary = 3;
constexpr std::uint32_t kSz = 1;
// Wine breaks a hex line after the comma that takes it past this width.
constexpr int kHexLineWidth = 76;

bool WritesAsString(const HiveValue& value) {
  // The size check keeps size / 2 - 1 from wrapping in the callers; type 1 with no data fails it
  // and is written as a bare hex(1): instead.
  const auto& d = value.data;
  return IsStringType(value.type) && d.size() >= 2 && d.size() % 2 == 0 &&
         d[d.size() - 1] == 0 && d[d.size() - 2] == 0;
}

// Lower-case hex digits, at least `digits` of them.
void AppendHex(std::string& out, unsigned value, int digits) {
  char buffer[8];
  int n = 0;
  // Runs once even for zero, so type 0 still gets its digit in hex(0):.
  do {
    buffer[n++] = "0123456789abcdef"[value & 15];
    value >>= 4;
  } while (value != 0);
  for (int i = n; i < digits; ++i) out += '0';
  while (n > 0) out += buffer[--n];
}

void AppendHexBytes(std::string& out, const HiveValue& value, int column) {
  const std::size_t start = out.size();
  if (value.type == kBinary) {
    out += "hex:";
  } else {
    out += "hex(";
    AppendHex(out, value.type, 1);
    out += "):";
  }
  // The name counts toward the width: `"A"=hex:` makes 8 and each byte with its comma adds 3, so
  // the first line breaks at 77, after 23 bytes; later ones start at 2 and take 25.
  int count = column + static_cast<int>(out.size() - start);
  for (std::size_t i = 0; i < value.data.size(); ++i) {
    AppendHex(out, value.data[i], 2);
    count += 2;
    if (i + 1 < value.data.size()) {
      out += ',';
      if (++count > kHexLineWidth) {
        out += "\\\n  ";
        count = 2;
      }
    }
  }
}

}  // namespace

std::vector<std::uint8_t> BytesFromUnits(std::u16string_view units) {
  std::vector<std::uint8_t> bytes(units.size() * 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(units[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(units[i] >> 8);
  }
  return bytes;
}

std::u16string UnitsFromBytes(const std::vector<std::uint8_t>& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return units;
}

std::string RenderValue(const HiveValue& value) {
  std::string out;
  AppendRenderedValue(out, value);
  return out;
}

char* WritePlainRendered(char* to, const HiveValue& value) {
  if (value.name.empty()) {
    *to++ = '@';
  } else {
    *to++ = '"';
    to = WritePlainEscaped(to, UnitBytes(value.name), value.name.size(), EscapeKind::kQuoted);
    if (!to) return nullptr;
    *to++ = '"';
  }
  *to++ = '=';
  const auto& d = value.data;
  if (value.type == kDword && d.size() == 4) {
    std::memcpy(to, "dword:", 6);
    to += 6;
    // Lowest byte first: 78 56 34 12 gives 12345678. The cast keeps a top byte of 0x80 or more out
    // of int's sign bit.
    const std::uint32_t number = d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<std::uint32_t>(d[3]) << 24);
    for (int shift = 28; shift >= 0; shift -= 4) *to++ = "0123456789abcdef"[(number >> shift) & 15];
  } else if (value.type == kSz && WritesAsString(value)) {
    *to++ = '"';
    to = WritePlainEscaped(to, d.data(), d.size() / 2 - 1, EscapeKind::kQuoted);
    if (!to) return nullptr;
    *to++ = '"';
  } else {
    return nullptr;
  }
  *to++ = '\n';
  return to;
}

void AppendRenderedValue(std::string& out, const HiveValue& value) {
  const std::size_t start = out.size();
  if (value.name.empty()) {
    out += '@';
  } else {
    out += '"';
    AppendEscaped(out, value.name, EscapeKind::kQuoted);
    out += '"';
  }
  out += '=';
  // Measured from `start`, since `out` may already hold earlier lines.
  const int column = static_cast<int>(out.size() - start);
  if (WritesAsString(value)) {
    if (value.type != kSz) {
      out += "str(";
      AppendHex(out, value.type, 1);
      out += "):";
    }
    // The units without their terminating zero, read in place.
    out += '"';
    AppendEscapedLittleEndian(out, value.data.data(), value.data.size() / 2 - 1, EscapeKind::kQuoted);
    out += '"';
  } else if (value.type == kDword && value.data.size() == 4) {
    const auto& d = value.data;
    out += "dword:";
    AppendHex(out, d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<unsigned>(d[3]) << 24), 8);
  } else {
    // A DWORD whose data is not four bytes also ends here, as hex(4):.
    AppendHexBytes(out, value, column);
  }
  out += '\n';
}

}  // namespace platform
