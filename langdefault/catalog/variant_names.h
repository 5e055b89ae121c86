// The variants of a proofing tool. A registration key below the LCID key
// names the variant; a display name carries it as a suffix after the
// language name, and the Excel and Outlook "Speller" values carry it after
// the LCID and a backslash (1033\Normal, 3082\Legal).
#pragma once

#include <string_view>

inline constexpr int kVariantNormal = 0;
inline constexpr int kVariantConcise = 1;
inline constexpr int kVariantComplete = 2;
inline constexpr int kVariantMedical = 3;
inline constexpr int kVariantLegal = 4;
inline constexpr int kVariantCount = 5;

// "Normal", "Concise", "Complete", "Medical", "Legal"; nullptr outside 0 to 4.
const char* GetVariantKeyName(int variant);

// What a display name carries after the language name: " Concise" and so
// on for variants 1 to 4, nothing for Normal and for any other number.
std::string_view GetVariantDisplaySuffix(int variant);

// What a "Speller" value carries after the LCID: "\Normal" and so on;
// "\Normal" for any number outside 0 to 4.
std::string_view GetVariantSettingSuffix(int variant);

// The variant index of a key name, or -1, matched by KeyNameStartsWith in
// index order ("Legalese" gives Legal, "Med" gives -1).
int GetVariantIndex(std::string_view keyName);

// The variant named in a "Speller" value: the first of "Normal", "Concise",
// "Complete", "Medical", "Legal", in that order, found anywhere in the text
// with its letter case; Normal when none is. So 1031\Legal gives Legal,
// 1031\legal and 1031 give Normal.
int GetVariantFromSetting(std::string_view setting);
