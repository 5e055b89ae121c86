// Feeds arbitrary text to the kit manifest reader: it must answer with a
// manifest or an error line, never crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/lexkit/kit_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  lexkit::KitManifest manifest;
  std::string error;
  if (!lexkit::ParseKitManifest(text, "fuzz.json", "/nonexistent", manifest, error) && error.empty()) {
    __builtin_trap();  // a refusal must always say why
  }
  return 0;
}
