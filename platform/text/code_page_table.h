// One Windows ANSI code page as lookup tables, read once from the host's
// converter (glibc's iconv) when the code page is first used: the Unicode
// character of every byte and byte pair, the bytes of every character, and
// the case of every letter. The conversions of ansi.h then cost one table
// look per character, whichever code page is active.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class CodePageTable {
 public:
  // What Encode gives for a character the code page lacks.
  static constexpr std::uint16_t kUnmapped = 0xFFFF;

  // The table of `codePage`; null when the host's converter lacks it.
  static std::unique_ptr<CodePageTable> Build(std::uint32_t codePage);
  // Every byte as the Unicode character of the same value: the table of last
  // resort when not even Windows-1252 can be read from the host.
  static std::unique_ptr<CodePageTable> Latin1(std::uint32_t codePage);
  // Windows-1252 from the program's own copy of it, the same as Build(1252)
  // gives: every program needs it at start, and reading it from the host's
  // converter and locale costs more than the rest of a short command's start.
  static std::unique_ptr<CodePageTable> Windows1252();

  std::uint32_t Number() const { return number_; }
  bool IsDoubleByte() const { return !pairs_.empty(); }
  bool IsLeadByte(unsigned char byte) const { return lead_[byte]; }

  // The character of a byte that is not a lead byte. A byte the code page
  // leaves undefined is its C1 control (0x80-0x9F, as Windows does for
  // 1252) or the private-use character U+F700 + byte, so that every byte
  // string of a single-byte code page survives a round trip.
  char16_t Decode(unsigned char byte) const { return single_[byte]; }
  // The character of a lead and trail byte, 0 when the pair is undefined.
  char16_t DecodePair(unsigned char lead, unsigned char trail) const {
    return pairs_[(std::size_t{lead} << 8) | trail];
  }
  // A byte (< 0x100), a lead byte << 8 | trail byte, or kUnmapped.
  std::uint16_t Encode(char16_t character) const { return encode_[character]; }

  // The other case of a byte or of a pair (lead << 8 | trail); unchanged when
  // the letter has none in the code page. A letter whose other case takes
  // another number of UTF-8 bytes (the Turkish dotless i and dotted I, whose
  // other cases are ASCII) keeps its case: host names of both cases of a
  // name then always have the same length.
  unsigned char Upper(unsigned char byte) const { return upper_[byte]; }
  unsigned char Lower(unsigned char byte) const { return lower_[byte]; }
  std::uint16_t UpperPair(std::uint16_t pair) const { return upperPairs_[pair]; }
  std::uint16_t LowerPair(std::uint16_t pair) const { return lowerPairs_[pair]; }

 private:
  explicit CodePageTable(std::uint32_t number);
  void SetUndefinedBytes(const std::array<bool, 256>& defined);
  void BuildEncoding();
  void BuildCases();

  std::uint32_t number_;
  std::array<bool, 256> lead_{};
  std::array<char16_t, 256> single_{};
  std::vector<char16_t> pairs_;  // 65536 entries for a double-byte code page, else empty
  std::vector<std::uint16_t> encode_;
  std::array<unsigned char, 256> upper_{};
  std::array<unsigned char, 256> lower_{};
  std::vector<std::uint16_t> upperPairs_;
  std::vector<std::uint16_t> lowerPairs_;
};

}  // namespace platform
