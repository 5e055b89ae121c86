// The order in which both programs offer installed languages.
#pragma once

#include <string>
#include <vector>

// Sorts ascending without regard to letter case by passes of adjacent swaps
// until a pass swaps nothing: names that compare equal keep their order, so
// "english" listed before "English" stays before it.
void SortDisplayNames(std::vector<std::string>& names);
