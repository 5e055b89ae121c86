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

// Most values are a plain name with a plain string or a DWORD (plain as in
// hive_escape.h): for those, the length of the value's rendered line, else
// kNotPlain; and the line written at `to` (room for kPlainSlack bytes more
// kept), returning its end. The line is RenderValue's.
std::size_t PlainRenderedLength(const HiveValue& value);
char* WritePlainRendered(char* to, const HiveValue& value);

// UTF-16LE bytes of code units and back (an odd last byte is dropped).
std::vector<std::uint8_t> BytesFromUnits(std::u16string_view units);
std::u16string UnitsFromBytes(const std::vector<std::uint8_t>& bytes);

inline bool IsStringType(std::uint32_t type) { return type == 1 || type == 2 || type == 7; }

}  // namespace platform
