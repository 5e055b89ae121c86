/*
 * Predicts the state after removal while the kit's tools are still registered, so the kit's own
 * entries are in the list and have to be told apart by language.
 */
#include "setup/wizard/removal_outcome.h"

#include <cstdint>

#include "langdefault/catalog/language_names.h"
#include "proofreg/proof_tool_inventory.h"
#include "setup/kit/setup_kit.h"

namespace {

constexpr int kEnglishUs = 1033;
constexpr int kEnglishUk = 2057;

}  // namespace

RemovalOutcome ComputeRemovalOutcome(const CSetupKit& kit) {
  RemovalOutcome result;
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  if (!kit.GetSpellingLanguages(first, second)) return result;

  CProofToolList spellers;
  EnumSpellers(spellers);
  if (spellers.GetCount() > 3) {
    result.outcome = 2;
    return result;
  }
  int others = 0;
  int englishEntries = 0;
  for (const CProofTool& tool : spellers) {
    const auto language = static_cast<std::uint32_t>(tool.m_nLanguage);
    // Counts entries, not languages: two variants of one foreign language make 2. The name is
    // overwritten on each pass, so the last one stays.
    if (language != first && language != second) {
      ++others;
      GetLanguageName(tool.m_nLanguage, tool.m_nVariant, result.remainingName);
    }
    // Includes the kit's own entries: a 1033 kit with Normal and Legal reaches 2 here while
    // `others` stays 0.
    if (tool.m_nLanguage == kEnglishUs || tool.m_nLanguage == kEnglishUk) ++englishEntries;
  }
  if (others > 0) {
    result.outcome = others == 1 ? 1 : 2;
    return result;
  }
  GetLanguageName(kEnglishUs, 0, result.remainingName);
  result.outcome = englishEntries >= 2 ? 2 : 0;
  return result;
}
