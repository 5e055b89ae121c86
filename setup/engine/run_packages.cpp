/*
 * Builds the ordered package list afresh from the run context's flags and names, leaving the
 * context unchanged.
 */
#include "setup/engine/run_packages.h"

#include "setup/engine/run_context.h"

std::vector<std::string> RunPackageNames(const RunContext& run, bool withManual) {
  std::vector<std::string> names;
  if (run.m_bSpelling) names.push_back(run.m_strSpelling);
  if (run.m_bThesaurus) names.push_back(run.m_strThesaurus);
  if (run.m_bHyphenation) names.push_back(run.m_strHyphenation);
  if (run.m_bGrammar) names.push_back(run.m_strGrammar);
  // Must come before the last push: only until then does an empty list mean no tool was chosen.
  if (!names.empty() && withManual) names.push_back(run.m_strManualPackage);
  names.push_back(run.m_bAdminMode ? run.m_strNetworkPackage : std::string(kSelectorPackage));
  return names;
}
