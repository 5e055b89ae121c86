// Key and value names in a hive are UTF-16 text that compares without regard
// to case. The order is Wine's: code units compared after lower-casing, a name
// that is a prefix of another sorts first. Enumeration returns this order, so
// it must match what Wine itself would show.
#pragma once

#include <string>
#include <string_view>

namespace platform {

char16_t LowerNameUnit(char16_t unit);
std::u16string LowerName(std::u16string_view name);

// <0, 0 or >0 in Wine's order.
int CompareHiveNames(std::u16string_view a, std::u16string_view b);
inline bool HiveNamesEqual(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && CompareHiveNames(a, b) == 0;
}

}  // namespace platform
