// "Speller" values and registry key names are read from hives that any
// program may have written; the catalogue's readers take any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "langdefault/catalog/language_names.h"
#include "langdefault/catalog/speller_setting.h"
#include "langdefault/catalog/tool_names.h"
#include "langdefault/catalog/variant_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const int lcid = GetLcidFromSetting(text);
  const int variant = GetVariantFromSetting(text);
  if (lcid < 0 || variant < 0 || variant >= kVariantCount) __builtin_trap();

  // What is written reads back as itself.
  const std::string stored = FormatSpellerSetting(lcid, variant);
  if (GetLcidFromSetting(stored) != lcid || GetVariantFromSetting(stored) != variant) __builtin_trap();

  const int setupTool = GetToolIndex(text, ToolNameSet::kSetup);
  const int selectorTool = GetToolIndex(text, ToolNameSet::kSelector);
  if (setupTool < -1 || setupTool >= kToolCount) __builtin_trap();
  if (selectorTool != setupTool && !(selectorTool == -1 && setupTool == kToolHyphenate)) __builtin_trap();

  const int keyVariant = GetVariantIndex(text);
  if (keyVariant < -1 || keyVariant >= kVariantCount) __builtin_trap();

  std::string name;
  GetLanguageName(lcid, keyVariant, name);
  if (name.empty()) __builtin_trap();
  return 0;
}
