#include "setup/app/setup_app_core.h"

#include <algorithm>
#include <cstdint>

#include "platform/files/host_path_map.h"
#include "platform/files/windows_path.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"
#include "platform/text/ansi.h"
#include "proofreg/word_key/engine_inventory.h"
#include "setup/app/command_line.h"
#include "setup/app/running_apps.h"
#include "setup/app/start_rules.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/setup_status.h"

namespace {

constexpr const char* kZeziviKey = "Software\\Zivuduvad\\Zezivi\\8.0";
constexpr const char* kKitFileName = "SETUP.KIT";

bool KeyOpens(platform::HKEY root, const char* path) {
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExA(root, path, 0, platform::KEY_READ, &key) != platform::ERROR_SUCCESS) {
    return false;
  }
  platform::RegCloseKey(key);
  return true;
}

// A folder given as a host path ("/media/cdrom", "./disk1") is the Windows
// path under which the machine image shows it; a Windows path stays.
void PutInWindowsForm(std::string& folder) {
  if (folder.empty() || platform::LooksLikeWindowsPath(folder)) return;
  std::string windows;
  std::string error;
  if (platform::WindowsPathFromHost(platform::Utf8FromAnsi(folder), windows, error)) folder = windows;
}

std::string Utf8(const std::string& ansi) { return platform::Utf8FromAnsi(ansi); }

}  // namespace

bool CSetupAppCore::IsDedadeAppRunning() const { return ScanRunningApps() != 0; }

bool CSetupAppCore::GetRunningApps(int& count, std::string& first, std::string& second) const {
  count = RunningAppColumns(ScanRunningApps(), first, second);
  return count != 0;
}

bool CSetupAppCore::IsDedade97Installed() const {
  return KeyOpens(platform::HKEY_LOCAL_MACHINE, kZeziviKey) ||
         KeyOpens(platform::HKEY_CURRENT_USER, kZeziviKey);
}

std::uint16_t CSetupAppCore::CountToolPackages() {
  std::uint16_t count = 0;
  const std::pair<const std::string*, bool*> tools[] = {
      {&m_app.m_strSpelling, &m_app.m_bSpelling},
      {&m_app.m_strThesaurus, &m_app.m_bThesaurus},
      {&m_app.m_strHyphenation, &m_app.m_bHyphenation},
      {&m_app.m_strGrammar, &m_app.m_bGrammar},
  };
  for (const auto& [name, flag] : tools) {
    if (!HasPackage(*name)) continue;
    *flag = true;
    ++count;
  }
  return count;
}

void CSetupAppCore::ParseCommandLine(const std::string& text) {
  ParseCommandLineText(text, m_app.m_strSourceDir, m_app.m_strModuleDir, m_app.m_strOptions);
}

void CSetupAppCore::BeginStartUp(const std::string& commandLine) {
  // Before the first folder is resolved: the engine finds registered tools
  // (the shared proofing folder, files still named at removal) through it.
  InstallProofToolInventory();
  m_app.m_bDefaultLanguageStep = false;
  m_app.m_bRemoving = false;
  m_app.m_bOverwrite = true;
  m_app.m_strToolDirCache.clear();
  ParseCommandLine(CommandLineAfterMarker(commandLine));
  PutInWindowsForm(m_app.m_strSourceDir);
  m_app.m_strSpelling = "Spelling";
  m_app.m_strThesaurus = "Thesaurus";
  m_app.m_strHyphenation = "Hyphenation";
  m_app.m_strGrammar = "Grammar";
  m_app.m_strManualPackage = "OtherEnglish";
  m_app.m_strNetworkPackage = "Network";
}

std::string CSetupAppCore::KitPath() const { return m_app.GetSourceDir() + kKitFileName; }

bool CSetupAppCore::LoadKit() {
  platform::HostPath mapped;
  if (platform::MapWindowsPath(KitPath(), mapped) != platform::ERROR_SUCCESS || !mapped.exists) {
    return false;
  }
  return m_app.m_kit.Load(mapped.host);
}

bool CSetupAppCore::HasPackage(const std::string& name) const {
  return m_app.m_kit.GetPackageSize(name, true) != 0;
}

void CSetupAppCore::ApplyKit(bool unattended) {
  m_app.m_bProofFilesMissing = false;
  m_app.m_bForeign = HasPackage("Foreign");
  if (m_app.m_bForeign && !unattended) {
    const HasPackageTest hasPackage = [this](const std::string& name) { return HasPackage(name); };
    m_app.m_nKitLanguage = KitLanguageOf(hasPackage);
    for (std::uint32_t lcid : ResourceLanguageRequests(hasPackage, m_app.m_strOptions)) {
      m_resources.LoadLanguageModule(lcid);
    }
  }
  m_app.m_bSharedCopy = !HasPackage(m_app.m_strNetworkPackage);
  m_app.m_bAdminMode = WantsAdminMode(m_app.m_strOptions, unattended) && !m_app.m_bSharedCopy;
  std::string wordDir;
  GetWordDir(wordDir);
  m_app.m_strAdminDir = wordDir + "PROOF";
  m_app.m_bSpelling = m_app.m_bThesaurus = m_app.m_bHyphenation = m_app.m_bGrammar = false;
  m_app.m_bPollDialog = false;
}

std::uint16_t CSetupAppCore::ChooseFirstDialog() const {
  return FirstWizardDialog(m_app.m_bAdminMode, IsChoiceKit(m_app.m_bForeign, m_app.m_nKitLanguage),
                           NamesLanguage(m_app.m_strOptions), IsDedadeAppRunning());
}

UnattendedResult CSetupAppCore::RunUnattended(bool install) {
  if (!LoadKit()) return kUnattendedKitUnreadable;
  ApplyKit(true);
  if (!IsDedade97Installed()) return kUnattendedZeziviMissing;
  if (IsDedadeAppRunning() && !m_app.m_bForeign) return kUnattendedAppsRunning;
  if (m_app.m_bAdminMode) return kUnattendedAdminMode;
  // Each package's registration reaches the hives in one write.
  platform::RegistryTransaction run;
  const UnattendedResult result = install ? Install() : Remove();
  m_resources.ReleaseResources();
  return result;
}

UnattendedResult CSetupAppCore::Install() {
  CSetupStatus status;
  status.Reset(true);
  // Marked running as the worker marks its runs, so that a failed copy is
  // told apart as a full disk or a folder without access. (After a failed
  // registration the record keeps that state, and a later failed copy is
  // told as one without access.)
  status.m_nState = stateRunning;
  const bool copied = m_app.m_kit.InstallDisk(1, status);
  m_strLastFile = status.GetCurrentFile();
  if (!copied) {
    if (status.m_nState == stateNeedDisk) return kUnattendedSourceMissing;
    if (status.m_nState == stateDiskFull) return kUnattendedDiskFull;
    return kUnattendedNoAccess;
  }
  if (status.m_nState == stateRegisterFailed) return kUnattendedNotRegistered;
  return LastDiskWithFiles() > 1 ? kUnattendedOnlyDiskOne : kUnattendedDone;
}

std::uint16_t CSetupAppCore::LastDiskWithFiles() const {
  std::uint16_t last = 0;
  for (const CSetupFile& file : m_app.m_kit.GetFiles()) last = std::max(last, file.GetDisk());
  return last;
}

UnattendedResult CSetupAppCore::Remove() {
  return m_app.m_kit.RemoveAll() ? kUnattendedDone : kUnattendedRemovalIncomplete;
}

std::string CSetupAppCore::DescribeUnattendedResult(UnattendedResult result) const {
  switch (result) {
    case kUnattendedDone:
      return std::string();
    case kUnattendedKitUnreadable:
      return "cannot read the kit " + Utf8(KitPath()) + ": it is missing, unreadable or damaged";
    case kUnattendedZeziviMissing:
      return "Zivuduvad Zezivi 97 is not installed on this machine (no key " + std::string(kZeziviKey) +
             " for the machine or the user)";
    case kUnattendedAppsRunning:
      return "a Zivuduvad Zezivi application is running; close it and run setup again";
    case kUnattendedAdminMode:
      return "an administrative installation (/a) is not made unattended; run setup without /s";
    case kUnattendedSourceMissing:
      return "a file of disk 1 cannot be opened in " + Utf8(m_app.GetSourceDir()) +
             (m_strLastFile.empty() ? std::string() : " (for " + Utf8(m_strLastFile) + ")");
    case kUnattendedDiskFull:
      return "the disk is full: cannot copy " + Utf8(m_strLastFile);
    case kUnattendedNoAccess:
      return "no access to the destination folder: cannot copy " + Utf8(m_strLastFile);
    case kUnattendedNotRegistered:
      return "the files are installed, but a proofing tool could not be registered: Zezivi's own "
             "proofing files are missing";
    case kUnattendedRemovalIncomplete:
      return "removal incomplete: an installed file could not be deleted";
    case kUnattendedOnlyDiskOne:
      return "installed disk 1 only: the kit has files on " + std::to_string(LastDiskWithFiles()) +
             " disks, and an unattended run installs the first; run setup without /s for the others";
  }
  return "unexpected result " + std::to_string(static_cast<int>(result));
}
