/*
 * Turns a Windows language identifier into the localized name of the Accessories group by scanning
 * a constant table from top to bottom. GetAccessoriesName feeds the system default language into
 * AccessoriesNameFor, which ends in the English name when no row matches. Nothing is cached, so a
 * changed system language shows at the next call.
 */
#include "setup/shell/accessories_name.h"

#include <algorithm>
#include <initializer_list>

#include "platform/machine/locale_langid.h"

namespace {

struct GroupName {
  std::initializer_list<std::uint16_t> languages;
  const char* name;  // bytes in the language's ANSI code page
};

// No identifier stands in two rows, so row order does not matter. A hex escape swallows every hex
// digit after it, so the e following \x9a has to be written \x65.
const GroupName kGroupNames[] = {
    {{19, 1043, 2067}, "Bureau-accessoires"},
    {{1028, 3076}, "\xaa\xfe\xc4\xdd\xc0\xb3\xa5\xce\xb5\x7b\xa6\xa1"},  // code page 950
    {{1029}, "P\x72\xed\x73\x6c\x75\x9a\x65\x6e\x73\x74\x76\xed"},       // code page 1250
    {{1030, 1044, 2068}, "Tilbeh\xf8r"},
    {{1031, 2055, 3079, 4103, 5127}, "Zubeh\xf6r"},
    {{1032}, "\xc2\xef\xe7\xe8\xde\xec\xe1\xf4\xe1"},  // code page 1253
    {{1034, 2058, 3082, 4106, 5130, 6154, 7178, 8202, 9226, 10250, 11274, 12298, 13322, 14346, 15370},
     "Accesorios"},
    {{1035}, "Apuohjelmat"},
    {{1036, 2060, 3084, 4108, 5132}, "Accessoires"},
    {{1038}, "Kell\xe9kek"},  // code page 1250
    {{1040, 2064}, "Accessori"},
    {{1041}, "\xb1\xb8\xbe\xbb\xd8"},                                  // code page 932
    {{1042}, "\xba\xb8\xc1\xb6\xc7\xc1\xb7\xce\xb1\xd7\xb7\xa5"},      // code page 949
    {{1045}, "Akcesoria"},
    {{1046, 2070}, "Acess\xf3rios"},
    {{1049}, "\xd1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xfb\xe5"},          // code page 1251
    {{1053}, "Tillbeh\xf6r"},
    {{1055}, "Donatilar"},
    {{1060}, "Pripomo\xe8ki"},  // code page 1250
    {{1069}, "Akzesorioak"},
    {{2052, 4100}, "\xb8\xbd\xbc\xfe"},  // code page 936
};

}  // namespace

std::string AccessoriesNameFor(std::uint16_t languageId) {
  for (const auto& entry : kGroupNames) {
    // The whole identifier is compared: 1028 and 2052 share primary language 4 (their low ten
    // bits) but have different names.
    if (std::find(entry.languages.begin(), entry.languages.end(), languageId) != entry.languages.end())
      return entry.name;
  }
  return "Accessories";
}

std::string GetAccessoriesName() { return AccessoriesNameFor(platform::GetSystemDefaultLangID()); }
