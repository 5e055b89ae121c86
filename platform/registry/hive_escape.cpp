#include "platform/registry/hive_escape.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

#if !defined(__SSE2__)
// The top bit of each byte of `word` (read little-endian) that might equal
// `c`: the lowest one set is always a true match, which is all the callers use.
std::uint64_t BytesEqual(std::uint64_t word, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return (x - kOnes) & ~x & (kOnes << 7);
}
#endif

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsAsciiHex(char16_t u) { return u < 0x80 && HexValue(static_cast<char>(u)) >= 0; }
bool IsAsciiOctal(char16_t u) { return u >= '0' && u <= '7'; }

char16_t NamedEscape(char c) {
  switch (c) {
    case 'a': return 7;
    case 'b': return 8;
    case 't': return 9;
    case 'n': return 10;
    case 'v': return 11;
    case 'f': return 12;
    case 'r': return 13;
    case 'e': return 27;
    default: return 0xFFFF;
  }
}

// One escape sequence after its backslash, at text[pos]; advances pos.
char16_t ReadEscapeSequence(std::string_view text, std::size_t& pos) {
  const char c = text[pos];
  if (const char16_t named = NamedEscape(c); named != 0xFFFF) {
    ++pos;
    return named;
  }
  if (c == 'x') {
    ++pos;
    unsigned value = 0;
    int digits = 0;
    while (digits < 4 && pos < text.size() && HexValue(text[pos]) >= 0) {
      value = value * 16 + static_cast<unsigned>(HexValue(text[pos++]));
      ++digits;
    }
    return digits == 0 ? u'x' : static_cast<char16_t>(value);
  }
  if (IsOctal(c)) {
    unsigned value = 0;
    for (int digits = 0; digits < 3 && pos < text.size() && IsOctal(text[pos]); ++digits) {
      value = value * 8 + static_cast<unsigned>(text[pos++] - '0');
    }
    return static_cast<char16_t>(value);
  }
  ++pos;
  return static_cast<unsigned char>(c);
}

const char* ControlEscape(char16_t u) {
  switch (u) {
    case 7: return "\\a";
    case 8: return "\\b";
    case 9: return "\\t";
    case 10: return "\\n";
    case 11: return "\\v";
    case 12: return "\\f";
    case 13: return "\\r";
    case 27: return "\\e";
    default: return nullptr;
  }
}

void AppendNumber(std::string& out, unsigned value, unsigned base, int minDigits) {
  char digits[8];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value != 0);
  for (int i = n; i < minDigits; ++i) out += '0';
  while (n > 0) out += digits[--n];
}

bool NeedsBackslash(char16_t u, EscapeKind kind) {
  return u == '\\' || (kind == EscapeKind::kQuoted && u == '"') ||
         (kind == EscapeKind::kKeyPath && (u == '[' || u == ']'));
}

// How each ASCII unit is written: 0 as it is, 1 after a backslash, 2 in a
// longer escape.
struct AsciiForms {
  unsigned char form[128];
  explicit AsciiForms(EscapeKind kind) : form{} {
    for (char16_t u = 0; u < 128; ++u) form[u] = u < 32 ? 2 : NeedsBackslash(u, kind) ? 1 : 0;
  }
};

// Appends the leading run of printable ASCII, where an escape is at most a
// backslash before the character, through a buffer in pieces; how many
// units it took. (What a unit becomes never depends on the units before it.)
// `unit(i)` gives the i-th of `count` units.
template <typename Unit>
std::size_t AppendPrintableUnits(std::string& out, std::size_t count, EscapeKind kind, Unit unit) {
  static const AsciiForms quoted(EscapeKind::kQuoted);
  static const AsciiForms keyPath(EscapeKind::kKeyPath);
  const unsigned char* const form = (kind == EscapeKind::kQuoted ? quoted : keyPath).form;
  constexpr std::size_t kPiece = 128;
  char text[2 * kPiece];
  std::size_t i = 0;
  while (i < count) {
    const std::size_t end = std::min(count, i + kPiece);
    char* to = text;
    for (; i < end; ++i) {
      const char16_t u = unit(i);
      const unsigned f = u < 128 ? form[u] : 2;
      if (f > 1) break;
      *to = '\\';
      to += f;
      *to++ = static_cast<char>(u);
    }
    out.append(text, static_cast<std::size_t>(to - text));
    if (i < end) break;
  }
  return i;
}

std::size_t AppendPrintable(std::string& out, std::u16string_view units, EscapeKind kind) {
  return AppendPrintableUnits(out, units.size(), kind, [units](std::size_t i) { return units[i]; });
}

// A run of plain characters, widened in one piece.
void AppendWidened(std::u16string& out, std::string_view run) {
  const std::size_t at = out.size();
  out.resize(at + run.size());
  for (std::size_t i = 0; i < run.size(); ++i) out[at + i] = static_cast<unsigned char>(run[i]);
}

}  // namespace

bool ReadEscaped(std::string_view text, std::size_t& pos, char terminator, std::u16string& out) {
  out.clear();
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != terminator && text[end] != '\\' && text[end] != '\n') ++end;
    if (end > pos) {
      AppendWidened(out, text.substr(pos, end - pos));
      pos = end;
      if (pos >= text.size()) return false;
    }
    const char c = text[pos++];
    if (c == terminator) return true;
    if (c == '\n') return false;
    if (pos >= text.size()) return false;
    out += ReadEscapeSequence(text, pos);
  }
  return false;
}

// No escape sequence reaches past a terminator, a backslash or a line end
// (those are never hex or octal digits), so stepping over the character
// after each backslash finds the same end.
bool SkipEscaped(std::string_view text, std::size_t& pos, char terminator) {
  const char* p = text.data() + pos;
  const char* const end = text.data() + text.size();
#if defined(__SSE2__)
  const __m128i terminators = _mm_set1_epi8(terminator);
  const __m128i backslashes = _mm_set1_epi8('\\');
  const __m128i newlines = _mm_set1_epi8('\n');
#endif
  while (p < end) {
    // Plain characters sixteen (or eight) at a time.
#if defined(__SSE2__)
    if (end - p >= 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, terminators), _mm_cmpeq_epi8(chunk, backslashes)),
                                           _mm_cmpeq_epi8(chunk, newlines));
      const auto found = static_cast<unsigned>(_mm_movemask_epi8(special));
      if (found == 0) {
        p += 16;
        continue;
      }
      p += std::countr_zero(found);
    }
#else
    if (std::endian::native == std::endian::little && end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      const std::uint64_t found = BytesEqual(word, terminator) | BytesEqual(word, '\\') | BytesEqual(word, '\n');
      if (found == 0) {
        p += 8;
        continue;
      }
      p += std::countr_zero(found) / 8;
    }
#endif
    const char c = *p++;
    if (c == terminator) {
      pos = static_cast<std::size_t>(p - text.data());
      return true;
    }
    if (c == '\\') {
      if (p >= end) break;
      ++p;
    } else if (c == '\n') {
      break;
    }
  }
  pos = static_cast<std::size_t>(p - text.data());
  return false;
}

bool ReadKeyPathName(std::string_view text, std::size_t& pos, std::u16string& out) {
  out.clear();
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\\') ++end;
    if (end > pos) {
      AppendWidened(out, text.substr(pos, end - pos));
      pos = end;
      if (pos >= text.size()) return false;
    }
    if (++pos >= text.size()) return false;  // a lone backslash at the end stands for nothing
    const char16_t unit = ReadEscapeSequence(text, pos);
    if (unit == u'\\') return true;
    out += unit;
  }
  return false;
}

bool SkipKeyPathName(std::string_view text, std::size_t& pos, bool& named) {
  named = false;
  while (pos < text.size()) {
    const void* slash = std::memchr(text.data() + pos, '\\', text.size() - pos);
    const std::size_t end = slash ? static_cast<std::size_t>(static_cast<const char*>(slash) - text.data()) : text.size();
    if (end > pos) {
      named = true;
      pos = end;
      if (pos >= text.size()) return false;
    }
    if (++pos >= text.size()) return false;
    if (ReadEscapeSequence(text, pos) == u'\\') return true;
    named = true;
  }
  return false;
}

void AppendEscaped(std::string& out, std::u16string_view units, EscapeKind kind) {
  static_assert(std::endian::native == std::endian::little, "names are read as UTF-16LE bytes in place");
  const std::size_t start = out.size();
  out.resize(start + 2 * units.size() + kPlainSlack);
  if (const char* end = WritePlainEscaped(out.data() + start, UnitBytes(units), units.size(), kind)) {
    out.resize(static_cast<std::size_t>(end - out.data()));
    return;
  }
  out.resize(start);
  AppendEscapedUnitByUnit(out, units, kind);
}

void AppendEscapedUnitByUnit(std::string& out, std::u16string_view units, EscapeKind kind) {
  for (std::size_t i = AppendPrintable(out, units, kind); i < units.size(); ++i) {
    const char16_t u = units[i];
    const char16_t next = i + 1 < units.size() ? units[i + 1] : 0;
    if (u == '\\' || (kind == EscapeKind::kQuoted && u == '"') ||
        (kind == EscapeKind::kKeyPath && (u == '[' || u == ']'))) {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u > 127) {
      out += "\\x";
      AppendNumber(out, u, 16, IsAsciiHex(next) ? 4 : 1);
    } else if (u < 32) {
      if (const char* named = ControlEscape(u)) {
        out += named;
      } else {
        out += '\\';
        AppendNumber(out, u, 8, IsAsciiOctal(next) ? 3 : 1);
      }
    } else {
      out += static_cast<char>(u);
    }
  }
}

namespace {

// The units at `bytes`, eight at a time: which are below a space or above
// 127 (units from 0x8000 on compare below a space) and which need a
// backslash, two mask bits a unit.
struct UnitGroups {
  __m128i space = _mm_set1_epi16(32);
  __m128i del = _mm_set1_epi16(127);
  __m128i backslash = _mm_set1_epi16('\\');
  __m128i quote;
  __m128i open;
  __m128i close;
  explicit UnitGroups(EscapeKind kind)
      : quote(_mm_set1_epi16(kind == EscapeKind::kQuoted ? '"' : '\\')),
        open(_mm_set1_epi16(kind == EscapeKind::kQuoted ? '\\' : '[')),
        close(_mm_set1_epi16(kind == EscapeKind::kQuoted ? '\\' : ']')) {}
  static __m128i Load(const std::uint8_t* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
  unsigned Stops(__m128i units) const {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi16(units, space), _mm_cmpgt_epi16(units, del))));
  }
  __m128i EscapeLanes(__m128i units) const {
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, backslash), _mm_cmpeq_epi16(units, quote)),
                        _mm_or_si128(_mm_cmpeq_epi16(units, open), _mm_cmpeq_epi16(units, close)));
  }
  unsigned Escapes(__m128i units) const { return static_cast<unsigned>(_mm_movemask_epi8(EscapeLanes(units))); }
};

char16_t UnitAt(const std::uint8_t* bytes, std::size_t i) {
  return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
}

// Appends the leading run of printable ASCII of `count` UTF-16LE units at
// `bytes` straight into `out`; how many units it took. The run and its
// escapes are counted first, so that the text is made in its final size
// (no growing), then copied eight units at a time between escapes.
std::size_t AppendPrintableLittleEndian(std::string& out, const std::uint8_t* bytes, std::size_t count,
                                        EscapeKind kind) {
  static const AsciiForms quoted(EscapeKind::kQuoted);
  static const AsciiForms keyPath(EscapeKind::kKeyPath);
  const unsigned char* const form = (kind == EscapeKind::kQuoted ? quoted : keyPath).form;
  const UnitGroups groups(kind);
  // Whole groups before the first unit that ends the run; escapes counted
  // lane by lane (a lane that matches is -1).
  std::size_t run = 0;
  std::size_t escapes = 0;
  __m128i lanes = _mm_setzero_si128();
  const auto fold = [&] {  // before a lane could pass 65,535
    alignas(16) std::uint16_t perLane[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(perLane), lanes);
    for (const std::uint16_t n : perLane) escapes += n;
    lanes = _mm_setzero_si128();
  };
  for (std::size_t groupsCounted = 0; run + 8 <= count; run += 8) {
    const __m128i units = UnitGroups::Load(bytes + 2 * run);
    if (groups.Stops(units) != 0) break;
    lanes = _mm_sub_epi16(lanes, groups.EscapeLanes(units));
    if (++groupsCounted == 0xFFFF) {
      fold();
      groupsCounted = 0;
    }
  }
  fold();
  // The rest of the run unit by unit.
  for (; run < count; ++run) {
    const char16_t u = UnitAt(bytes, run);
    const unsigned f = u < 128 ? form[u] : 2;
    if (f > 1) break;
    escapes += f;
  }
  const std::size_t start = out.size();
  out.resize(start + run + escapes);
  char* to = out.data() + start;
  std::size_t i = 0;
  // A group of eight is stored whole: the text's room reaches past it,
  // since at least eight units of the run are left.
  while (i + 8 <= run) {
    const __m128i units = UnitGroups::Load(bytes + 2 * i);
    const unsigned escaped = groups.Escapes(units);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(units, units));
    if (escaped == 0) {
      to += 8;
      i += 8;
      continue;
    }
    const std::size_t plain = static_cast<std::size_t>(std::countr_zero(escaped)) / 2;
    to += plain;
    i += plain;
    *to++ = '\\';
    *to++ = static_cast<char>(UnitAt(bytes, i));
    ++i;
  }
  for (; i < run; ++i) {
    const char16_t u = UnitAt(bytes, i);
    *to = '\\';
    to += form[u];
    *to++ = static_cast<char>(u);
  }
  return run;
}

}  // namespace

// The first `count` (at most eight) units packed in `packed` written at
// `to`, a backslash before each one marked in `escaped`; the group is stored
// whole from each escape on, so up to seven bytes past the end are written.
char* WritePackedGroup(char* to, std::uint64_t packed, unsigned escaped, unsigned count = 8) {
  unsigned done = 0;
  while (escaped != 0) {
    const auto lane = static_cast<unsigned>(std::countr_zero(escaped));
    escaped &= escaped - 1;
    const std::uint64_t rest = packed >> (8 * done);
    std::memcpy(to, &rest, 8);
    to += lane - done;
    *to++ = '\\';
    done = lane;
  }
  const std::uint64_t rest = packed >> (8 * done);
  std::memcpy(to, &rest, 8);
  return to + (count - done);
}

char* WritePlainEscaped(char* to, const std::uint8_t* bytes, std::size_t count, EscapeKind kind) {
  // Units packed to bytes saturate: every unit above 127 becomes a byte
  // that compares below a space as a signed one, as do the control
  // characters, so one comparison finds what is not plain.
  const __m128i space = _mm_set1_epi8(32);
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i open = _mm_set1_epi8(kind == EscapeKind::kQuoted ? '"' : '[');
  const __m128i close = _mm_set1_epi8(kind == EscapeKind::kQuoted ? '"' : ']');
  const auto escapes = [&](__m128i packed) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(packed, backslash), _mm_or_si128(_mm_cmpeq_epi8(packed, open), _mm_cmpeq_epi8(packed, close)))));
  };
  const auto load = [bytes](std::size_t unit) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * unit)); };
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i packed = _mm_packus_epi16(load(i), load(i + 8));
    if (_mm_movemask_epi8(_mm_cmplt_epi8(packed, space)) != 0) return nullptr;
    const unsigned escaped = escapes(packed);
    if (escaped == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), packed);
      to += 16;
      continue;
    }
    to = WritePackedGroup(to, static_cast<std::uint64_t>(_mm_cvtsi128_si64(packed)), escaped & 0xFFu);
    to = WritePackedGroup(to, static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(packed, packed))),
                          escaped >> 8);
  }
  if (i + 8 <= count) {
    const __m128i units = load(i);
    const __m128i packed = _mm_packus_epi16(units, units);
    if ((_mm_movemask_epi8(_mm_cmplt_epi8(packed, space)) & 0xFF) != 0) return nullptr;
    to = WritePackedGroup(to, static_cast<std::uint64_t>(_mm_cvtsi128_si64(packed)), escapes(packed) & 0xFFu);
    i += 8;
  }
  if (i == count) return to;
  // The last few units as a group of their own, from a copy.
  const auto left = static_cast<unsigned>(count - i);
  alignas(16) std::uint8_t tail[16] = {};
  std::memcpy(tail, bytes + 2 * i, 2 * left);
  const __m128i units = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
  const __m128i packed = _mm_packus_epi16(units, units);
  const unsigned lanes = (1u << left) - 1;
  if ((_mm_movemask_epi8(_mm_cmplt_epi8(packed, space)) & lanes) != 0) return nullptr;
  return WritePackedGroup(to, static_cast<std::uint64_t>(_mm_cvtsi128_si64(packed)), escapes(packed) & lanes, left);
}

void AppendEscapedLittleEndian(std::string& out, const std::uint8_t* bytes, std::size_t count, EscapeKind kind) {
  const std::size_t start = out.size();
  out.resize(start + 2 * count + kPlainSlack);
  if (const char* end = WritePlainEscaped(out.data() + start, bytes, count, kind)) {
    out.resize(static_cast<std::size_t>(end - out.data()));
    return;
  }
  out.resize(start);
  const std::size_t done = AppendPrintableLittleEndian(out, bytes, count, kind);
  if (done == count) return;
  // The rest (rare: text with control characters or beyond ASCII) as units,
  // in a buffer kept for the next value.
  thread_local std::u16string units;
  units.resize(count - done);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint8_t* at = bytes + 2 * (done + i);
    units[i] = static_cast<char16_t>(at[0] | (at[1] << 8));
  }
  AppendEscaped(out, units, kind);
}

}  // namespace platform
