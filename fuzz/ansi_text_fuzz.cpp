// Converts arbitrary bytes as ANSI text: the first byte chooses the code page
// (one of the ANSI code pages the programs use), the rest is the text. The
// conversions must agree with each other, keep every byte of a single-byte
// code page, and give both cases of a well-formed text host names of one
// length (the file layer's name matching relies on it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/ansi.h"
#include "platform/text/code_page.h"

namespace {

constexpr std::uint32_t kCodePages[] = {1252, 1250, 1251, 1253, 1254, 1257, 932, 936, 949, 950, 874, 1255, 1256};

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint32_t codePage = kCodePages[data[0] % std::size(kCodePages)];
  if (!platform::SetAnsiCodePage(codePage)) return 0;
  const std::string_view ansi(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string utf8 = platform::Utf8FromAnsi(ansi);
  const std::string viaUtf8 = platform::AnsiFromUtf8(utf8);
  Check(viaUtf8 == platform::AnsiFromUtf16(platform::Utf16FromAnsi(ansi)));
  if (codePage != 932 && codePage != 936 && codePage != 949 && codePage != 950) Check(viaUtf8 == ansi);
  Check(platform::AnsiToUpper(ansi).size() == ansi.size() && platform::AnsiToLower(ansi).size() == ansi.size());
  // The buffer form agrees with the string form, into a buffer that holds
  // other text first; ASCII text (every byte a character of its own, cased
  // in groups) is cased as its bytes are one by one.
  std::string buffer(ansi.size() % 7 * 5, 'q');
  platform::AnsiToUpperInto(ansi, buffer);
  Check(buffer == platform::AnsiToUpper(ansi));
  bool ascii = true;
  std::string bytewise;
  for (const char c : ansi) {
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    bytewise += platform::AnsiToUpper(c);
  }
  if (ascii) Check(buffer == bytewise);
  // Text that came from a host name (well-formed: no stray lead bytes) has
  // host names of one length in both cases.
  const std::string upper = platform::AnsiToUpper(viaUtf8);
  const std::string lower = platform::AnsiToLower(viaUtf8);
  const std::size_t hostLength = platform::Utf8FromAnsi(viaUtf8).size();
  Check(platform::Utf8FromAnsi(upper).size() == hostLength);
  Check(platform::Utf8FromAnsi(lower).size() == hostLength);
  Check(platform::AnsiEqualNoCase(upper, lower) == platform::AnsiEqualNoCase(lower, upper));
  // Text read back from UTF-8 (a host name) is stable from then on.
  Check(platform::AnsiFromUtf8(platform::Utf8FromAnsi(viaUtf8)) == viaUtf8);
  platform::SetAnsiCodePage(platform::kDefaultAnsiCodePage);
  return 0;
}
