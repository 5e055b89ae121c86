#include "platform/registry/hive_value.h"

#include <cstdio>

#include "platform/registry/hive_escape.h"

namespace platform {
namespace {

constexpr std::uint32_t kDword = 4;
constexpr std::uint32_t kBinary = 3;
constexpr std::uint32_t kSz = 1;
// Wine breaks a hex line after the comma that takes it past this width.
constexpr int kHexLineWidth = 76;

bool WritesAsString(const HiveValue& value) {
  const auto& d = value.data;
  return IsStringType(value.type) && d.size() >= 2 && d.size() % 2 == 0 &&
         d[d.size() - 1] == 0 && d[d.size() - 2] == 0;
}

void AppendHex(std::string& out, unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*x", digits, value);
  out += buffer;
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
  std::vector<std::uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  return bytes;
}

std::u16string UnitsFromBytes(const std::vector<std::uint8_t>& bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  }
  return units;
}

std::string RenderValue(const HiveValue& value) {
  std::string out;
  if (value.name.empty()) {
    out += '@';
  } else {
    out += '"';
    AppendEscaped(out, value.name, EscapeKind::kQuoted);
    out += '"';
  }
  out += '=';
  const int column = static_cast<int>(out.size());
  if (WritesAsString(value)) {
    if (value.type != kSz) {
      out += "str(";
      AppendHex(out, value.type, 1);
      out += "):";
    }
    std::u16string units = UnitsFromBytes(value.data);
    units.pop_back();
    out += '"';
    AppendEscaped(out, units, EscapeKind::kQuoted);
    out += '"';
  } else if (value.type == kDword && value.data.size() == 4) {
    const auto& d = value.data;
    out += "dword:";
    AppendHex(out, d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<unsigned>(d[3]) << 24), 8);
  } else {
    AppendHexBytes(out, value, column);
  }
  out += '\n';
  return out;
}

}  // namespace platform
