// The catalogue's rule for reading registry key names: a key name stands for
// a candidate name when its first characters, as many as the candidate has,
// are the candidate, both upper-cased. So "Spellings" and "NORMAL" match while
// "Spell" does not.
#pragma once

#include <string_view>

bool KeyNameStartsWith(std::string_view keyName, std::string_view candidate);
