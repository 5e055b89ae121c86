#include "langdefault/language_chooser.h"

#include "langdefault/app_language.h"
#include "langdefault/catalog/language_names.h"
#include "langdefault/parse_language_name.h"
#include "platform/ui/core/string_list_search.h"
#include "proofreg/proof_tool_inventory.h"

namespace {

// The installed spelling tools' display names, sorted, and the language
// each stands for: the first tool of that name in inventory order, as
// ParseLanguageName would resolve it, taken from the same walk.
std::vector<LanguageChoice> InstalledChoices(bool normalOnly) {
  CProofToolList spellers;
  std::vector<std::string> names;
  EnumSpellers(spellers, &names, normalOnly);
  std::vector<LanguageChoice> choices;
  choices.reserve(names.size());
  std::string toolName;
  for (const std::string& name : names) {
    LanguageChoice choice{name, 0, -1};
    for (const CProofTool& tool : spellers) {
      GetLanguageName(tool.m_nLanguage, tool.m_nVariant, toolName);
      if (toolName == name) {
        choice.lcid = tool.m_nLanguage;
        choice.variant = tool.m_nVariant;
        break;
      }
    }
    choices.push_back(std::move(choice));
  }
  return choices;
}

// What a sorted combo box holds after the names were added from the last to
// the first: its own case-insensitive order, which may place names that
// compare equal differently from the display list.
std::vector<LanguageChoice> InComboOrder(const std::vector<LanguageChoice>& displayOrder) {
  std::vector<std::string> names;
  std::vector<LanguageChoice> shown;
  for (auto it = displayOrder.rbegin(); it != displayOrder.rend(); ++it) {
    const int at = platform::SortedInsertIndex(names, it->name);
    names.insert(names.begin() + at, it->name);
    shown.insert(shown.begin() + at, *it);
  }
  return shown;
}

}  // namespace

void CLanguageChooser::Load() {
  const std::vector<LanguageChoice> all = InComboOrder(InstalledChoices(false));
  const std::vector<LanguageChoice> normal = InComboOrder(InstalledChoices(true));
  for (ZeziviApp app : kChooserRowOrder) {
    RowState& row = Row(app);
    row.choices = GetAppSettings(app).storesVariant ? all : normal;
    row.names.clear();
    for (const LanguageChoice& choice : row.choices) row.names.push_back(choice.name);
    LanguageSetting& current = row.current;
    if (!ReadAppLanguage(app, current.name, current.lcid, current.variant)) current = LanguageSetting();
  }
  for (RowState& row : m_rows) row.opened = row.current;
}

int CLanguageChooser::Selection(ZeziviApp app) const {
  const RowState& row = Row(app);
  if (row.current.IsEmpty()) return platform::kListError;
  return platform::FindStringPrefix(row.names, -1, row.current.name);
}

bool CLanguageChooser::Choose(ZeziviApp app, const std::string& name) {
  RowState& row = Row(app);
  if (row.current.IsEmpty()) return false;
  bool offered = false;
  for (const std::string& choice : row.names) offered = offered || choice == name;
  if (!offered) return false;
  int lcid = row.current.lcid;
  int variant = row.current.variant;
  if (!ParseLanguageName(name, lcid, variant)) return false;
  row.current = LanguageSetting{name, lcid, variant};
  return true;
}

bool CLanguageChooser::IsChanged() const {
  for (const RowState& row : m_rows) {
    if (!row.current.SameLanguage(row.opened)) return true;
  }
  return false;
}

void CLanguageChooser::Write() const {
  for (ZeziviApp app : kAppWriteOrder) {
    const LanguageSetting& current = Row(app).current;
    if (!current.IsEmpty()) WriteAppLanguage(app, current.lcid, current.variant);
  }
}
