// Judges arbitrary destination patterns, entry names and word-key paths as a
// hostile kit would give them. The checks must end without fault, and a
// pattern they pass must begin with a folder macro and hold no ".." level.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "setup/engine/kit_confinement.h"

namespace {

// Input: pattern, entry name and key path, separated by newlines.
using fuzz_input::TakeLine;

bool HasClimbingLevel(const std::string& text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\\/", start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const std::string pattern = TakeLine(text);
  const std::string name = TakeLine(text);
  const std::string key = TakeLine(text);
  if (DestinationPatternProblem(pattern, name).empty()) {
    if (DestinationFolderMacro(pattern).empty()) std::abort();
    // Macro spans vanish in expansion and could hide a level; a pattern whose
    // only span is its folder is checked plainly here.
    const std::size_t closing = pattern.find('%', 1);
    if (pattern[0] == '%' && closing != std::string::npos && pattern.find('%', closing + 1) == std::string::npos &&
        HasClimbingLevel(pattern.substr(closing + 1))) {
      std::abort();
    }
  }
  if (SourceNameCheck(name).empty() && (HasClimbingLevel(name) || name.empty())) std::abort();
  WordKeyConfinement(key);
  return 0;
}
