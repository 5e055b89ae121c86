// What removing the kit's tools will leave behind, worked out before the
// removal from the registered spelling tools: 0 no other spelling entry,
// 1 exactly one other (which the applications' defaults then fall back to
// by themselves), 2 several (the user chooses). An entry is one registered
// spelling dictionary, a language with a variant; "other" entries are those
// whose language is neither of the kit's own two.
#pragma once

#include <string>

class CSetupKit;

struct RemovalOutcome {
  int outcome = 0;
  // The display name of the last other entry; with none, of English
  // (United States). Empty when the outcome needed no walk of the entries
  // (no kit language, more than three entries).
  std::string remainingName;
};

// More than three entries in all gives 2 whatever their languages; so do two
// or more US and UK English entries when none is other. A kit whose
// "Spelling" package yields no language gives 0.
RemovalOutcome ComputeRemovalOutcome(const CSetupKit& kit);
