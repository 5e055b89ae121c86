// Writing a word key's entry: a tool's Engine and Dictionary values, or one
// named value below a Morphologic or language key.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
#include "proofreg/named_value.h"
#include "proofreg/proof_tool_inventory.h"
#include "proofreg/proofing_keys.h"
#include "proofreg/registration_failure.h"
#include "proofreg/word_key_entry.h"
#include "proofreg/zezivi_engines.h"

namespace {

bool SetValue(platform::HKEY key, const char* name, std::uint32_t type, const std::vector<std::uint8_t>& data) {
  return platform::RegSetValueExA(key, name, 0, type, data.data(), static_cast<std::uint32_t>(data.size())) ==
         platform::ERROR_SUCCESS;
}

// The text with its terminating zero, which is counted in the size.
bool SetString(platform::HKEY key, const char* name, const std::string& text) {
  return platform::RegSetValueExA(key, name, 0, platform::REG_SZ, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                                  static_cast<std::uint32_t>(text.size() + 1)) == platform::ERROR_SUCCESS;
}

bool CreateEntryKey(platform::HKEY root, const std::string& subKey, platform::HKEY& key) {
  std::uint32_t disposition = 0;
  return platform::RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, platform::REG_OPTION_NON_VOLATILE,
                                   platform::KEY_WRITE, nullptr, &key, &disposition) == platform::ERROR_SUCCESS;
}

// Both write what they can and tell whether everything was written.
bool WriteToolValues(platform::HKEY root, const std::string& subKey, const std::string& enginePath,
                     const std::string& dictionaryPath) {
  platform::HKEY key = nullptr;
  if (!CreateEntryKey(root, subKey, key)) return false;
  // A Dictionary without its Engine would name a tool nothing can load.
  const bool written =
      SetString(key, kEngineValue, enginePath) && SetString(key, kDictionaryValue, dictionaryPath);
  platform::RegCloseKey(key);
  return written;
}

bool WriteNamedValue(platform::HKEY root, const std::string& subKey, const NamedValue& value) {
  platform::HKEY key = nullptr;
  if (!CreateEntryKey(root, subKey, key)) return false;
  const bool written = SetValue(key, value.name.c_str(), value.type, value.data);
  platform::RegCloseKey(key);
  return written;
}

}  // namespace

bool RegisterWordKey(const std::string& keyPath, const std::string& engineFile, const std::string& dictionary,
                     const std::string& folder) {
  // The key's texts in buffers kept for the next key (a kit may register
  // thousands).
  thread_local std::string subKey;
  thread_local std::string upperEngine;
  thread_local std::string dictionaryPath;
  thread_local std::string enginePath;
  platform::HKEY root = nullptr;
  WordKeySubKeyInto(keyPath, subKey, root);
  dictionaryPath.assign(folder).append(dictionary);

  bool result = true;
  const std::string* engineName = &engineFile;
  std::string renamed;
  enginePath.clear();
  platform::AnsiToUpperInto(engineFile, upperEngine);
  const char* zeziviFile = ZeziviEngineFileFor(upperEngine);
  if (zeziviFile == nullptr) {
    enginePath.assign(folder).append(engineFile);
  } else if (!FindInstalledEngine(enginePath, zeziviFile)) {
    result = false;
    renamed = ZeziviRenamedEngine(upperEngine);
    if (!renamed.empty()) engineName = &renamed;
    enginePath.assign(folder).append(*engineName);
  }

  // Without a key path below the hive the entry addresses the hive itself;
  // nothing is written there.
  if (subKey.empty()) return result;
  bool written = false;
  if (IsNamedValueKey(subKey)) {
    written = WriteNamedValue(root, subKey, MakeNamedValue(*engineName, dictionary, folder));
  } else {
    written = WriteToolValues(root, subKey, enginePath, dictionaryPath);
  }
  // A registration the registry refused is a failed one too: the files
  // would be in place with no tool to find them.
  if (!written) {
    NoteRegistrationFailure(subKey);
    return false;
  }
  return result;
}
