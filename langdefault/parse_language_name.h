// Display names back to languages, for the chooser's selections.
#pragma once

#include <string>

// Walks the registered spelling tools in inventory order (all variants) and,
// at the first whose display name equals `name` exactly (letter case
// included), sets `lcid` and `variant` from it and returns true. A name no
// installed tool carries is not recognised: false, with `lcid` and `variant`
// as they were.
bool ParseLanguageName(const std::string& name, int& lcid, int& variant);
