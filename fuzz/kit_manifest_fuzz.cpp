// Feeds arbitrary text to the kit manifest reader and to the checks lexkit
// build makes before it (the JSON Schema, the warnings): each must answer
// with a manifest, an error line or its warnings, never crash, hang or grow
// without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/lexkit/kit_lint.h"
#include "tools/lexkit/kit_manifest.h"
#include "tools/lexkit/manifest_schema.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  lexkit::KitManifest manifest;
  std::string error;
  const bool read = lexkit::ParseKitManifest(text, "fuzz.json", "/nonexistent", manifest, error);
  if (!read && error.empty()) {
    __builtin_trap();  // a refusal must always say why
  }
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false, true);
  if (!json.is_discarded()) {
    std::string mismatch;
    if (!lexkit::CheckAgainstManifestSchema(json, "fuzz.json", mismatch) && mismatch.empty()) __builtin_trap();
  }
  static_cast<void>(lexkit::DuplicateJsonKeys(text, "fuzz.json"));
  if (read) static_cast<void>(lexkit::LintManifest(manifest, "fuzz.json"));
  return 0;
}
