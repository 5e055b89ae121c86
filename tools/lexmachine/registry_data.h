// Registry value data as the command line gives it and as `reg query` shows
// it: type names (sz, expand_sz, multi_sz, dword, qword, binary, none) and
// the text forms of the data of each type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexmachine {

inline constexpr std::uint32_t kRegQword = 11;  // REG_QWORD

// The type named `name` ("sz", "REG_SZ", "dword", ... in any letter case);
// false for an unknown name.
bool ParseValueType(std::string_view name, std::uint32_t& type);

// "REG_SZ", "REG_DWORD", ...; "REG_0x1f" for a type without a name.
std::string ValueTypeName(std::uint32_t type);

// The bytes RegSetValueExA is given for `items` (ANSI text):
//   sz, expand_sz: one text, stored with its terminating zero;
//   multi_sz: any number of texts, each with its zero, then a final zero;
//   dword, qword: one number, decimal or 0x-prefixed hexadecimal;
//   binary, none: hexadecimal bytes, optionally separated by commas or spaces.
// False, with the reason in `error`, when the items do not fit the type.
bool EncodeValueData(std::uint32_t type, const std::vector<std::string>& items,
                     std::vector<std::uint8_t>& data, std::string& error);

// The data as `reg query` prints it (ANSI text, converted by the caller):
// strings without their terminating zero, multi-strings joined by "\0",
// numbers as 0x-hexadecimal with the decimal value, other bytes as hex pairs.
std::string DescribeValueData(std::uint32_t type, const std::vector<std::uint8_t>& data);

}  // namespace lexmachine
