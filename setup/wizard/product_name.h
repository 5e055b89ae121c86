// The product name and the supplier notice of a kit, by the kit's language:
// the name fills the "%s" of most pages' texts, the notice is shown on the
// welcome page. A language row may name two LCIDs; the English rows depend
// on the kit's packages.
#pragma once

#include <cstdint>
#include <string>

struct ProductNameChoice {
  std::uint32_t nameId = 0;  // string id of the product name; 0: leave the name as it is
  const char* notice = "";   // ANSI text; unused when nameId is 0
};

// `completeSpell`: the kit has a package "CompleteSpell"; `toolPackages`:
// how many of the four tool packages it has.
ProductNameChoice ChooseProductName(std::uint32_t kitLanguage, bool completeSpell, int toolPackages);

// Refreshes the kit language from the kit's first spelling language (kept
// when the kit has no "Spelling" package), then sets the product name from
// the table unless the table leaves it. Returns the notice text ("" when
// the name was left).
std::string RefreshProductName();
