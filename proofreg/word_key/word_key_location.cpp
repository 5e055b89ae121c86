// Where a word key's entry lives: its hive and key path, and the folder its
// file names are placed in.
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
#include "proofreg/proofing_keys.h"
#include "setup/engine/install_locations.h"
#include "setup/kit/setup_word_key.h"

namespace {

constexpr const char* kMachineHive = "HKEY_LOCAL_MACHINE";
// The hive name and its backslash.
constexpr std::size_t kMachinePrefixLength = 19;  // "HKEY_LOCAL_MACHINE\"
constexpr std::size_t kUserPrefixLength = 18;     // "HKEY_CURRENT_USER\"

// A path relative to the proofing-tools root (tool\LCID\variant) gets the
// root inserted after the hive name. A path without any backslash names no
// key below the hive and is left alone.
void InsertRoot(std::string& path, const char* root) {
  if (path.find("SOFTWARE") != std::string::npos) return;
  const std::size_t backslash = path.find('\\');
  if (backslash == std::string::npos) return;
  path = path.substr(0, backslash + 1) + root + path.substr(backslash);
}

}  // namespace

const std::string& CSetupWordKey::GetKey() const { return m_strKey; }

platform::HKEY CSetupWordKey::GetRootKey() {
  m_strKey = platform::AnsiToUpper(m_strKey);
  if (m_strKey.find(kMachineHive) != std::string::npos) {
    InsertRoot(m_strKey, kMachineProofingRoot);
    return platform::HKEY_LOCAL_MACHINE;
  }
  // Any other hive name means the current user's.
  InsertRoot(m_strKey, kUserProofingRoot);
  return platform::HKEY_CURRENT_USER;
}

void CSetupWordKey::GetSubKey(std::string& subKey) {
  const std::size_t prefix =
      GetRootKey() == platform::HKEY_LOCAL_MACHINE ? kMachinePrefixLength : kUserPrefixLength;
  subKey = prefix < m_strKey.size() ? m_strKey.substr(prefix) : std::string();
}

void CSetupWordKey::GetProofFolder(std::string& folder) { GetToolDir(folder); }

bool CSetupWordKey::IsRegistered() {
  const platform::HKEY root = GetRootKey();
  std::string subKey;
  GetSubKey(subKey);
  // An empty path would open the hive itself, which always exists.
  if (subKey.empty()) return false;
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExA(root, subKey.c_str(), 0, platform::KEY_READ, &key) != platform::ERROR_SUCCESS) {
    return false;
  }
  platform::RegCloseKey(key);
  return true;
}
