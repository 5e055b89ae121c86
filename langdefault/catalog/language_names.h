// Readable names of proofing languages. 62 LCIDs have a name, held as string
// resources 135 to 196 of both programs and of every resource-language
// module, so the text is whatever the current resource source says (in
// lexinstall, a loaded module translates them). Other LCIDs are shown as
// their decimal digits.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct LanguageNameEntry {
  int lcid;
  std::uint32_t stringId;
};

// The 62 named LCIDs with their string ids, in string id order.
std::span<const LanguageNameEntry> LanguageNameTable();

// The string id naming `lcid`, or 0 when the LCID has no name.
std::uint32_t GetLanguageNameStringId(int lcid);

// The display name of a tool: the language's name followed by the variant's
// display suffix (English (United States); English (United States) Legal;
// 1061 Concise). A named LCID whose string the resource source lacks is
// shown as its digits too, so no two languages ever share an empty name.
void GetLanguageName(int lcid, int variant, std::string& name);
