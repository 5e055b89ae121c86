// The quoted text of a hive file: key paths, value names, string data and
// class names. The file is ASCII; every UTF-16 code unit above 127 is written
// as \x + hex, control characters as C escapes or octal. Reading widens each
// raw byte to one code unit, as Wine does, so no byte is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Reads escaped text from `text` starting at `pos` up to the unescaped
// `terminator` ('"' for names and data, ']' for key paths). On success `pos`
// is just past the terminator; false when the text ends first.
bool ReadEscaped(std::string_view text, std::size_t& pos, char terminator, std::u16string& out);
// The same test and end position as ReadEscaped, without decoding.
bool SkipEscaped(std::string_view text, std::size_t& pos, char terminator);
// Reads one name of an escaped key path (the text between the brackets, which
// holds no terminator) from `pos` up to the next backslash it decodes to, the
// separator of names, or the end. On return `pos` is past the separator; true
// when there was one.
bool ReadKeyPathName(std::string_view text, std::size_t& pos, std::u16string& out);
// The same steps as ReadKeyPathName without decoding; `named` tells whether
// the name has any character.
bool SkipKeyPathName(std::string_view text, std::size_t& pos, bool& named);

enum class EscapeKind { kQuoted, kKeyPath };

// Appends `units` escaped for a quoted string or for a key path.
void AppendEscaped(std::string& out, std::u16string_view units, EscapeKind kind);
// The same one unit after another, without the block-wise path for plain
// text (which must agree with it).
void AppendEscapedUnitByUnit(std::string& out, std::u16string_view units, EscapeKind kind);

// Plain text is printable ASCII, where an escape is at most a backslash
// before the character, so it takes at most two characters a unit. Writes
// `count` UTF-16LE units at `bytes` escaped at `to`, eight at a time, when
// they are plain, and returns the end; nullptr (having written some) when
// they are not. It may write up to kPlainSlack bytes past the end: the
// caller keeps room for 2 * count + kPlainSlack.
inline constexpr std::size_t kPlainSlack = 8;
char* WritePlainEscaped(char* to, const std::uint8_t* bytes, std::size_t count, EscapeKind kind);
// The units of a string in memory as UTF-16LE bytes (the machine is little-endian).
inline const std::uint8_t* UnitBytes(std::u16string_view units) {
  return reinterpret_cast<const std::uint8_t*>(units.data());
}

// The same for `count` UTF-16LE units at `bytes` (a string value's data),
// read in place.
void AppendEscapedLittleEndian(std::string& out, const std::uint8_t* bytes, std::size_t count, EscapeKind kind);

}  // namespace platform
