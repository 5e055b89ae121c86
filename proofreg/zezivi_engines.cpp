/*
 * Maps engine file names to the file to search for and, for one engine, to a newer name. Both
 * look-ups compare exactly, so callers must upper-case first.
 */
#include "proofreg/zezivi_engines.h"

#include <string_view>

namespace {

struct ZeziviEngine {
  std::string_view engine;  // sized at compile time: no length counted per look-up
  const char* searched;
};

constexpr ZeziviEngine kZeziviEngines[] = {
    {"MSSP232.DLL", "MSSP232.DLL"}, {"MSTH32.DLL", "MSTH32.DLL"},
    {"HYPH32.DLL", "MSHY32.DLL"},   {"MSHY32.DLL", "MSHY32.DLL"},
    {"GRAM32.DLL", "MSGREN32.DLL"}, {"MSGREN32.DLL", "MSGREN32.DLL"},
};

}  // namespace

// Empty means no new name, even for GRAM32.DLL, which is searched for as MSGREN32.DLL.
std::string ZeziviRenamedEngine(const std::string& upperEngine) {
  return upperEngine == "HYPH32.DLL" ? "mshy32.dll" : std::string();
}

const char* ZeziviEngineFileFor(const std::string& upperEngine) {
  for (const ZeziviEngine& entry : kZeziviEngines) {
    if (upperEngine == entry.engine) return entry.searched;
  }
  return nullptr;
}
