/*
 * Matches registry key names against catalogue names by upper-cased prefix, in one pass from the
 * front.
 */
#include "langdefault/catalog/key_prefix.h"

#include "platform/text/ansi.h"

bool KeyNameStartsWith(std::string_view keyName, std::string_view candidate) {
  // Keeps keyName[i] in range below. An empty candidate passes and matches any key name.
  if (keyName.size() < candidate.size()) return false;
  for (std::size_t i = 0; i < candidate.size(); ++i) {
    if (platform::AnsiToUpper(keyName[i]) != platform::AnsiToUpper(candidate[i])) return false;
  }
  return true;
}
