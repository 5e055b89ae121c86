/*
 * Bubble-sorts in place; the strict `> 0` matters, since swapping equal neighbours would keep the
 * loop running for ever.
 */
#include "proofreg/display_name_sort.h"

#include <utility>

#include "platform/text/ansi.h"

void SortDisplayNames(std::vector<std::string>& names) {
  if (names.size() < 2) return;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
      if (platform::AnsiCompareNoCase(names[i], names[i + 1]) > 0) {
        std::swap(names[i], names[i + 1]);
        swapped = true;
      }
    }
  }
}
