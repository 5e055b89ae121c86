/*
 * Turns a POSIX locale name into a Windows language identifier through a fixed table. The name
 * loses its codeset and modifier, is brought to the table's letter case, and is looked up first
 * with its territory and then by language alone. US English is the last resort, so callers do not
 * get 0. The two environment queries share this path and differ only in the second variable they
 * consult. They read the environment on each call and keep nothing.
 */
#include "platform/machine/locale_langid.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace platform {

namespace {

struct LocaleEntry {
  const char* name;  // "ll" or "ll_TT"
  std::uint16_t langId;
};

// The low 10 bits of a LANGID hold the primary language and the bits above them the sublanguage:
// 0x0409 is 1 << 10 | 9, while 0x0809 for en_GB has the same 9 with sublanguage 2.
constexpr std::uint16_t kUsEnglish = 0x0409;

// Territory-specific identifiers first; a language alone gives its main
// territory's identifier.
constexpr LocaleEntry kLocales[] = {
    {"ar_SA", 0x0401}, {"ar", 0x0401},    {"bg_BG", 0x0402}, {"bg", 0x0402},
    {"ca_ES", 0x0403}, {"ca", 0x0403},    {"zh_TW", 0x0404}, {"zh_CN", 0x0804},
    {"zh_HK", 0x0c04}, {"zh_SG", 0x1004}, {"zh", 0x0804},    {"cs_CZ", 0x0405},
    {"cs", 0x0405},    {"da_DK", 0x0406}, {"da", 0x0406},    {"de_DE", 0x0407},
    {"de_CH", 0x0807}, {"de_AT", 0x0c07}, {"de_LU", 0x1007}, {"de_LI", 0x1407},
    {"de", 0x0407},    {"el_GR", 0x0408}, {"el", 0x0408},    {"en_US", 0x0409},
    {"en_GB", 0x0809}, {"en_AU", 0x0c09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409},
    {"en_IE", 0x1809}, {"en_ZA", 0x1c09}, {"en_IN", 0x4009}, {"en", 0x0409},
    {"es_ES", 0x0c0a}, {"es_MX", 0x080a}, {"es_AR", 0x2c0a}, {"es_CL", 0x340a},
    {"es_CO", 0x240a}, {"es_PE", 0x280a}, {"es_VE", 0x200a}, {"es_US", 0x540a},
    {"es", 0x0c0a},    {"fi_FI", 0x040b}, {"fi", 0x040b},    {"fr_FR", 0x040c},
    {"fr_BE", 0x080c}, {"fr_CA", 0x0c0c}, {"fr_CH", 0x100c}, {"fr_LU", 0x140c},
    {"fr", 0x040c},    {"he_IL", 0x040d}, {"he", 0x040d},    {"hu_HU", 0x040e},
    {"hu", 0x040e},    {"is_IS", 0x040f}, {"is", 0x040f},    {"it_IT", 0x0410},
    {"it_CH", 0x0810}, {"it", 0x0410},    {"ja_JP", 0x0411}, {"ja", 0x0411},
    {"ko_KR", 0x0412}, {"ko", 0x0412},    {"nl_NL", 0x0413}, {"nl_BE", 0x0813},
    {"nl", 0x0413},    {"nb_NO", 0x0414}, {"nb", 0x0414},    {"no_NO", 0x0414},
    {"no", 0x0414},    {"nn_NO", 0x0814}, {"nn", 0x0814},    {"pl_PL", 0x0415},
    {"pl", 0x0415},    {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"pt", 0x0416},
    {"ro_RO", 0x0418}, {"ro", 0x0418},    {"ru_RU", 0x0419}, {"ru", 0x0419},
    {"hr_HR", 0x041a}, {"hr", 0x041a},    {"sk_SK", 0x041b}, {"sk", 0x041b},
    {"sq_AL", 0x041c}, {"sq", 0x041c},    {"sv_SE", 0x041d}, {"sv_FI", 0x081d},
    {"sv", 0x041d},    {"th_TH", 0x041e}, {"th", 0x041e},    {"tr_TR", 0x041f},
    {"tr", 0x041f},    {"id_ID", 0x0421}, {"id", 0x0421},    {"uk_UA", 0x0422},
    {"uk", 0x0422},    {"be_BY", 0x0423}, {"be", 0x0423},    {"sl_SI", 0x0424},
    {"sl", 0x0424},    {"et_EE", 0x0425}, {"et", 0x0425},    {"lv_LV", 0x0426},
    {"lv", 0x0426},    {"lt_LT", 0x0427}, {"lt", 0x0427},    {"vi_VN", 0x042a},
    {"vi", 0x042a},    {"eu_ES", 0x042d}, {"eu", 0x042d},    {"af_ZA", 0x0436},
    {"af", 0x0436},    {"hi_IN", 0x0439}, {"hi", 0x0439},    {"ga_IE", 0x083c},
    {"ga", 0x083c},    {"ms_MY", 0x043e}, {"ms", 0x043e},    {"gl_ES", 0x0456},
    {"gl", 0x0456},    {"sr_RS", 0x241a}, {"sr", 0x241a},
};

// The comparison is exact, so the caller has to fix the letter case first. No entry has the
// identifier 0, which leaves it free to mean "not found".
std::uint16_t Lookup(const std::string& name) {
  for (const LocaleEntry& entry : kLocales) {
    if (name == entry.name) return entry.langId;
  }
  return 0;
}

// Unlike tolower and toupper, these two do not depend on the C locale and change ASCII letters
// only.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The first of the variables that is set and not empty, as the C library
// chooses a category's locale.
std::string FirstSet(std::initializer_list<const char*> variables) {
  // The list order is the precedence. The value is copied on return, because a later setenv may
  // invalidate what getenv gave.
  for (const char* variable : variables) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

std::uint16_t LangIdFromLocaleName(std::string_view locale) {
  // "ll_TT.codeset@modifier": the codeset and modifier do not change the
  // language.
  const std::size_t end = locale.find_first_of(".@");
  // Without a codeset or modifier, end is npos and substr keeps the whole name.
  std::string_view base = locale.substr(0, end);
  // Tested after the cut, so "C.UTF-8" is caught here as "C".
  if (base.empty() || base == "C" || base == "POSIX") return kUsEnglish;
  // Accepting the hyphen as well makes "de-DE" find the de_DE entry.
  const std::size_t separator = base.find_first_of("_-");
  std::string language;
  for (char c : base.substr(0, separator)) language += Lower(c);
  // "it_XX" finds no pair and goes on to "it", 0x0410. "_" leaves both parts empty, matches
  // nothing and ends at US English.
  if (separator != std::string_view::npos) {
    std::string territory;
    for (char c : base.substr(separator + 1)) territory += Upper(c);
    if (const std::uint16_t id = Lookup(language + "_" + territory)) return id;
  }
  if (const std::uint16_t id = Lookup(language)) return id;
  return kUsEnglish;
}

// SetCurrent in machine_image.cpp also picks the ANSI code page from this value, so a change here
// affects text conversion too.
std::uint16_t GetSystemDefaultLangID() {
  return LangIdFromLocaleName(FirstSet({"LC_ALL", "LC_CTYPE", "LANG"}));
}

std::uint16_t GetUserDefaultLangID() {
  return LangIdFromLocaleName(FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"}));
}

}  // namespace platform
