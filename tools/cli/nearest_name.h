// The name a mistyped word was most likely meant to be, for the "did you
// mean" of a usage error: "dmp" -> "dump", "--jsn" -> "--json".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexcli {

// The number of single-character insertions, deletions, substitutions and
// swaps of two neighbours that turn `a` into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The name of `names` nearest to `word`, or empty when none is near enough
// to be a plausible typing error: at most a third of the word's letters
// (and at least one) may be wrong, or the word is the start of exactly one
// name. Ties go to the name listed first.
std::string NearestName(std::string_view word, const std::vector<std::string>& names);

}  // namespace lexcli
