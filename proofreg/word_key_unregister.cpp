// Removing a word key's entry.
#include <string>

#include <vector>

#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
#include "proofreg/grammar_settings.h"
#include "proofreg/named_value.h"
#include "proofreg/own_key_removal.h"
#include "proofreg/proofing_keys.h"
#include "proofreg/word_key_entry.h"
#include "proofreg/zezivi_engines.h"

namespace {

// A tool's key holds its Engine and Dictionary; a Morphologic or language
// key one named value of each of several entries.
KeyRemoval RemoveEntryKey(platform::HKEY root, const std::string& subKey, const std::string& engine) {
  if (IsNamedValueKey(subKey)) {
    // The registration wrote Zezivi's newer name where no copy of the
    // engine was found.
    std::vector<std::string> names = {NamedValueName(engine)};
    if (const std::string renamed = ZeziviRenamedEngine(platform::AnsiToUpper(engine)); !renamed.empty()) {
      names.push_back(renamed);
    }
    return RemoveOwnValue(root, subKey, names);
  }
  return RemoveOwnKey(root, subKey, {kEngineValue, kDictionaryValue});
}

// The US and UK English keys hold Zezivi's own tools; they are never removed.
bool IsKeptLanguageKey(const std::string& subKey) {
  return subKey.find("1033") != std::string::npos || subKey.find("2057") != std::string::npos;
}

}  // namespace

// A key goes only when nothing is left in it but what the registration
// wrote: the Clients list below it (whatever values it holds), its own
// values, and for the LCID key nothing at all. So a LCID key stays while
// another variant is registered under it, and a key a kit happened to name
// keeps the values and subkeys others put there. False when the registry
// refused a deletion (a Wine server running, a hive that cannot be written).
bool UnregisterWordKey(const std::string& keyPath, const std::string& engine, const std::string& dictionary) {
  const platform::HKEY root = WordKeyRoot(keyPath);
  const std::string subKey = WordKeySubKey(keyPath);
  bool refused = false;
  if (!subKey.empty()) {
    const std::size_t lastBackslash = subKey.rfind('\\');
    const std::string parent = lastBackslash == std::string::npos ? std::string() : subKey.substr(0, lastBackslash);
    refused = RemoveOwnKey(root, subKey + "\\Clients", {}, true) == KeyRemoval::kFailed;
    refused = RemoveEntryKey(root, subKey, engine) == KeyRemoval::kFailed || refused;
    if (!IsKeptLanguageKey(subKey)) refused = RemoveOwnKey(root, parent, {}) == KeyRemoval::kFailed || refused;
  }
  RemoveGrammarSettings(dictionary, root);
  return !refused;
}
