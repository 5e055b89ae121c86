// The name of the Start menu's Accessories group in the system's language.
// Non-ASCII names are the bytes of that language's own ANSI code page, as the
// Windows of that language names the folder.
#pragma once

#include <cstdint>
#include <string>

// The group name for a language identifier; "Accessories" for every
// identifier without a name of its own.
std::string AccessoriesNameFor(std::uint16_t languageId);

// The group name for the image's system default language.
std::string GetAccessoriesName();
