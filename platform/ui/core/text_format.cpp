/*
 * Expands a format string in one pass from left to right. Ordinary characters go straight to the
 * output; after a '%', ReadSpec parses the placeholder into a Spec and FormatOne turns the next
 * argument into padded text. Arguments are used up in order, one for each accepted placeholder, so
 * a rejected one shifts nothing. Widths, precisions and text arguments are capped at
 * kFormatMaxChars before use, which bounds the work for each placeholder.
 */
#include "platform/ui/core/text_format.h"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

// ReadSpec sets flags but does not clear them, so each placeholder needs a fresh Spec.
struct Spec {
  bool leftAlign = false;
  bool zeroPad = false;
  bool alternate = false;
  std::size_t width = 0;
  bool hasPrecision = false;
  std::size_t precision = 0;
  char type = 0;
};

// A width or precision beyond the result's limit could never be shown, so
// digits are read up to that bound and the rest ignored.
std::size_t ReadCount(std::string_view format, std::size_t& pos) {
  std::size_t value = 0;
  while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
    // Capping at every digit keeps the product from overflowing: after 1023 another 9 gives 10239,
    // which falls back to 1023.
    value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(format[pos] - '0'), kFormatMaxChars);
    ++pos;
  }
  return value;
}

// Reads the placeholder after '%' at pos; false (pos unchanged) when the
// type is not one this routine formats.
bool ReadSpec(std::string_view format, std::size_t& pos, Spec& spec) {
  // Parsing moves a copy, and pos changes only on success, so the caller can print the rejected
  // characters as ordinary text.
  std::size_t p = pos;
  for (; p < format.size(); ++p) {
    char c = format[p];
    if (c == '-') {
      spec.leftAlign = true;
    } else if (c == '#') {
      spec.alternate = true;
    } else if (c == '0') {
      spec.zeroPad = true;
    } else {
      break;
    }
  }
  spec.width = ReadCount(format, p);
  if (p < format.size() && format[p] == '.') {
    ++p;
    // A dot without digits means precision 0, so "%.s" yields empty text.
    spec.hasPrecision = true;
    spec.precision = ReadCount(format, p);
  }
  while (p < format.size() && (format[p] == 'l' || format[p] == 'h' || format[p] == 'L')) ++p;
  if (p >= format.size()) return false;
  char type = format[p];
  switch (type) {
    case 's': case 'S': case 'c': case 'C': case 'd': case 'i': case 'u': case 'x': case 'X':
      spec.type = type;
      pos = p + 1;
      return true;
    default:
      return false;
  }
}

std::string Digits(std::uint32_t value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  // The body runs at least once, so 0 gives "0" and not empty text.
  do {
    text.insert(text.begin(), digits[value % base]);
    value /= base;
  } while (value != 0);
  return text;
}

std::string FormatNumber(const Spec& spec, std::uint32_t bits) {
  std::string sign;
  std::string digits;
  switch (spec.type) {
    case 'd': case 'i': {
      auto value = static_cast<std::int32_t>(bits);
      if (value < 0) {
        sign = "-";
        // Unsigned subtraction gives the magnitude even for the lowest value, 0x80000000, whose
        // negation does not fit in a signed 32-bit integer.
        digits = Digits(0u - bits, 10, false);
      } else {
        digits = Digits(bits, 10, false);
      }
      break;
    }
    case 'u':
      digits = Digits(bits, 10, false);
      break;
    default:  // x, X
      digits = Digits(bits, 16, spec.type == 'X');
      // The prefix is kept in sign so that zero padding lands after it: "%#06x" with 31 gives
      // "0x001f".
      if (spec.alternate && bits != 0) sign = spec.type == 'X' ? "0X" : "0x";
      break;
  }
  if (spec.hasPrecision && digits.size() < spec.precision) digits.insert(0, spec.precision - digits.size(), '0');
  std::string body = sign + digits;
  if (body.size() < spec.width) {
    std::size_t fill = spec.width - body.size();
    // Left alignment wins over zero padding, since zeros after the digits would change the number.
    if (spec.leftAlign) {
      body.append(fill, ' ');
    } else if (spec.zeroPad) {
      body.insert(sign.size(), fill, '0');
    } else {
      body.insert(0, fill, ' ');
    }
  }
  return body;
}

std::string Pad(const Spec& spec, std::string body) {
  if (body.size() < spec.width) {
    std::size_t fill = spec.width - body.size();
    if (spec.leftAlign) {
      body.append(fill, ' ');
    } else {
      body.insert(0, fill, spec.zeroPad ? '0' : ' ');
    }
  }
  return body;
}

std::string FormatOne(const Spec& spec, const FormatArg* arg) {
  switch (spec.type) {
    case 's': case 'S': {
      std::string text;
      if (arg && arg->IsText()) {
        text = std::string(arg->Text().substr(0, kFormatMaxChars));
      } else if (arg) {
        // A separate Spec leaves width and precision to the text rules below: "%.2s" with 123
        // shows "12".
        Spec decimal;
        decimal.type = 'd';
        text = FormatNumber(decimal, arg->Bits());
      }
      if (spec.hasPrecision && text.size() > spec.precision) text.resize(spec.precision);
      return Pad(spec, std::move(text));
    }
    case 'c': case 'C': {
      char c = 0;
      if (arg && arg->IsText()) {
        c = arg->Text().empty() ? 0 : arg->Text().front();
      } else if (arg) {
        c = static_cast<char>(arg->Bits() & 0xFF);
      }
      // A zero character ends wsprintfA's output string; here it is left out.
      return Pad(spec, c == 0 ? std::string() : std::string(1, c));
    }
    default:
      return FormatNumber(spec, arg && !arg->IsText() ? arg->Bits() : 0);
  }
}

}  // namespace

int wsprintfA(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  out.clear();
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < format.size() && out.size() < kFormatMaxChars) {
    char c = format[pos];
    if (c == 0) break;  // the format is a C string to the routine
    if (c != '%') {
      out.push_back(c);
      ++pos;
      continue;
    }
    ++pos;
    if (pos < format.size() && format[pos] == '%') {
      out.push_back('%');
      ++pos;
      continue;
    }
    Spec spec;
    if (!ReadSpec(format, pos, spec)) {
      out.push_back('%');  // not a placeholder: copied as it stands
      continue;
    }
    // Null tells FormatOne that the list has run out.
    const FormatArg* arg = next < args.size() ? &args[next++] : nullptr;
    out += FormatOne(spec, arg);
  }
  // The loop tests the length only between steps, so the last placeholder can overshoot.
  if (out.size() > kFormatMaxChars) out.resize(kFormatMaxChars);
  return static_cast<int>(out.size());
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  wsprintfA(out, format, args);
  return out;
}

}  // namespace platform
