// The system's default language identifier, derived from the host locale as
// Wine does it (LC_ALL, then LC_CTYPE, then LANG).
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// LANGID of a POSIX locale name "ll_TT.codeset@modifier": it_IT -> 0x0410,
// pt_BR -> 0x0416, pt_PT -> 0x0816, es_ES -> 0x0c0a. An unknown territory
// gives the language's main LANGID; empty, "C", "POSIX" and unknown languages
// give 0x0409 (US English).
std::uint16_t LangIdFromLocaleName(std::string_view locale);

// From the environment of the process.
std::uint16_t GetSystemDefaultLangID();
std::uint16_t GetUserDefaultLangID();  // LC_ALL, LC_MESSAGES, LANG

}  // namespace platform
