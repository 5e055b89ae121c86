#include "platform/text/ansi.h"

#include <cstdint>
#include <cstring>

#include <emmintrin.h>

#include "platform/text/active_code_page.h"

namespace platform {
namespace {

constexpr char kMissing = '?';

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i], advancing i; returns U+FFFD for a
// malformed one (which ByteOf turns into '?').
char32_t NextUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return 0xFFFD;
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  // An overlong form (a NUL as C0 80, say) or a surrogate is malformed: it
  // must not smuggle a byte past checks made on the UTF-8 text.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[extra] || (cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) return 0xFFFD;
  return cp;
}

// The end of the run of ASCII bytes that starts at `from`.
std::size_t AsciiRun(std::string_view text, std::size_t from) {
  while (from < text.size() && static_cast<unsigned char>(text[from]) < 0x80) ++from;
  return from;
}

// The end of the run of non-ASCII characters at `from`; a two-byte
// character's trail byte belongs to it whatever its value.
std::size_t NonAsciiRun(const CodePageTable& table, std::string_view ansi, std::size_t from) {
  while (from < ansi.size() && static_cast<unsigned char>(ansi[from]) >= 0x80) {
    from += table.IsLeadByte(static_cast<unsigned char>(ansi[from])) ? 2 : 1;
  }
  return from < ansi.size() ? from : ansi.size();
}

// Calls take(character) for each character of `ansi`: a lead byte and its
// trail byte make one; an undefined pair, or a lead byte at the end, is '?'
// and its trail byte is read again on its own, so that no separator after a
// stray lead byte is lost.
template <typename Take>
void ForEachCharacter(const CodePageTable& table, std::string_view ansi, Take take) {
  if (!table.IsDoubleByte()) {
    for (char c : ansi) take(table.Decode(static_cast<unsigned char>(c)));
    return;
  }
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    const auto byte = static_cast<unsigned char>(ansi[i]);
    if (!table.IsLeadByte(byte)) {
      take(table.Decode(byte));
      continue;
    }
    const char16_t pair =
        i + 1 < ansi.size() ? table.DecodePair(byte, static_cast<unsigned char>(ansi[i + 1])) : char16_t{0};
    if (pair == 0) {
      take(char16_t{kMissing});
      continue;
    }
    take(pair);
    ++i;
  }
}

void AppendEncoded(const CodePageTable& table, std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);  // ASCII is the same in every ANSI code page
    return;
  }
  const std::uint16_t code = cp > 0xFFFF ? CodePageTable::kUnmapped : table.Encode(static_cast<char16_t>(cp));
  if (code == CodePageTable::kUnmapped) {
    out += kMissing;
  } else if (code < 0x100) {
    out += static_cast<char>(code);
  } else {
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  }
}

// Applies a case table to `text`, leaving the trail bytes of two-byte
// characters to the pair tables. Characters are taken as ForEachCharacter
// takes them: after a lead byte without a pair, its next byte starts anew.
template <typename Single, typename Pair>
void MapCaseInPlace(const CodePageTable& table, std::string& out, Single single, Pair pair) {
  if (!table.IsDoubleByte()) {
    for (char& c : out) c = static_cast<char>(single(static_cast<unsigned char>(c)));
    return;
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (!table.IsLeadByte(byte)) {
      out[i] = static_cast<char>(single(byte));
    } else if (i + 1 < out.size() && table.DecodePair(byte, static_cast<unsigned char>(out[i + 1])) != 0) {
      const std::uint16_t code = pair(static_cast<std::uint16_t>(byte << 8 | static_cast<unsigned char>(out[i + 1])));
      out[i] = static_cast<char>(code >> 8);
      out[i + 1] = static_cast<char>(code & 0xFF);
      ++i;
    }
  }
}

template <typename Single, typename Pair>
std::string MapCase(const CodePageTable& table, std::string_view text, Single single, Pair pair) {
  std::string out(text);
  MapCaseInPlace(table, out, single, pair);
  return out;
}

// Whether the table upper-cases ASCII as ASCII does (a-z to A-Z, the rest
// kept), looked at once for each table a thread meets.
bool UppersAsciiPlainly(const CodePageTable& table) {
  thread_local const CodePageTable* checked = nullptr;
  thread_local bool plain = false;
  if (checked != &table) {
    plain = true;
    for (unsigned b = 0; b < 0x80; ++b) {
      const unsigned upper = b >= 'a' && b <= 'z' ? b - 0x20 : b;
      if (table.Upper(static_cast<unsigned char>(b)) != upper) plain = false;
    }
    checked = &table;
  }
  return plain;
}

// Sixteen ASCII bytes upper-cased from `in` to `to`; false when one is not
// ASCII.
bool UpperAscii16(const char* in, char* to) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  if (_mm_movemask_epi8(bytes) != 0) return false;
  const __m128i lower =
      _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('a' - 1)), _mm_cmplt_epi8(bytes, _mm_set1_epi8('z' + 1)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20))));
  return true;
}

// The same for eight bytes in a 64-bit word: below 0x80, adding 0x1F sets a
// byte's top bit from 'a' on and adding 0x05 from past 'z' on, without a
// carry into the next byte.
bool UpperAscii8(const char* in, char* to) {
  constexpr std::uint64_t kTopBits = 0x8080808080808080u;
  std::uint64_t word = 0;
  std::memcpy(&word, in, 8);
  if ((word & kTopBits) != 0) return false;
  const std::uint64_t lower = (word + 0x1F1F1F1F1F1F1F1Fu) & ~(word + 0x0505050505050505u) & kTopBits;
  word -= lower >> 2;  // the case bit, 0x20, of every lower-case letter
  std::memcpy(to, &word, 8);
  return true;
}

// ASCII text upper-cased sixteen bytes at a time (every byte below 0x80 is
// a character of its own in every code page, never part of a pair); false,
// with `out` unspecified, when the text is not all ASCII. The tail is done
// as one more group ending with the text, overlapping the one before (the
// bytes of both come from `text`, so they agree); text of 8 to 15 bytes as
// two words the same way.
bool UpperAscii(std::string_view text, std::string& out) {
  out.resize(text.size());
  const char* in = text.data();
  char* to = out.data();
  const std::size_t size = text.size();
  if (size >= 16) {
    for (std::size_t i = 0; i + 16 <= size; i += 16) {
      if (!UpperAscii16(in + i, to + i)) return false;
    }
    return size % 16 == 0 || UpperAscii16(in + size - 16, to + size - 16);
  }
  if (size >= 8) return UpperAscii8(in, to) && UpperAscii8(in + size - 8, to + size - 8);
  for (std::size_t i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (c >= 0x80) return false;
    to[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
  }
  return true;
}

}  // namespace

std::string Utf8FromAnsi(std::string_view ansi) {
  const CodePageTable& table = ActiveCodePage();
  std::string out;
  out.reserve(ansi.size());
  // Paths and registry text are mostly ASCII, the same in every code page
  // and in UTF-8: runs of it are copied whole.
  for (std::size_t i = 0; i < ansi.size();) {
    const std::size_t ascii = AsciiRun(ansi, i);
    out.append(ansi.data() + i, ascii - i);
    const std::size_t end = NonAsciiRun(table, ansi, ascii);
    ForEachCharacter(table, ansi.substr(ascii, end - ascii), [&](char16_t c) { AppendUtf8(out, c); });
    i = end;
  }
  return out;
}

std::string AnsiFromUtf8(std::string_view utf8) {
  const CodePageTable& table = ActiveCodePage();
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t ascii = AsciiRun(utf8, i);
    out.append(utf8.data() + i, ascii - i);
    i = ascii;
    if (i < utf8.size()) AppendEncoded(table, out, NextUtf8(utf8, i));
  }
  return out;
}

std::u16string Utf16FromAnsi(std::string_view ansi) {
  const CodePageTable& table = ActiveCodePage();
  std::u16string out(ansi.size(), u'\0');
  if (!table.IsDoubleByte()) {
    for (std::size_t i = 0; i < ansi.size(); ++i) out[i] = table.Decode(static_cast<unsigned char>(ansi[i]));
    return out;
  }
  std::size_t used = 0;
  for (std::size_t i = 0; i < ansi.size();) {
    const std::size_t ascii = AsciiRun(ansi, i);
    for (; i < ascii; ++i) out[used++] = static_cast<char16_t>(ansi[i]);
    const std::size_t end = NonAsciiRun(table, ansi, ascii);
    ForEachCharacter(table, ansi.substr(ascii, end - ascii), [&](char16_t c) { out[used++] = c; });
    i = end;
  }
  out.resize(used);  // never more characters than bytes
  return out;
}

std::string AnsiFromUtf16(std::u16string_view utf16) {
  const CodePageTable& table = ActiveCodePage();
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] < 0xE000) {
      ++i;  // a character outside the BMP: never in an ANSI code page
      out += kMissing;
      continue;
    }
    AppendEncoded(table, out, unit);
  }
  return out;
}

char AnsiToUpper(char c) { return static_cast<char>(ActiveCodePage().Upper(static_cast<unsigned char>(c))); }

char AnsiToLower(char c) { return static_cast<char>(ActiveCodePage().Lower(static_cast<unsigned char>(c))); }

std::string AnsiToUpper(std::string_view text) {
  const CodePageTable& table = ActiveCodePage();
  if (std::string out; UppersAsciiPlainly(table) && UpperAscii(text, out)) return out;
  return MapCase(
      table, text, [&](unsigned char b) { return table.Upper(b); },
      [&](std::uint16_t pair) { return table.UpperPair(pair); });
}

void AnsiToUpperInto(std::string_view text, std::string& out) {
  const CodePageTable& table = ActiveCodePage();
  if (UppersAsciiPlainly(table) && UpperAscii(text, out)) return;
  out.assign(text);
  MapCaseInPlace(
      table, out, [&](unsigned char b) { return table.Upper(b); },
      [&](std::uint16_t pair) { return table.UpperPair(pair); });
}

std::string AnsiToLower(std::string_view text) {
  const CodePageTable& table = ActiveCodePage();
  return MapCase(
      table, text, [&](unsigned char b) { return table.Lower(b); },
      [&](std::uint16_t pair) { return table.LowerPair(pair); });
}

int AnsiCompareNoCase(std::string_view a, std::string_view b) {
  const CodePageTable& table = ActiveCodePage();
  if (table.IsDoubleByte()) {
    const std::string upperA = AnsiToUpper(a);
    const std::string upperB = AnsiToUpper(b);
    a = upperA;
    b = upperB;
    const int order = a.compare(b);  // char_traits<char> compares bytes unsigned
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = table.Upper(static_cast<unsigned char>(a[i]));
    const auto y = table.Upper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace platform
