// Where a word key's entry lives: its hive and its key path below the hive.
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
#include "proofreg/proofing_keys.h"
#include "proofreg/word_key_entry.h"

namespace {

constexpr const char* kMachineHive = "HKEY_LOCAL_MACHINE";
// The hive name and its backslash.
constexpr std::size_t kMachinePrefixLength = 19;  // "HKEY_LOCAL_MACHINE\"
constexpr std::size_t kUserPrefixLength = 18;     // "HKEY_CURRENT_USER\"

// A path relative to the proofing-tools root (tool\LCID\variant) gets the
// root inserted after the hive name. A path without any backslash names no
// key below the hive and is left alone.
void InsertRoot(std::string& path, std::string_view root) {
  if (path.find("SOFTWARE") != std::string::npos) return;
  const std::size_t backslash = path.find('\\');
  if (backslash == std::string::npos) return;
  // Hive name and backslash, the root, then the path's own backslash and rest.
  path.insert(backslash, root);
  path.insert(backslash, 1, '\\');
}

}  // namespace

platform::HKEY WordKeyRoot(const std::string& keyPath) {
  return platform::AnsiToUpper(keyPath).find(kMachineHive) != std::string::npos ? platform::HKEY_LOCAL_MACHINE
                                                                                 : platform::HKEY_CURRENT_USER;
}

std::string WordKeySubKey(const std::string& keyPath) {
  platform::HKEY root = nullptr;
  return WordKeySubKey(keyPath, root);
}

std::string WordKeySubKey(const std::string& keyPath, platform::HKEY& root) {
  std::string subKey;
  WordKeySubKeyInto(keyPath, subKey, root);
  return subKey;
}

void WordKeySubKeyInto(std::string_view keyPath, std::string& subKey, platform::HKEY& root) {
  platform::AnsiToUpperInto(keyPath, subKey);
  // The hive's name comes first in every kit's path, so it is looked for
  // there before anywhere else.
  const bool machine = subKey.starts_with(kMachineHive) || subKey.find(kMachineHive) != std::string::npos;
  // Any other hive name means the current user's.
  root = machine ? platform::HKEY_LOCAL_MACHINE : platform::HKEY_CURRENT_USER;
  InsertRoot(subKey, machine ? kMachineProofingRoot : kUserProofingRoot);
  const std::size_t prefix = machine ? kMachinePrefixLength : kUserPrefixLength;
  subKey.erase(0, prefix < subKey.size() ? prefix : subKey.size());
}

bool IsWordKeyRegistered(const std::string& keyPath) {
  const std::string subKey = WordKeySubKey(keyPath);
  // An empty path would open the hive itself, which always exists.
  if (subKey.empty()) return false;
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExA(WordKeyRoot(keyPath), subKey.c_str(), 0, platform::KEY_READ, &key) !=
      platform::ERROR_SUCCESS) {
    return false;
  }
  platform::RegCloseKey(key);
  return true;
}
