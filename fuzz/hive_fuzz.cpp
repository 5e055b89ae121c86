// Any bytes as a hive file: reading must not crash, hang or allocate beyond
// the input, and an undamaged hive must render back to exactly its bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry/hive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Hive hive = platform::Hive::Parse(text, "fuzz.reg");
  const std::string rendered = hive.Render();
  if (!hive.Damaged() && rendered != text) std::abort();
  return 0;
}
