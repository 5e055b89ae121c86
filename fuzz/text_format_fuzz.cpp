// Formats arbitrary format texts with an argument list taken from the input:
// the first byte says how many arguments (0-7) and of which kinds (the next
// byte per argument: even = number, odd = text); each argument's value
// follows as 4 bytes (number) or a length byte and that many bytes (text),
// and whatever is left is the format.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/core/text_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t pos = 0;
  auto take = [&](std::size_t n) -> std::string_view {
    n = std::min(n, size - pos);
    std::string_view bytes(reinterpret_cast<const char*>(data) + pos, n);
    pos += n;
    return bytes;
  };
  if (size == 0) return 0;
  std::size_t count = data[pos++] % 8;
  std::vector<platform::FormatArg> args;
  for (std::size_t i = 0; i < count && pos < size; ++i) {
    bool text = data[pos++] & 1;
    if (text) {
      std::size_t length = pos < size ? data[pos++] : 0;
      args.emplace_back(take(length));
    } else {
      std::uint32_t value = 0;
      for (char c : take(4)) value = (value << 8) | static_cast<std::uint8_t>(c);
      args.emplace_back(static_cast<unsigned>(value));
    }
  }
  std::string out;
  int length = platform::wsprintfA(out, take(size - pos), std::span<const platform::FormatArg>(args));
  if (length < 0 || static_cast<std::size_t>(length) != out.size() || out.size() > platform::kFormatMaxChars) {
    __builtin_trap();
  }
  return 0;
}
