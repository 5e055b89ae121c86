/*
 * Turns an LCID and a variant index into the name shown to the user. The table maps the LCID to a
 * string id, the current resource source supplies the text for that id, and the variant's suffix
 * is added last. Nothing is cached, so a change of resource source takes effect with the next
 * call.
 */
#include "langdefault/catalog/language_names.h"

#include <algorithm>

#include "langdefault/catalog/variant_names.h"
#include "platform/res/module.h"
#include "resources/resource_ids.h"

namespace {

// Rows follow the string ids, not the LCIDs, so a lookup has to search from the front and cannot
// bisect.
constexpr LanguageNameEntry kLanguageNames[] = {
    {1033, IDS_LANGUAGE_1033},
    {2057, IDS_LANGUAGE_2057},
    {2058, IDS_LANGUAGE_2058},
    {2060, IDS_LANGUAGE_2060},
    {2064, IDS_LANGUAGE_2064},
    {2067, IDS_LANGUAGE_2067},
    {3081, IDS_LANGUAGE_3081},
    {4105, IDS_LANGUAGE_4105},
    {4106, IDS_LANGUAGE_4106},
    {4108, IDS_LANGUAGE_4108},
    {3082, IDS_LANGUAGE_3082},
    {2070, IDS_LANGUAGE_2070},
    {1046, IDS_LANGUAGE_1046},
    {1029, IDS_LANGUAGE_1029},
    {1036, IDS_LANGUAGE_1036},
    {3084, IDS_LANGUAGE_3084},
    {1031, IDS_LANGUAGE_1031},
    {2055, IDS_LANGUAGE_2055},
    {3079, IDS_LANGUAGE_3079},
    {4103, IDS_LANGUAGE_4103},
    {1040, IDS_LANGUAGE_1040},
    {1041, IDS_LANGUAGE_1041},
    {1042, IDS_LANGUAGE_1042},
    {1043, IDS_LANGUAGE_1043},
    {19, IDS_LANGUAGE_19},
    {1030, IDS_LANGUAGE_1030},
    {1053, IDS_LANGUAGE_1053},
    {1034, IDS_LANGUAGE_1034},
    {1044, IDS_LANGUAGE_1044},
    {2068, IDS_LANGUAGE_2068},
    {1035, IDS_LANGUAGE_1035},
    {1027, IDS_LANGUAGE_1027},
    {1049, IDS_LANGUAGE_1049},
    {1051, IDS_LANGUAGE_1051},
    {1055, IDS_LANGUAGE_1055},
    {1057, IDS_LANGUAGE_1057},
    {1060, IDS_LANGUAGE_1060},
    {1069, IDS_LANGUAGE_1069},
    {1078, IDS_LANGUAGE_1078},
    {1086, IDS_LANGUAGE_1086},
    {1038, IDS_LANGUAGE_1038},
    {1039, IDS_LANGUAGE_1039},
    {1045, IDS_LANGUAGE_1045},
    {1032, IDS_LANGUAGE_1032},
    {5127, IDS_LANGUAGE_5127},
    {5129, IDS_LANGUAGE_5129},
    {5130, IDS_LANGUAGE_5130},
    {5132, IDS_LANGUAGE_5132},
    {6153, IDS_LANGUAGE_6153},
    {6154, IDS_LANGUAGE_6154},
    {7177, IDS_LANGUAGE_7177},
    {7178, IDS_LANGUAGE_7178},
    {8201, IDS_LANGUAGE_8201},
    {8202, IDS_LANGUAGE_8202},
    {9225, IDS_LANGUAGE_9225},
    {9226, IDS_LANGUAGE_9226},
    {10250, IDS_LANGUAGE_10250},
    {11274, IDS_LANGUAGE_11274},
    {12298, IDS_LANGUAGE_12298},
    {13322, IDS_LANGUAGE_13322},
    {14346, IDS_LANGUAGE_14346},
    {15370, IDS_LANGUAGE_15370},
};
// A row added without its string id, or an id without its row, stops the build. Only the count is
// compared, not which id stands beside which LCID.
static_assert(std::size(kLanguageNames) == IDS_LANGUAGE_LAST - IDS_LANGUAGE_FIRST + 1);

}  // namespace

std::span<const LanguageNameEntry> LanguageNameTable() { return kLanguageNames; }

// Compares the whole number, so 1033 + 65536 is not taken for 1033. The 0 for an unknown LCID
// cannot be mistaken for a name, as the ids start at 135.
std::uint32_t GetLanguageNameStringId(int lcid) {
  auto entry = std::find_if(std::begin(kLanguageNames), std::end(kLanguageNames),
                            [lcid](const LanguageNameEntry& e) { return e.lcid == lcid; });
  return entry == std::end(kLanguageNames) ? 0 : entry->stringId;
}

void GetLanguageName(int lcid, int variant, std::string& name) {
  name.clear();
  std::uint32_t stringId = GetLanguageNameStringId(lcid);
  if (stringId == 0 || !platform::LoadResourceString(platform::ResourceSource(), stringId, name)) {
    // Assigns rather than appends, so nothing a failed load may have left in `name` remains.
    name = std::to_string(lcid);
  }
  // Added to digits as well as to names: 1061 with variant 1 becomes 1061 Concise.
  name += GetVariantDisplaySuffix(variant);
}
