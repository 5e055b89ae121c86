/*
 * Keeps the three texts of each variant in one table indexed by variant number, and answers
 * lookups in both directions from it. A number outside the table gives null, an empty suffix or
 * the Normal suffix, depending on the function.
 */
#include "langdefault/catalog/variant_names.h"

#include "langdefault/catalog/key_prefix.h"

namespace {

struct VariantNames {
  const char* keyName;
  std::string_view displaySuffix;
  std::string_view settingSuffix;
};

// Row order is both the variant index and the search priority of the two loops below.
constexpr VariantNames kVariants[kVariantCount] = {
    {"Normal", "", "\\Normal"},
    {"Concise", " Concise", "\\Concise"},
    {"Complete", " Complete", "\\Complete"},
    {"Medical", " Medical", "\\Medical"},
    {"Legal", " Legal", "\\Legal"},
};

bool IsVariant(int variant) { return variant >= 0 && variant < kVariantCount; }

}  // namespace

const char* GetVariantKeyName(int variant) {
  return IsVariant(variant) ? kVariants[variant].keyName : nullptr;
}

std::string_view GetVariantDisplaySuffix(int variant) {
  return IsVariant(variant) ? kVariants[variant].displaySuffix : std::string_view();
}

std::string_view GetVariantSettingSuffix(int variant) {
  return kVariants[IsVariant(variant) ? variant : kVariantNormal].settingSuffix;
}

int GetVariantIndex(std::string_view keyName) {
  for (int variant = 0; variant < kVariantCount; ++variant) {
    if (KeyNameStartsWith(keyName, kVariants[variant].keyName)) return variant;
  }
  return -1;
}

int GetVariantFromSetting(std::string_view setting) {
  for (int variant = 0; variant < kVariantCount; ++variant) {
    // Unlike the prefix match above, this finds the name at any position, so "1033\LegalNormal"
    // gives Normal, the lower index.
    if (setting.find(kVariants[variant].keyName) != std::string_view::npos) return variant;
  }
  return kVariantNormal;
}
