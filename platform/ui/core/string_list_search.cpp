/*
 * Finds where a string belongs in a sorted list and which item a search picks, without regard to
 * case. Both searches go through SearchWrapping, which tries each item at most once and differs
 * only in the match it is given.
 */
#include "platform/ui/core/string_list_search.h"

#include "platform/text/ansi.h"

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && AnsiEqualNoCase(text.substr(0, prefix.size()), prefix);
}

template <typename Match>
int SearchWrapping(const std::vector<std::string>& items, int startAfter, Match match) {
  int count = static_cast<int>(items.size());
  if (count == 0) return kListError;
  // With three items, startAfter 0 gives the order 1, 2, 0, so the starting item is tried last.
  int first = (startAfter < 0 || startAfter >= count - 1) ? 0 : startAfter + 1;
  for (int step = 0; step < count; ++step) {
    int index = (first + step) % count;
    if (match(items[static_cast<std::size_t>(index)])) return index;
  }
  return kListError;
}

}  // namespace

int SortedInsertIndex(const std::vector<std::string>& items, std::string_view text) {
  int index = 0;
  for (const auto& item : items) {
    // The scan stops at the first greater item, so items must already be in order.
    if (AnsiCompareNoCase(item, text) > 0) break;
    ++index;
  }
  return index;
}

int FindStringPrefix(const std::vector<std::string>& items, int startAfter, std::string_view prefix) {
  // Every string begins with an empty prefix, so without this check the first item tried would
  // match.
  if (prefix.empty()) return kListError;
  return SearchWrapping(items, startAfter, [&](const std::string& item) { return StartsWithNoCase(item, prefix); });
}

int FindStringExact(const std::vector<std::string>& items, int startAfter, std::string_view text) {
  return SearchWrapping(items, startAfter, [&](const std::string& item) { return AnsiEqualNoCase(item, text); });
}

}  // namespace platform
