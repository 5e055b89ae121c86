// The tool kinds of the proofing-tools registration tree. Below the root
// there is one key per kind, named after it; the inventory numbers the kinds
// by tool index.
#pragma once

#include <string_view>

inline constexpr int kToolSpelling = 0;
inline constexpr int kToolHyphenate = 1;
inline constexpr int kToolGrammar = 2;
inline constexpr int kToolThesaurus = 3;
inline constexpr int kToolCount = 4;

// "Spelling", "Hyphenate", "Grammar", "Thesaurus"; nullptr outside 0 to 3.
const char* GetToolKeyName(int tool);

// Which key names a program recognises. lexinstall also takes "Hyphenation"
// for the hyphenator, a spelling other vendors' setups wrote; dictpick only
// knows the four names (it reads nothing but the Spelling key anyway).
enum class ToolNameSet { kSetup, kSelector };

// The tool index of a key name, or -1. Names are matched by KeyNameStartsWith
// in the order Spelling, Hyphenate, (Hyphenation), Grammar, Thesaurus; the
// first match wins.
int GetToolIndex(std::string_view keyName, ToolNameSet names = ToolNameSet::kSetup);
