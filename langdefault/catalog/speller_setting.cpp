#include "langdefault/catalog/speller_setting.h"

#include <climits>

#include "langdefault/catalog/variant_names.h"

int GetLcidFromSetting(std::string_view setting) {
  std::size_t lastBackslash = setting.rfind('\\');
  if (lastBackslash == std::string_view::npos) return 0;
  int lcid = 0;
  for (char c : setting.substr(0, lastBackslash)) {
    if (c < '0' || c > '9') break;
    int digit = c - '0';
    // A number this long names no language; it must not wrap round into one.
    if (lcid > (INT_MAX - digit) / 10) return 0;
    lcid = lcid * 10 + digit;
  }
  return lcid;
}

std::string FormatSpellerSetting(int lcid, int variant) {
  std::string text = std::to_string(lcid);
  text += GetVariantSettingSuffix(variant);
  return text;
}
