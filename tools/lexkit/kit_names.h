// Windows file-name rules the kit tools need: the extension as the setup
// program sees it, the names of split-file parts, and the installed path a
// destination pattern gives.
#pragma once

#include <string>
#include <string_view>

namespace lexkit {

// The last four characters, upper-cased (".DLL", ".TA2"); the whole text when shorter.
std::string PathExtension(std::string_view path);

// True for the extensions of the appended parts of a split file.
bool IsContinuationExtension(std::string_view extension);

// The name of part `part` (1-based) of a split file: the extension becomes
// ".TA<part>" (SUB\X.LEX -> SUB\X.TA2); a name without one gets it appended.
std::string SplitPartName(std::string_view name, int part);

// The installed path a pattern names for an entry: a pattern that ends with
// '%' gets the entry name appended, as the setup program does.
std::string DestinationWithName(std::string_view pattern, std::string_view name);

// The part after the last backslash.
std::string_view LastComponent(std::string_view path);

}  // namespace lexkit
