// The ANSI code page: which Windows code page the programs' single-byte and
// double-byte text is in. Windows (and Wine) take it from the system's
// locale; the programs choose it once, when a machine image is made current
// (from the locale that gives GetSystemDefaultLangID). Until then, and for a
// language without a code page of its own, it is Windows-1252.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t kDefaultAnsiCodePage = 1252;

// The code page Windows gives a system of language `langId` as its ANSI code
// page: 1250 Central European, 1251 Cyrillic, 1253 Greek, 1254 Turkish, 1255
// Hebrew, 1256 Arabic, 1257 Baltic, 874 Thai, 932 Japanese, 936 Simplified
// Chinese, 949 Korean, 950 Traditional Chinese; 1252 for every other.
std::uint32_t AnsiCodePageForLangId(std::uint16_t langId);

// Makes `codePage` the code page of every conversion of ansi.h. False, with
// the code page left as it was, when the host's converter lacks it.
// The tables of a code page are read on its first use and kept.
bool SetAnsiCodePage(std::uint32_t codePage);

// The active ANSI code page, as GetACP reports it.
std::uint32_t GetACP();

// Whether `byte` starts a two-byte character in the active code page (never
// in a single-byte one).
bool IsDBCSLeadByte(char byte);

}  // namespace platform
