#include "setup/engine/run_packages.h"

#include "setup/app/setup_app_state.h"

std::vector<std::string> RunPackageNames(const CSetupAppState& app, bool withManual) {
  std::vector<std::string> names;
  if (app.m_bSpelling) names.push_back(app.m_strSpelling);
  if (app.m_bThesaurus) names.push_back(app.m_strThesaurus);
  if (app.m_bHyphenation) names.push_back(app.m_strHyphenation);
  if (app.m_bGrammar) names.push_back(app.m_strGrammar);
  if (!names.empty() && withManual) names.push_back(app.m_strManualPackage);
  names.push_back(app.m_bAdminMode ? app.m_strNetworkPackage : std::string(kSelectorPackage));
  return names;
}
