// Text formatting in the manner of wsprintfA: the programs fill "%s" and "%d"
// placeholders of resource texts and dialog templates. A resource-language
// module may hold a text with more, fewer or other placeholders than the code
// that formats it supplies, so the arguments are a typed list and a
// placeholder only ever reads what the list holds: a missing argument
// formats as empty text or 0; a text placeholder given a number shows the
// number in decimal, a number placeholder given text shows 0.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// One argument: ANSI text or a 32-bit integer. Text is held by view; the
// caller's string must outlive the formatting call (it always does when the
// list is written in the call).
class FormatArg {
 public:
  FormatArg(std::string_view text) : isText_(true), text_(text) {}
  FormatArg(const std::string& text) : isText_(true), text_(text) {}
  FormatArg(const char* text) : isText_(true), text_(text ? std::string_view(text) : std::string_view()) {}
  FormatArg(int value) : number_(static_cast<std::uint32_t>(value)) {}
  FormatArg(long value) : number_(static_cast<std::uint32_t>(value)) {}
  FormatArg(unsigned value) : number_(value) {}
  FormatArg(unsigned long value) : number_(static_cast<std::uint32_t>(value)) {}
  FormatArg(char c) : number_(static_cast<unsigned char>(c)) {}

  bool IsText() const { return isText_; }
  std::string_view Text() const { return text_; }
  // The 32-bit value as wsprintfA would have pushed it.
  std::uint32_t Bits() const { return number_; }

 private:
  bool isText_ = false;
  std::string_view text_;
  std::uint32_t number_ = 0;
};

// wsprintfA writes into a buffer of at most 1024 bytes: 1023 characters and
// the terminating zero.
inline constexpr std::size_t kFormatMaxChars = 1023;

// Writes the formatted text into `out` (replacing it) and returns its length.
// Understood: %s %c %d %i %u %x %X %% with the flags '-', '0', '#', a width,
// a precision, and the size prefixes l and h (ignored: every value is 32-bit)
// and hs/ls (text). A placeholder it does not understand is copied as it
// stands. The result is cut at kFormatMaxChars characters.
int wsprintfA(std::string& out, std::string_view format, std::span<const FormatArg> args);
inline int wsprintfA(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
  return wsprintfA(out, format, std::span<const FormatArg>(args.begin(), args.size()));
}

// The same, returning the text.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace platform
