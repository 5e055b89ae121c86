// Removing a word key's entry.
#include <string>

#include "platform/registry/registry.h"
#include "proofreg/grammar_settings.h"
#include "proofreg/word_key_entry.h"

namespace {

void DeleteKey(platform::HKEY root, const std::string& subKey) {
  // Deleting the hive itself is never meant.
  if (subKey.empty()) return;
  platform::RegDeleteKeyA(root, subKey.c_str());
}

// The US and UK English keys hold Zezivi's own tools; they are never removed.
bool IsKeptLanguageKey(const std::string& subKey) {
  return subKey.find("1033") != std::string::npos || subKey.find("2057") != std::string::npos;
}

}  // namespace

void UnregisterWordKey(const std::string& keyPath, const std::string& dictionary) {
  const platform::HKEY root = WordKeyRoot(keyPath);
  const std::string subKey = WordKeySubKey(keyPath);
  if (!subKey.empty()) {
    const std::size_t lastBackslash = subKey.rfind('\\');
    const std::string parent = lastBackslash == std::string::npos ? std::string() : subKey.substr(0, lastBackslash);
    // The registry refuses keys that still have subkeys, so each deletion
    // takes only what nothing else hangs below: a LCID key stays while
    // another variant is registered under it.
    DeleteKey(root, subKey + "\\Clients");
    DeleteKey(root, subKey);
    if (!IsKeptLanguageKey(subKey)) DeleteKey(root, parent);
  }
  RemoveGrammarSettings(dictionary, root);
}
