// Word keys below a Morphologic or language-settings key write one named
// value instead of Engine and Dictionary: the kit's engine field names the
// value (or gives a token for it) and the dictionary field its data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NamedValue {
  std::string name;
  std::uint32_t type = 0;  // REG_SZ or REG_DWORD
  std::vector<std::uint8_t> data;  // REG_SZ with its terminating zero
};

// Whether the upper-cased key path below the hive addresses such a key: it
// contains "MORPHOLOGIC" or "LANGUAGE".
bool IsNamedValueKey(const std::string& upperSubKey);

// "~ID" "Inflectional Dictionary", "~SD" "Suggest Dictionary", "~SO" "Suggest
// Options", "~ST" "Suggest Time", "~HD" "Hyphenation Dictionary", "~UD" "User
// Dictionary", matched exactly; any other text is the name itself.
std::string NamedValueName(const std::string& token);

// The value for data text `text`: "0xffffffff" and "0x0000000f" (exactly so
// spelt) as DWORDs, "HM" and "CEEWIN" as the text itself, anything else as
// `folder` followed by the text.
NamedValue MakeNamedValue(const std::string& token, const std::string& text, const std::string& folder);
