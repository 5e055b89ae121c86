// A package's walks over its entries (each on a copy) and word keys (in place).
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"
#include "platform/text/ansi.h"
#include "proofreg/registration_failure.h"
#include "proofreg/word_key_entry.h"
#include "proofreg/zezivi_engines.h"
#include "setup/kit/kit_entry_services.h"
#include "setup/kit/package_in_run.h"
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
  // A kit's keys mostly name one engine: a name just found not to be
  // Zezivi's is not looked at again.
  const std::string* lastEngine = nullptr;
  std::string upperEngine;
  for (const CSetupWordKey& key : keys) {
    if (lastEngine != nullptr && key.GetEngine() == *lastEngine) continue;
    platform::AnsiToUpperInto(key.GetEngine(), upperEngine);
    if (ZeziviEngineFileFor(upperEngine) != nullptr) return false;
    lastEngine = &key.GetEngine();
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

namespace package_work {

bool InstallDisk(const PackageInRun& work, std::uint16_t disk, CSetupStatus& status) {
  const CSetupWordKeyList& wordKeys = work.package.GetWordKeys();
  const std::vector<std::uint16_t>& fileIndexes = work.package.GetFileIndexes();
  if (fileIndexes.empty()) {
    RegisterAllWordKeys(wordKeys, ProofFolderOf(work.services), &status);
    if (!CommitRegistration()) status.m_nState = stateRegisterFailed;
    return true;
  }
  // Every installed file is followed by the registration of all the
  // package's word keys. When nothing the registration reads has changed
  // since the last one, which succeeded (no registry change, the same
  // proofing folder, no engine looked for on disk), it would write the same
  // values with the same result again and is left out: 1,000 word keys are
  // not rewritten after each of a package's files.
  const bool repeatable = RegistrationFollowsRegistryOnly(wordKeys);
  std::string registeredFolder;
  std::optional<std::uint64_t> registeredAt;  // empty until one succeeded
  const bool installed = ForEachEntry(fileIndexes, work.files, work.services, [&](const CSetupFile& entry) {
    if (entry.GetDisk() != disk) return true;
    if (!entry.Install(disk, status)) return false;
    if (wordKeys.empty()) return true;
    std::string folder = ProofFolderOf(work.services);
    if (repeatable && registeredAt == platform::RegistryChangeCount() && folder == registeredFolder) return true;
    const bool registered = RegisterAllWordKeys(wordKeys, folder, &status);
    registeredAt.reset();
    if (registered) registeredAt = platform::RegistryChangeCount();
    registeredFolder = std::move(folder);
    return true;
  });
  if (!CommitRegistration() && installed) status.m_nState = stateRegisterFailed;
  return installed;
}

std::uint32_t GetSize(const PackageInRun& work, bool full) {
  const std::vector<std::uint16_t>& fileIndexes = work.package.GetFileIndexes();
  if (fileIndexes.empty()) return full ? 1 : 0;
  std::uint32_t total = 0;
  ForEachEntry(fileIndexes, work.files, work.services, [&](const CSetupFile& entry) {
    total += entry.SpaceNeeded(full);
    return true;
  });
  return total;
}

bool HasFilePresent(const PackageInRun& work) {
  return !ForEachEntry(work.package.GetFileIndexes(), work.files, work.services,
                       [](const CSetupFile& entry) { return !entry.IsPresent(); });
}

bool Remove(const PackageInRun& work) {
  const CSetupWordKeyList& wordKeys = work.package.GetWordKeys();
  bool result = true;
  // What a key's Unregister does, on the key in place.
  for (const CSetupWordKey& key : wordKeys) {
    if (!UnregisterWordKey(key.GetKey(), key.GetEngine(), key.GetDictionary())) result = false;
  }
  ForEachEntry(work.package.GetFileIndexes(), work.files, work.services, [&](const CSetupFile& entry) {
    result = entry.Remove() && result;
    std::string source;
    entry.GetSourcePath(source);
    // Removing an English replacement file put back the file it replaced;
    // that file's registration is renewed.
    const std::string upperSource = platform::AnsiToUpper(source);
    if ((NamesHyphenationReplacement(upperSource) || NamesSpellingReplacement(upperSource)) &&
        entry.IsPresent()) {
      RegisterAllWordKeys(wordKeys, ProofFolderOf(work.services), nullptr);
    }
    return true;
  });
  return CommitRegistration() && result;
}

bool IsInstalled(const PackageInRun& work) {
  bool registered = false;
  for (const CSetupWordKey& key : work.package.GetWordKeys()) {
    registered = IsWordKeyRegistered(key.GetKey()) || registered;  // its IsRegistered, in place
  }
  return registered || HasFilePresent(work);
}

bool GetSpellingLanguages(const CSetupPackage& package, std::uint32_t& first, std::uint32_t& second) {
  bool found = false;
  std::string upper;
  for (const CSetupWordKey& key : package.GetWordKeys()) {
    platform::AnsiToUpperInto(key.GetKey(), upper);
    if (upper.find("NORMAL") == std::string::npos && upper.find("COMPLETE") == std::string::npos) {
      continue;
    }
    (found ? second : first) = ParentKeyNumber(key.GetKey());
    found = true;
  }
  return found;
}

}  // namespace package_work

bool CSetupPackage::InstallDisk(std::uint16_t disk, CSetupStatus& status) {
  return package_work::InstallDisk({*this, m_pFiles, m_pServices}, disk, status);
}

std::uint32_t CSetupPackage::GetSize(bool full) { return package_work::GetSize({*this, m_pFiles, m_pServices}, full); }

bool CSetupPackage::HasFilePresent() { return package_work::HasFilePresent({*this, m_pFiles, m_pServices}); }

bool CSetupPackage::Remove() { return package_work::Remove({*this, m_pFiles, m_pServices}); }

bool CSetupPackage::IsInstalled() { return package_work::IsInstalled({*this, m_pFiles, m_pServices}); }

bool CSetupPackage::GetSpellingLanguages(std::uint32_t& first, std::uint32_t& second) {
  return package_work::GetSpellingLanguages(*this, first, second);
}
