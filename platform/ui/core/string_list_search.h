// The dialog manager's rules for lists of strings (combo and list boxes),
// apart from any widget: where a sorted list inserts a string, and which item
// a select-string or find-string request picks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kListError = -1;  // CB_ERR / LB_ERR

// Index at which CBS_SORT / LBS_SORT inserts text: after every item that
// compares less than or equal to it without regard to case, so equal strings
// keep the order in which they were added.
int SortedInsertIndex(const std::vector<std::string>& items, std::string_view text);

// CB_SELECTSTRING / CB_FINDSTRING: the first item that begins with prefix
// (case-insensitive), searching from the item after `startAfter` (-1, or an
// index out of range: from the top) and wrapping round to it. kListError for
// an empty prefix or no match.
int FindStringPrefix(const std::vector<std::string>& items, int startAfter, std::string_view prefix);

// CB_FINDSTRINGEXACT: the same search for a whole, case-insensitive match.
int FindStringExact(const std::vector<std::string>& items, int startAfter, std::string_view text);

}  // namespace platform
