#include "setup/app/setup_app_core.h"

#include <cstdint>

#include "platform/files/host_path_map.h"
#include "platform/files/windows_path.h"
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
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

CSetupAppCore::CSetupAppCore() : m_pPreviousApp(CurrentSetupAppSlot()) { SetCurrentSetupApp(this); }

CSetupAppCore::~CSetupAppCore() {
  if (CurrentSetupAppSlot() == this) SetCurrentSetupApp(m_pPreviousApp);
}

void CSetupAppCore::LoadLanguageModule(std::uint32_t lcid) { m_resources.LoadLanguageModule(lcid); }

bool CSetupAppCore::LoadResourceModule(const std::string& path) {
  return m_resources.LoadResourceModule(path);
}

void CSetupAppCore::FreeResourceModule() { m_resources.FreeResourceModule(); }

bool CSetupAppCore::IsDedadeAppRunning() { return ScanRunningApps() != 0; }

bool CSetupAppCore::GetRunningApps(int& count, std::string& first, std::string& second) {
  count = RunningAppColumns(ScanRunningApps(), first, second);
  return count != 0;
}

bool CSetupAppCore::IsDedade97Installed() {
  return KeyOpens(platform::HKEY_LOCAL_MACHINE, kZeziviKey) ||
         KeyOpens(platform::HKEY_CURRENT_USER, kZeziviKey);
}

void CSetupAppCore::ReleaseResources() { m_resources.ReleaseResources(); }

bool CSetupAppCore::HasForeignPackage() { return m_bForeign; }

std::uint16_t CSetupAppCore::CountToolPackages() {
  std::uint16_t count = 0;
  const std::pair<const std::string*, bool*> tools[] = {
      {&m_strSpelling, &m_bSpelling},
      {&m_strThesaurus, &m_bThesaurus},
      {&m_strHyphenation, &m_bHyphenation},
      {&m_strGrammar, &m_bGrammar},
  };
  for (const auto& [name, flag] : tools) {
    if (!HasPackage(*name)) continue;
    *flag = true;
    ++count;
  }
  return count;
}

void CSetupAppCore::ParseCommandLine(const std::string& text) {
  ParseCommandLineText(text, m_strSourceDir, m_strModuleDir, m_strOptions);
}

CSetupDlg* CSetupAppCore::SetCurrentDialog(CSetupDlg* dialog) {
  CSetupDlg* previous = m_pCurrentDlg;
  m_pCurrentDlg = dialog;
  return previous;
}

bool CSetupAppCore::LoadResString(std::string& text, std::uint32_t id) const {
  return m_resources.LoadResString(text, id);
}

std::uint32_t CSetupAppCore::ConfirmExitTextId() const {
  return ::ConfirmExitTextId(m_bDefaultLanguageStep, m_bRemoving);
}

void CSetupAppCore::BeginStartUp(const std::string& commandLine) {
  m_bDefaultLanguageStep = false;
  m_bRemoving = false;
  m_bOverwrite = true;
  m_strToolDirCache.clear();
  ParseCommandLine(CommandLineAfterMarker(commandLine));
  PutInWindowsForm(m_strSourceDir);
  m_strSpelling = "Spelling";
  m_strThesaurus = "Thesaurus";
  m_strHyphenation = "Hyphenation";
  m_strGrammar = "Grammar";
  m_strManualPackage = "OtherEnglish";
  m_strNetworkPackage = "Network";
}

std::string CSetupAppCore::KitPath() const { return GetSourceDir() + kKitFileName; }

bool CSetupAppCore::LoadKit() {
  platform::HostPath mapped;
  if (platform::MapWindowsPath(KitPath(), mapped) != platform::ERROR_SUCCESS || !mapped.exists) {
    return false;
  }
  return m_kit.Load(mapped.host);
}

bool CSetupAppCore::HasPackage(const std::string& name) const {
  return m_kit.GetPackageSize(name, true) != 0;
}

void CSetupAppCore::ApplyKit(bool unattended) {
  m_bProofFilesMissing = false;
  m_bForeign = HasPackage("Foreign");
  if (m_bForeign && !unattended) {
    const HasPackageTest hasPackage = [this](const std::string& name) { return HasPackage(name); };
    m_nKitLanguage = KitLanguageOf(hasPackage);
    for (std::uint32_t lcid : ResourceLanguageRequests(hasPackage, m_strOptions)) LoadLanguageModule(lcid);
  }
  m_bSharedCopy = !HasPackage(m_strNetworkPackage);
  m_bAdminMode = WantsAdminMode(m_strOptions, unattended) && !m_bSharedCopy;
  std::string wordDir;
  GetWordDir(wordDir);
  m_strAdminDir = wordDir + "PROOF";
  m_bSpelling = m_bThesaurus = m_bHyphenation = m_bGrammar = false;
  m_bPollDialog = false;
}

std::uint16_t CSetupAppCore::ChooseFirstDialog() {
  return FirstWizardDialog(m_bAdminMode, IsChoiceKit(m_bForeign, m_nKitLanguage),
                           NamesLanguage(m_strOptions), IsDedadeAppRunning());
}

UnattendedResult CSetupAppCore::RunUnattended(bool install) {
  if (!LoadKit()) return kUnattendedKitUnreadable;
  ApplyKit(true);
  if (!IsDedade97Installed()) return kUnattendedZeziviMissing;
  if (IsDedadeAppRunning() && !m_bForeign) return kUnattendedAppsRunning;
  if (m_bAdminMode) return kUnattendedAdminMode;
  const UnattendedResult result = install ? Install() : Remove();
  ReleaseResources();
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
  const bool copied = m_kit.InstallDisk(1, status);
  m_strLastFile = status.GetCurrentFile();
  if (!copied) {
    if (status.m_nState == stateNeedDisk) return kUnattendedSourceMissing;
    if (status.m_nState == stateDiskFull) return kUnattendedDiskFull;
    return kUnattendedNoAccess;
  }
  return status.m_nState == stateRegisterFailed ? kUnattendedNotRegistered : kUnattendedDone;
}

UnattendedResult CSetupAppCore::Remove() {
  return m_kit.RemoveAll() ? kUnattendedDone : kUnattendedRemovalIncomplete;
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
      return "a file of disk 1 cannot be opened in " + Utf8(GetSourceDir()) +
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
  }
  return "unexpected result " + std::to_string(static_cast<int>(result));
}
