/*
 * Builds the lookup tables that translate between one ANSI code page and UTF-16 and that change
 * the case of its characters. Build asks the host's iconv about each byte and byte pair, while
 * Windows1252 and Latin1 start from fixed values. The order of steps matters: the decoding tables
 * come first, then placeholders for undefined bytes, then the reverse table made from both, and
 * last the case tables, which look up their results in the reverse table.
 */
#include "platform/text/code_page_table.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <string>

namespace platform {
namespace {

// The code pages Windows uses as the ANSI code page of the languages the
// programs meet; their host names are "CP" + number. (1258 is left out: the
// host's converter composes Vietnamese characters across bytes, so it cannot
// be read byte by byte.)
constexpr std::uint32_t kSupported[] = {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257};

bool IsSupported(std::uint32_t codePage) {
  return std::find(std::begin(kSupported), std::end(kSupported), codePage) != std::end(kSupported);
}

// One iconv conversion descriptor, closed with its owner.
class Iconv {
 public:
  // A failed iconv_open leaves the value -1 in cd_, so IsOpen must be checked before Convert is
  // called.
  Iconv(const std::string& to, const std::string& from) : cd_(::iconv_open(to.c_str(), from.c_str())) {}
  ~Iconv() {
    if (IsOpen()) ::iconv_close(cd_);
  }
  // A copy would close the same descriptor a second time.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // kIncomplete means the input ended inside a character; for a single byte, that is how Build
  // recognises a lead byte.
  enum class Result { kDone, kIncomplete, kInvalid };

  // Converts all of `in` from a fresh state, flushing the state at the end.
  Result Convert(const char* in, std::size_t inSize, char* out, std::size_t& outSize) {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* input = const_cast<char*>(in);
    std::size_t inLeft = inSize;
    char* output = out;
    std::size_t outLeft = outSize;
    if (::iconv(cd_, &input, &inLeft, &output, &outLeft) == static_cast<std::size_t>(-1)) {
      // EINVAL is iconv's report of a truncated sequence; other errors, a full output buffer among
      // them, count as invalid.
      return errno == EINVAL ? Result::kIncomplete : Result::kInvalid;
    }
    // A converter may hold a character back to see whether the next one combines with it; without
    // this flush that character would be missing from the output.
    if (::iconv(cd_, nullptr, nullptr, &output, &outLeft) == static_cast<std::size_t>(-1)) {
      return Result::kInvalid;
    }
    // outSize comes in as the capacity and goes out as the number of bytes written, and it changes
    // only on success.
    outSize = outSize - outLeft;
    return Result::kDone;
  }

 private:
  iconv_t cd_;
};

std::string HostName(std::uint32_t codePage) { return "CP" + std::to_string(codePage); }

// Decodes bytes of the code page into exactly one character of the Basic
// Multilingual Plane.
class Decoder {
 public:
  // Naming the byte order keeps iconv from writing a byte order mark, which would make one
  // character look like two.
  explicit Decoder(std::uint32_t codePage) : iconv_("UTF-32LE", HostName(codePage)) {}
  bool IsOpen() const { return iconv_.IsOpen(); }

  Iconv::Result Decode(const unsigned char* bytes, std::size_t size, char16_t& character) {
    char out[16];
    std::size_t outSize = sizeof out;
    const Iconv::Result result = iconv_.Convert(reinterpret_cast<const char*>(bytes), size, out, outSize);
    if (result != Iconv::Result::kDone) return result;
    // Four bytes are exactly one UTF-32 character; an empty result or a sequence of several cannot
    // be stored in a table slot.
    if (outSize != 4) return Iconv::Result::kInvalid;
    // Each byte goes through unsigned char so that values from 0x80 up are not sign-extended: AC
    // 20 00 00 gives 0x20AC.
    const std::uint32_t code = static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8 |
                               static_cast<unsigned char>(out[2]) << 16 |
                               static_cast<std::uint32_t>(static_cast<unsigned char>(out[3])) << 24;
    if (code > 0xFFFF || (code >= 0xD800 && code < 0xE000)) return Iconv::Result::kInvalid;
    character = static_cast<char16_t>(code);
    return Iconv::Result::kDone;
  }

 private:
  Iconv iconv_;
};

// Three bytes are the most needed, because callers pass only characters up to 0xFFFF.
int Utf8Length(char32_t character) { return character < 0x80 ? 1 : character < 0x800 ? 2 : 3; }

// The C.UTF-8 locale knows the case of every Unicode letter; the plain C
// locale only that of ASCII, which is what remains when it is missing.
locale_t UnicodeCaseLocale() {
  // Made once, on first use, and kept for the life of the process. It is null if both locales
  // fail, which BuildCases checks for.
  static const locale_t locale = [] {
    locale_t made = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (made == static_cast<locale_t>(nullptr)) made = ::newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    return made;
  }();
  return locale;
}

}  // namespace

CodePageTable::CodePageTable(std::uint32_t number) : number_(number) {}

// Tries every byte alone, then every pair behind a lead byte. In 932, byte 0x82 alone is
// incomplete and so becomes a lead byte, and the pair 82 A0 is then stored as U+3042 at index
// 0x82A0. Returns null for an unsupported code page or when the host has no converter for it.
std::unique_ptr<CodePageTable> CodePageTable::Build(std::uint32_t codePage) {
  if (!IsSupported(codePage)) return nullptr;
  Decoder decoder(codePage);
  if (!decoder.IsOpen()) return nullptr;
  std::unique_ptr<CodePageTable> table(new CodePageTable(codePage));
  std::array<bool, 256> defined{};
  bool anyLead = false;
  for (int b = 0; b < 256; ++b) {
    const unsigned char byte = static_cast<unsigned char>(b);
    char16_t character = 0;
    const Iconv::Result result = decoder.Decode(&byte, 1, character);
    if (result == Iconv::Result::kDone) {
      table->single_[byte] = character;
      defined[byte] = true;
    } else if (result == Iconv::Result::kIncomplete) {
      table->lead_[byte] = true;
      anyLead = true;
    }
  }
  if (anyLead) {
    // Indexed by lead byte * 256 + trail byte, with 0 meaning an undefined pair. The table stays
    // empty for a single-byte code page, and later steps rely on that.
    table->pairs_.assign(0x10000, 0);
    for (int lead = 0; lead < 256; ++lead) {
      if (!table->lead_[lead]) continue;
      // Trail byte 0 is not tried, so a lead byte followed by NUL stays an undefined pair and the
      // NUL remains a character of its own.
      for (int trail = 1; trail < 256; ++trail) {
        const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
        char16_t character = 0;
        if (decoder.Decode(pair, 2, character) == Iconv::Result::kDone && character != 0) {
          table->pairs_[(std::size_t{pair[0]} << 8) | pair[1]] = character;
        }
      }
    }
  }
  // Placeholders must be in place before BuildEncoding, or undefined bytes could not be encoded
  // back; BuildCases reads the finished encoding.
  table->SetUndefinedBytes(defined);
  table->BuildEncoding();
  table->BuildCases();
  return table;
}

// Maps every byte to the character of the same value, so there are no lead bytes and no undefined
// ones. Letters whose other case lies outside Latin-1 keep their form: 0xFF stays as it is, since
// U+0178 has no code here.
std::unique_ptr<CodePageTable> CodePageTable::Latin1(std::uint32_t codePage) {
  std::unique_ptr<CodePageTable> table(new CodePageTable(codePage));
  for (int b = 0; b < 256; ++b) table->single_[b] = static_cast<char16_t>(b);
  table->BuildEncoding();
  table->BuildCases();
  return table;
}

namespace {

// The characters of bytes 0x80-0x9F; a zero marks a byte 1252 leaves
// undefined. Every other byte is the Latin-1 character of its value.
constexpr char16_t k1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Upper and lower case letters of 1252 outside ASCII and the Latin-1 block
// 0xC0-0xFE.
constexpr unsigned char k1252CasePairs[][2] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};

}  // namespace

// Uses neither iconv nor a locale, so the result is the same on every host.
std::unique_ptr<CodePageTable> CodePageTable::Windows1252() {
  std::unique_ptr<CodePageTable> table(new CodePageTable(1252));
  std::array<bool, 256> defined{};
  for (int b = 0; b < 256; ++b) {
    const bool high = b >= 0x80 && b < 0xA0;
    const char16_t character = high ? k1252High[b - 0x80] : static_cast<char16_t>(b);
    if (high && character == 0) continue;
    table->single_[b] = character;
    defined[b] = true;
  }
  table->SetUndefinedBytes(defined);
  table->encode_.assign(0x10000, kUnmapped);
  // Filled without a check for duplicates, which works because by now every byte has a character
  // that no other byte has.
  for (int b = 0; b < 256; ++b) table->encode_[table->single_[b]] = static_cast<std::uint16_t>(b);
  // Every byte starts as its own upper and lower case; the pairs below then overwrite only the
  // letters.
  for (int b = 0; b < 256; ++b) table->upper_[b] = table->lower_[b] = static_cast<unsigned char>(b);
  auto pair = [&](int upper, int lower) {
    table->upper_[lower] = static_cast<unsigned char>(upper);
    table->lower_[upper] = static_cast<unsigned char>(lower);
  };
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 0x20);
  // Stops at 0xDE because 0xDF + 0x20 would pair the sharp s with 0xFF, whose real partner is
  // 0x9F. 0xD7 is skipped as the multiplication sign, with the division sign 0x20 above it.
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) pair(c, c + 0x20);
  }
  for (const auto& letters : k1252CasePairs) pair(letters[0], letters[1]);
  return table;
}

// Gives each undefined byte a character of its own so that it survives a round trip: 0x81 becomes
// U+0081 and 0xFF becomes U+F7FF. Lead bytes are left out, since alone they are not characters.
void CodePageTable::SetUndefinedBytes(const std::array<bool, 256>& defined) {
  for (int b = 0; b < 256; ++b) {
    if (defined[b] || lead_[b]) continue;
    single_[b] = static_cast<char16_t>(b >= 0x80 && b < 0xA0 ? b : 0xF700 + b);
  }
}

// Inverts the decoding tables into one slot for each 16-bit character. The first code found takes
// the slot, and a later one replaces it only if the host's encoder names that very code.
void CodePageTable::BuildEncoding() {
  encode_.assign(0x10000, kUnmapped);
  // Where several byte sequences give one character, the host's own encoder
  // says which is the character's proper form.
  Iconv encoder(HostName(number_), "UTF-32LE");
  auto add = [&](char16_t character, std::uint16_t code) {
    std::uint16_t& slot = encode_[character];
    if (slot == kUnmapped) {
      slot = code;
      return;
    }
    // Without an encoder the first code found stays.
    if (!encoder.IsOpen()) return;
    const char in[4] = {static_cast<char>(character & 0xFF), static_cast<char>(character >> 8), 0, 0};
    char out[8];
    std::size_t outSize = sizeof out;
    if (encoder.Convert(in, sizeof in, out, outSize) != Iconv::Result::kDone) return;
    // Two output bytes are joined with the lead byte on top, the same form as an index into
    // pairs_, so the result can be compared with code directly.
    const std::uint16_t proper = outSize == 1   ? static_cast<unsigned char>(out[0])
                                 : outSize == 2 ? static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                                                             static_cast<unsigned char>(out[1]))
                                                : kUnmapped;
    if (proper == code) slot = code;
  };
  for (int b = 0; b < 256; ++b) {
    // A lead byte has no character by itself and must not claim a slot.
    if (!lead_[b]) add(single_[b], static_cast<std::uint16_t>(b));
  }
  for (std::size_t pair = 0; pair < pairs_.size(); ++pair) {
    if (pairs_[pair] != 0) add(pairs_[pair], static_cast<std::uint16_t>(pair));
  }
}

// Fills the case tables from the locale's case rules, keeping a character unchanged when its other
// case does not fit. It needs the finished encode_ table.
void CodePageTable::BuildCases() {
  const locale_t locale = UnicodeCaseLocale();
  // The other case's code when it exists in the code page with the same
  // width in bytes and in UTF-8, else kUnmapped.
  auto otherCase = [&](char16_t character, bool upper) -> std::uint16_t {
    if (locale == static_cast<locale_t>(nullptr)) return kUnmapped;
    const wint_t other = upper ? ::towupper_l(character, locale) : ::towlower_l(character, locale);
    // The upper bound also protects the lookup below, as encode_ has only 0x10000 slots.
    if (other == static_cast<wint_t>(character) || other > 0xFFFF) return kUnmapped;
    if (Utf8Length(static_cast<char32_t>(other)) != Utf8Length(character)) return kUnmapped;
    return encode_[other];
  };
  for (int b = 0; b < 256; ++b) {
    upper_[b] = lower_[b] = static_cast<unsigned char>(b);
    if (lead_[b]) continue;
    const std::uint16_t up = otherCase(single_[b], true);
    const std::uint16_t down = otherCase(single_[b], false);
    // Only a one-byte code may replace a single byte, because callers map case in place.
    if (up < 0x100) upper_[b] = static_cast<unsigned char>(up);
    if (down < 0x100) lower_[b] = static_cast<unsigned char>(down);
  }
  if (pairs_.empty()) return;
  upperPairs_.resize(0x10000);
  // Starts every pair as its own other case, so pairs that are undefined or have no case map to
  // themselves.
  std::iota(upperPairs_.begin(), upperPairs_.end(), std::uint16_t{0});
  lowerPairs_ = upperPairs_;
  for (std::size_t pair = 0; pair < pairs_.size(); ++pair) {
    if (pairs_[pair] == 0) continue;
    const std::uint16_t up = otherCase(pairs_[pair], true);
    const std::uint16_t down = otherCase(pairs_[pair], false);
    // The replacement must be two bytes wide as well, since it is written over the old pair. In
    // 932 the full-width a, 0x8281, becomes 0x8260 when the locale knows its case.
    if (up >= 0x100 && up != kUnmapped) upperPairs_[pair] = up;
    if (down >= 0x100 && down != kUnmapped) lowerPairs_[pair] = down;
  }
}

}  // namespace platform
