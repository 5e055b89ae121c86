// ANSI text: the programs' strings are text in the system's ANSI code page
// (code_page.h: Windows-1252 unless the machine's locale says otherwise; a
// single-byte code page, or a double-byte one where a lead byte and a trail
// byte make one character) everywhere they meet the outside world: registry
// hives, file names, resources, the screen. Every conversion between that
// code page and Unicode goes through this file.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// ANSI bytes to UTF-8. A byte a single-byte code page leaves undefined maps
// to the C1 control of the same value, as Windows does for the five of 1252
// (0x81, 0x8D, 0x8F, 0x90, 0x9D), or above 0x9F to the private-use character
// U+F700 + byte, so every byte string survives a round trip. An undefined
// byte pair, or a lead byte at the end, becomes '?'.
std::string Utf8FromAnsi(std::string_view ansi);

// UTF-8 to ANSI. A character the code page lacks, or a malformed UTF-8
// sequence, becomes '?'.
std::string AnsiFromUtf8(std::string_view utf8);

// ANSI to UTF-16 code units and back ('?' for what the code page lacks;
// a surrogate pair counts as one character).
std::u16string Utf16FromAnsi(std::string_view ansi);
std::string AnsiFromUtf16(std::u16string_view utf16);

// Upper-casing as the Windows ANSI functions do it for the code page: a-z and
// every letter whose other case the code page has (in 1252 "é" becomes "É",
// "ÿ" becomes "Ÿ"; in 1251 "я" becomes "Я"). The string forms keep two-byte
// characters whole (a trail byte is never cased as a letter of its own);
// the one-character forms know nothing of lead bytes.
char AnsiToUpper(char c);
std::string AnsiToUpper(std::string_view text);
// The same into `out`, whose storage is reused (a caller upper-casing many
// texts keeps one buffer); `text` must not lie inside `out`.
void AnsiToUpperInto(std::string_view text, std::string& out);
char AnsiToLower(char c);
std::string AnsiToLower(std::string_view text);

// Case-insensitive comparison in that upper-casing: <0, 0 or >0.
int AnsiCompareNoCase(std::string_view a, std::string_view b);
inline bool AnsiEqualNoCase(std::string_view a, std::string_view b) {
  return AnsiCompareNoCase(a, b) == 0;
}

}  // namespace platform
