/*
 * Translates between tool indexes and registry key names: a bounds-checked array gives the name,
 * and the first fitting row of a candidate table gives the index.
 */
#include "langdefault/catalog/tool_names.h"

#include "langdefault/catalog/key_prefix.h"

namespace {

struct ToolKeyCandidate {
  const char* name;
  int tool;
  bool setupOnly;
};

constexpr ToolKeyCandidate kToolKeyCandidates[] = {
    {"Spelling", kToolSpelling, false},   {"Hyphenate", kToolHyphenate, false},
    {"Hyphenation", kToolHyphenate, true}, {"Grammar", kToolGrammar, false},
    {"Thesaurus", kToolThesaurus, false},
};

constexpr const char* kToolKeyNames[kToolCount] = {"Spelling", "Hyphenate", "Grammar", "Thesaurus"};

}  // namespace

const char* GetToolKeyName(int tool) {
  if (tool < 0 || tool >= kToolCount) return nullptr;
  return kToolKeyNames[tool];
}

int GetToolIndex(std::string_view keyName, ToolNameSet names) {
  for (const ToolKeyCandidate& candidate : kToolKeyCandidates) {
    // "Hyphenate" does not cover "Hyphenation", as they part at the ninth letter; with this row
    // skipped, the selector gets -1 for it.
    if (candidate.setupOnly && names != ToolNameSet::kSetup) continue;
    if (KeyNameStartsWith(keyName, candidate.name)) return candidate.tool;
  }
  return -1;
}
