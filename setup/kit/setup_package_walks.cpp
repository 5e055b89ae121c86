// A package's walks over its entries and word keys, each on a copy.
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"
#include "platform/text/ansi.h"
#include "proofreg/registration_failure.h"
#include "proofreg/zezivi_engines.h"
#include "setup/kit/kit_entry_services.h"
#include "setup/kit/path_text.h"
#include "setup/kit/setup_status.h"
#include "setup/kit/setup_package.h"

namespace {

// Calls `visit` on a copy of each entry in install order until it answers
// false; true when every entry was visited. An index beyond the files is
// passed over (a loaded kit never has one).
bool ForEachEntry(const std::vector<std::uint16_t>& indexes, const CSetupFileArray* files,
                  const KitEntryServices* services, const std::function<bool(const CSetupFile&)>& visit) {
  if (files == nullptr) return true;
  for (std::uint16_t index : indexes) {
    if (index >= files->size()) continue;
    CSetupFile copy((*files)[index]);
    copy.SetEntryServices(services);
    if (!visit(copy)) return false;
  }
  return true;
}

// The LCID in a key path ...\<LCID>\<variant>: the leading digits of the
// name of the key's parent.
std::uint32_t ParentKeyNumber(const std::string& keyPath) {
  const std::size_t last = keyPath.rfind('\\');
  std::string parent = last == std::string::npos ? std::string() : keyPath.substr(0, last);
  const std::size_t slash = parent.rfind('\\');
  if (slash != std::string::npos) parent = parent.substr(slash + 1);
  std::uint32_t number = 0;
  for (char c : parent) {
    if (c < '0' || c > '9') break;
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return number;
}

// A copy of `key` that serves the package's run.
CSetupWordKey ServingCopy(const CSetupWordKey& key, const KitEntryServices* services) {
  CSetupWordKey copy(key);
  copy.SetEntryServices(services);
  return copy;
}

// The shared proofing folder of the run the package serves.
std::string ProofFolderOf(const KitEntryServices* services) {
  return services != nullptr ? services->ProofFolder() : std::string();
}

// Registers every key in the proofing folder; a failure marks the run (when
// there is one) and the installation goes on. True when every key was
// registered.
bool RegisterAllWordKeys(const CSetupWordKeyList& keys, const std::string& folder, CSetupStatus* status) {
  bool registered = true;
  for (const CSetupWordKey& key : keys) {
    if (key.RegisterIn(folder)) continue;
    registered = false;
    if (status != nullptr) status->m_nState = stateRegisterFailed;
  }
  return registered;
}

// Whether registering `keys` again gives what the last registration gave as
// long as the registry has not changed since: true unless a key names one of
// Zezivi's engines, whose registered copy is looked for among the files on
// disk (a file just installed can make it found).
bool RegistrationFollowsRegistryOnly(const CSetupWordKeyList& keys) {
  for (const CSetupWordKey& key : keys) {
    if (ZeziviEngineFileFor(platform::AnsiToUpper(key.GetEngine())) != nullptr) return false;
  }
  return true;
}

// A run's registry changes reach the hives at the end of each package's
// registration (outside a run each call has written them already).
// A commit the registry refuses is a registration that could not be written,
// and its cause is kept as a refused single call's is.
bool CommitRegistration() {
  if (platform::CommitRegistryChanges() == platform::ERROR_SUCCESS) return true;
  NoteRegistrationFailure("the registry's hives");
  return false;
}

}  // namespace

bool CSetupPackage::InstallDisk(std::uint16_t disk, CSetupStatus& status) {
  if (m_fileIndexes.empty()) {
    RegisterAllWordKeys(m_wordKeys, ProofFolderOf(m_pServices), &status);
    if (!CommitRegistration()) status.m_nState = stateRegisterFailed;
    return true;
  }
  // Every installed file is followed by the registration of all the
  // package's word keys. When nothing the registration reads has changed
  // since the last one, which succeeded (no registry change, the same
  // proofing folder, no engine looked for on disk), it would write the same
  // values with the same result again and is left out: 1,000 word keys are
  // not rewritten after each of a package's files.
  const bool repeatable = RegistrationFollowsRegistryOnly(m_wordKeys);
  std::string registeredFolder;
  std::optional<std::uint64_t> registeredAt;  // empty until one succeeded
  const bool installed = ForEachEntry(m_fileIndexes, m_pFiles, m_pServices, [&](const CSetupFile& entry) {
    if (entry.GetDisk() != disk) return true;
    if (!entry.Install(disk, status)) return false;
    if (m_wordKeys.empty()) return true;
    std::string folder = ProofFolderOf(m_pServices);
    if (repeatable && registeredAt == platform::RegistryChangeCount() && folder == registeredFolder) return true;
    const bool registered = RegisterAllWordKeys(m_wordKeys, folder, &status);
    registeredAt.reset();
    if (registered) registeredAt = platform::RegistryChangeCount();
    registeredFolder = std::move(folder);
    return true;
  });
  if (!CommitRegistration() && installed) status.m_nState = stateRegisterFailed;
  return installed;
}

std::uint32_t CSetupPackage::GetSize(bool full) {
  if (m_fileIndexes.empty()) return full ? 1 : 0;
  std::uint32_t total = 0;
  ForEachEntry(m_fileIndexes, m_pFiles, m_pServices, [&](const CSetupFile& entry) {
    total += entry.SpaceNeeded(full);
    return true;
  });
  return total;
}

bool CSetupPackage::HasFilePresent() {
  return !ForEachEntry(m_fileIndexes, m_pFiles, m_pServices,
                       [](const CSetupFile& entry) { return !entry.IsPresent(); });
}

bool CSetupPackage::Remove() {
  bool result = true;
  for (const CSetupWordKey& key : m_wordKeys) {
    if (!ServingCopy(key, m_pServices).Unregister()) result = false;
  }
  ForEachEntry(m_fileIndexes, m_pFiles, m_pServices, [&](const CSetupFile& entry) {
    result = entry.Remove() && result;
    std::string source;
    entry.GetSourcePath(source);
    // Removing an English replacement file put back the file it replaced;
    // that file's registration is renewed.
    const std::string upperSource = platform::AnsiToUpper(source);
    if ((NamesHyphenationReplacement(upperSource) || NamesSpellingReplacement(upperSource)) &&
        entry.IsPresent()) {
      RegisterAllWordKeys(m_wordKeys, ProofFolderOf(m_pServices), nullptr);
    }
    return true;
  });
  return CommitRegistration() && result;
}

bool CSetupPackage::IsInstalled() {
  bool registered = false;
  for (const CSetupWordKey& key : m_wordKeys) {
    registered = ServingCopy(key, m_pServices).IsRegistered() || registered;
  }
  return registered || HasFilePresent();
}

bool CSetupPackage::GetSpellingLanguages(std::uint32_t& first, std::uint32_t& second) {
  bool found = false;
  for (const CSetupWordKey& key : m_wordKeys) {
    const std::string upper = platform::AnsiToUpper(key.GetKey());
    if (upper.find("NORMAL") == std::string::npos && upper.find("COMPLETE") == std::string::npos) {
      continue;
    }
    (found ? second : first) = ParentKeyNumber(key.GetKey());
    found = true;
  }
  return found;
}
