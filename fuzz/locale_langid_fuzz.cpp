// Locale names from the environment are untrusted text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/machine/locale_langid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint16_t id =
      platform::LangIdFromLocaleName(std::string_view(reinterpret_cast<const char*>(data), size));
  if (id == 0) __builtin_trap();  // every name gives a language
  return 0;
}
