// ANSI text: the programs' strings are single-byte text in one code page,
// Windows-1252, everywhere they meet the outside world (kit files, registry
// hives, file names, resources, the screen). Every conversion between that
// code page and Unicode goes through this file.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value,
// as Windows' own conversion does, so every byte string survives a round trip.
std::string Utf8FromAnsi(std::string_view ansi);

// UTF-8 to Windows-1252. A character the code page lacks, or a malformed UTF-8
// sequence, becomes '?'.
std::string AnsiFromUtf8(std::string_view utf8);

// Windows-1252 to UTF-16 code units and back ('?' for what the code page lacks;
// a surrogate pair counts as one character).
std::u16string Utf16FromAnsi(std::string_view ansi);
std::string AnsiFromUtf16(std::u16string_view utf16);

// Upper-casing as the Windows ANSI functions do it for this code page: a-z and
// the accented letters (so "é" becomes "É", "ÿ" becomes "Ÿ").
char AnsiToUpper(char c);
std::string AnsiToUpper(std::string_view text);
char AnsiToLower(char c);
std::string AnsiToLower(std::string_view text);

// Case-insensitive comparison in that upper-casing: <0, 0 or >0.
int AnsiCompareNoCase(std::string_view a, std::string_view b);
inline bool AnsiEqualNoCase(std::string_view a, std::string_view b) {
  return AnsiCompareNoCase(a, b) == 0;
}

}  // namespace platform
