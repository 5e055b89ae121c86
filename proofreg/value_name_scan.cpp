/*
 * Walks value names by rising index until one contains the text or a result other than
 * ERROR_SUCCESS and ERROR_MORE_DATA ends the walk.
 */
#include "proofreg/value_name_scan.h"

#include "platform/text/ansi.h"
#include "platform/win_types.h"

bool AnyValueNameContains(const ValueNameReader& read, const std::string& upperText) {
  for (std::uint32_t index = 0;; ++index) {
    std::string name;
    const long result = read(index, name);
    if (result == platform::ERROR_MORE_DATA) continue;
    if (result != platform::ERROR_SUCCESS) return false;
    if (platform::AnsiToUpper(name).find(upperText) != std::string::npos) return true;
  }
}
