// The text of an Excel or Outlook "Speller" value: the decimal LCID, a
// backslash and the variant key name, as in 1033\Normal or 3082\Legal.
#pragma once

#include <string>
#include <string_view>

// The LCID of a "Speller" text: the digits at the start of the part before
// the last backslash, read as far as they go. 0 without a backslash, without
// leading digits, or for a number beyond the LCID range.
int GetLcidFromSetting(std::string_view setting);

// The text stored for (lcid, variant); a variant outside 1 to 4 is stored as
// Normal.
std::string FormatSpellerSetting(int lcid, int variant);
