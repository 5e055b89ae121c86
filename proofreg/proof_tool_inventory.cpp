/*
 * Answers questions about the registered proofing tools by walking the registration tree into a
 * CProofToolList and scanning the records. The queries below the two Enum functions fill a local
 * list through them, so the cost of a full walk falls on each call. Path comparisons are made in
 * upper case.
 */
#include "proofreg/proof_tool_inventory.h"

#include "langdefault/catalog/language_names.h"
#include "langdefault/catalog/variant_names.h"
#include "platform/files/file_status.h"
#include "platform/text/ansi.h"
#include "proofreg/display_name_sort.h"
#include "proofreg/registration_tree_walk.h"

namespace {

// A path that names an existing file; a folder of that name does not count.
bool NamesExistingFile(const std::string& windowsPath) {
  platform::FileStatus status;
  return platform::GetFileStatus(windowsPath, status) && !status.isDirectory;
}

}  // namespace

void EnumProofTools(CProofToolList& list) { WalkRegistrationTree(ToolKinds::kAll, list); }

void EnumSpellers(CProofToolList& list, std::vector<std::string>* displayNames, bool normalOnly) {
  // The caller's list may already hold records; only those added by this walk get a display name.
  const int countBefore = list.GetCount();
  WalkRegistrationTree(ToolKinds::kSpellingOnly, list);
  if (displayNames == nullptr) return;
  for (int i = countBefore; i < list.GetCount(); ++i) {
    const CProofTool& tool = list.GetAt(i);
    if (normalOnly && tool.m_nVariant != kVariantNormal) continue;
    std::string name;
    GetLanguageName(tool.m_nLanguage, tool.m_nVariant, name);
    displayNames->push_back(std::move(name));
  }
  // Sorts the whole array, names the caller had in it included, so its positions do not match
  // those of the list.
  SortDisplayNames(*displayNames);
}

bool IsSpellerInstalled(int lcid, int variant) {
  CProofToolList spellers;
  EnumSpellers(spellers);
  for (const CProofTool& tool : spellers) {
    if (tool.m_nLanguage == lcid && tool.m_nVariant == variant) return true;
  }
  return false;
}

int CountSpellers() {
  CProofToolList spellers;
  EnumSpellers(spellers);
  return spellers.GetCount();
}

bool FindInstalledEngine(std::string& path, const std::string& engineName) {
  CProofToolList tools;
  EnumProofTools(tools);
  for (const CProofTool& tool : tools) {
    std::string engine = platform::AnsiToUpper(tool.m_strEngine);
    // The name is compared as given: lower-case letters in it would never match the upper-cased
    // path.
    if (engine.find(engineName) == std::string::npos) continue;
    // A stale registration does not end the search; a later tool may name a file that exists.
    if (!NamesExistingFile(engine)) continue;
    path = std::move(engine);
    return true;
  }
  return false;
}

bool IsFileRegistered(const std::string& fileName) {
  const std::string name = platform::AnsiToUpper(fileName);
  CProofToolList tools;
  EnumProofTools(tools);
  for (const CProofTool& tool : tools) {
    // A substring test, so the name matches whatever folder the registered path has in front of
    // it.
    if (platform::AnsiToUpper(tool.m_strEngine).find(name) != std::string::npos) return true;
    if (platform::AnsiToUpper(tool.m_strDictionary).find(name) != std::string::npos) return true;
  }
  return false;
}
