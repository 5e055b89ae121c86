/*
 * Turns a display name back into numbers by naming each currently registered spelling tool and
 * comparing, so results follow both the installed tools and the active resource source.
 */
#include "langdefault/parse_language_name.h"

#include "langdefault/catalog/language_names.h"
#include "proofreg/proof_tool_inventory.h"

bool ParseLanguageName(const std::string& name, int& lcid, int& variant) {
  CProofToolList spellers;
  EnumSpellers(spellers);
  std::string displayName;
  for (const CProofTool& tool : spellers) {
    GetLanguageName(tool.m_nLanguage, tool.m_nVariant, displayName);
    if (displayName == name) {
      lcid = tool.m_nLanguage;
      variant = tool.m_nVariant;
      return true;
    }
  }
  return false;
}
