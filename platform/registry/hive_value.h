// How one value is written in a hive file: `"name"=` or `@=`, then the data as
// a quoted string (str(2): and str(7): for expandable and multi-strings),
// dword:xxxxxxxx, or hex bytes (hex: for binary, hex(N): for any other type or
// a string that does not end in a zero), broken into continuation lines as
// Wine breaks them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/hive.h"

namespace platform {

std::string RenderValue(const HiveValue& value);
// The same, appended to `out`.
void AppendRenderedValue(std::string& out, const HiveValue& value);

// The most RenderValue's line of the value takes, and a little more: a
// unit escaped takes at most six characters, a byte in hex at most four
// with its share of the line breaks.
inline std::size_t RenderedRoom(const HiveValue& value) {
  return 6 * value.name.size() + 4 * value.data.size() + 48;
}

// Most values are a plain name with a plain string or a DWORD (plain as in
// hive_escape.h): writes such a value's line (RenderValue's) at `to` and
// returns its end, or nullptr (having written some) for any other value.
// Room for RenderedRoom(value) bytes must be kept at `to`.
char* WritePlainRendered(char* to, const HiveValue& value);

// UTF-16LE bytes of code units and back (an odd last byte is dropped).
std::vector<std::uint8_t> BytesFromUnits(std::u16string_view units);
std::u16string UnitsFromBytes(const std::vector<std::uint8_t>& bytes);

inline bool IsStringType(std::uint32_t type) { return type == 1 || type == 2 || type == 7; }

}  // namespace platform
