// Removing a word key's entry.
#include <string>

#include <vector>

#include "platform/registry/registry.h"
#include "proofreg/grammar_settings.h"
#include "proofreg/named_value.h"
#include "proofreg/proofing_keys.h"
#include "proofreg/word_key/own_key_removal.h"
#include "setup/kit/setup_word_key.h"

namespace {

// A tool's key holds its Engine and Dictionary; a Morphologic or language
// key one named value of each of several entries.
KeyRemoval RemoveEntryKey(platform::HKEY root, const std::string& subKey, const std::string& engine) {
  if (IsNamedValueKey(subKey)) return RemoveOwnValue(root, subKey, NamedValueName(engine));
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
bool CSetupWordKey::Unregister() {
  const platform::HKEY root = GetRootKey();
  std::string subKey;
  GetSubKey(subKey);
  bool refused = false;
  if (!subKey.empty()) {
    const std::size_t lastBackslash = subKey.rfind('\\');
    const std::string parent = lastBackslash == std::string::npos ? std::string() : subKey.substr(0, lastBackslash);
    refused = RemoveOwnKey(root, subKey + "\\Clients", {}, true) == KeyRemoval::kFailed;
    refused = RemoveEntryKey(root, subKey, m_strEngine) == KeyRemoval::kFailed || refused;
    if (!IsKeptLanguageKey(subKey)) refused = RemoveOwnKey(root, parent, {}) == KeyRemoval::kFailed || refused;
  }
  RemoveGrammarSettings(m_strDictionary, root);
  return !refused;
}
