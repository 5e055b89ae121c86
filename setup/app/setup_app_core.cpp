/*
 * Prepares a setup run from its command line and kit, picks the wizard's first dialog, and
 * installs or removes a whole kit without asking. BeginStartUp has to come first, because it sets
 * the source folder and the package names that LoadKit and ApplyKit rely on; RunUnattended then
 * calls those two itself before Install or Remove. Each failure comes back as an UnattendedResult,
 * while its details stay in members that DescribeUnattendedResult later puts into a message.
 */
#include "setup/app/setup_app_core.h"

#include <algorithm>
#include <cstdint>

#include "platform/files/file_status.h"
#include "platform/files/host_path_map.h"
#include "platform/files/windows_path.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_writable.h"
#include "platform/registry/registry_transaction.h"
#include "platform/text/ansi.h"
#include "proofreg/registration_failure.h"
#include "setup/app/command_line.h"
#include "setup/app/running_apps.h"
#include "setup/app/start_rules.h"
#include "setup/engine/copy_failure.h"
#include "setup/engine/disk_folders.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/installed_tools.h"
#include "setup/engine/kit_entry_checks.h"
#include "setup/engine/run_leftovers.h"
#include "setup/kit/path_text.h"
#include "setup/kit/setup_status.h"

namespace {

constexpr const char* kZeziviKey = "Software\\Zivuduvad\\Zezivi\\8.0";
constexpr const char* kKitFileName = "SETUP.KIT";

// Opens the key for reading only and closes it again, so the test leaves no handle behind. Any
// failure to open, not just a missing key, gives false.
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
  // If the host path has no Windows form the folder stays as it was given, and the error text is
  // dropped; LoadKit then decides whether a kit can be found there.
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
  // Either hive is enough, so an installation registered for the current user alone counts too.
  return KeyOpens(platform::HKEY_LOCAL_MACHINE, kZeziviKey) ||
         KeyOpens(platform::HKEY_CURRENT_USER, kZeziviKey);
}

// Flags are only ever set here, never cleared, so the result is right only after ApplyKit has
// reset all four. A kit with spelling and grammar alone returns 2 and leaves the other two flags
// as they were.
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
  // The request starts from the present values, so whatever the parser leaves alone is carried
  // over by the call below.
  StartRequest request{m_app.m_strSourceDir, m_app.m_strModuleDir, m_app.m_strOptions};
  ParseCommandLineText(CommandLineAfterMarker(commandLine), request.sourceDir, request.moduleDir, request.options);
  BeginStartUp(request);
}

// Puts the state of an earlier run back to its defaults before taking over the request. The
// package names set here are what HasPackage is later asked for.
void CSetupAppCore::BeginStartUp(const StartRequest& request) {
  m_app.m_bDefaultLanguageStep = false;
  m_app.m_bRemoving = false;
  m_app.m_bOverwrite = true;
  m_app.m_strToolDirCache.clear();
  m_app.m_strSourceDir = request.sourceDir;
  m_app.m_strModuleDir = request.moduleDir;
  m_app.m_strOptions = request.options;
  PutInWindowsForm(m_app.m_strSourceDir);
  m_app.m_strSpelling = "Spelling";
  m_app.m_strThesaurus = "Thesaurus";
  m_app.m_strHyphenation = "Hyphenation";
  m_app.m_strGrammar = "Grammar";
  m_app.m_strManualPackage = "OtherEnglish";
  m_app.m_strNetworkPackage = "Network";
}

// No separator is added, so GetSourceDir has to give a folder that already ends in one.
std::string CSetupAppCore::KitPath() const { return m_app.GetSourceDir() + kKitFileName; }

bool CSetupAppCore::LoadKit() {
  platform::HostPath mapped;
  if (platform::MapWindowsPath(KitPath(), mapped) != platform::ERROR_SUCCESS || !mapped.exists) {
    return false;
  }
  // The kit is read through the host path that the mapping found, not through its Windows path.
  return m_app.m_kit.Load(mapped.host);
}

bool CSetupAppCore::HasPackage(const std::string& name) const {
  // A package whose size comes back as 0 counts as absent.
  return m_app.m_kit.GetPackageSize(name, true) != 0;
}

// Needs a loaded kit, since the modes follow from the packages it holds. An unattended run skips
// the choice of language.
void CSetupAppCore::ApplyKit(bool unattended) {
  m_app.m_bProofFilesMissing = false;
  m_app.m_bForeign = HasPackage("Foreign");
  if (m_app.m_bForeign && !unattended) {
    const HasPackageTest hasPackage = [this](const std::string& name) { return HasPackage(name); };
    m_app.m_nKitLanguage = KitLanguageOf(hasPackage);
    // Each load takes the place of the one before, so the last language requested decides which
    // texts are shown.
    for (std::uint32_t lcid : ResourceLanguageRequests(hasPackage, m_app.m_strOptions)) {
      m_resources.LoadLanguageModule(lcid);
    }
  }
  m_app.m_bSharedCopy = !HasPackage(m_app.m_strNetworkPackage);
  // m_bSharedCopy has to be set first, as it rules out the administrative mode: that mode needs
  // both the option and the network package in the kit.
  m_app.m_bAdminMode = WantsAdminMode(m_app.m_strOptions, unattended) && !m_app.m_bSharedCopy;
  std::string wordDir;
  GetWordDir(m_app.m_run, wordDir);
  m_app.m_strAdminDir = wordDir + "PROOF";
  m_app.m_bSpelling = m_app.m_bThesaurus = m_app.m_bHyphenation = m_app.m_bGrammar = false;
  m_app.m_bPollDialog = false;
}

std::uint16_t CSetupAppCore::ChooseFirstDialog() const {
  return FirstWizardDialog(m_app.m_bAdminMode, IsChoiceKit(m_app.m_bForeign, m_app.m_nKitLanguage),
                           NamesLanguage(m_app.m_strOptions), IsDedadeAppRunning());
}

// The checks run from the kit outwards, and the first failure ends the run before Install or
// Remove has touched anything. LoadKit has to precede ApplyKit, which reads the packages.
UnattendedResult CSetupAppCore::RunUnattended(bool install) {
  if (!LoadKit()) return kUnattendedKitUnreadable;
  ApplyKit(true);
  if (!IsDedade97Installed()) return kUnattendedZeziviMissing;
  // Running applications stop only a kit without the "Foreign" package.
  if (IsDedadeAppRunning() && !m_app.m_bForeign) return kUnattendedAppsRunning;
  if (m_app.m_bAdminMode) return kUnattendedAdminMode;
  // Each package's registration reaches the hives in one write.
  platform::RegistryTransaction run;
  // The transaction above stays open until this function returns, so it spans the whole
  // installation or removal.
  const UnattendedResult result = install ? Install() : Remove();
  m_resources.ReleaseResources();
  return result;
}

UnattendedResult CSetupAppCore::RefuseHostileEntries(bool install) {
  KitEntryRefusal refusal;
  // kUnattendedDone means here that nothing was refused and the caller may go on. Otherwise the
  // refused entry is kept in m_strRefusal for the message.
  if (!FindRefusedEntry(m_app.m_run, m_app.m_kit, install, refusal)) return kUnattendedDone;
  m_strRefusal = refusal.Line();
  return refusal.verdict.check == EntryCheck::kInvalidDestination ? kUnattendedInvalidDestination
                                                                  : kUnattendedEntryRefused;
}

// Sources are checked one disk at a time, because those of a later disk may lie in a folder that
// is found only when its turn comes.
UnattendedResult CSetupAppCore::RefuseHostileSources(std::uint16_t disk) {
  KitEntryRefusal refusal;
  if (!FindRefusedSource(m_app.m_run, m_app.m_kit, disk, refusal)) return kUnattendedDone;
  m_strRefusal = refusal.Line();
  return kUnattendedEntryRefused;
}

// Everything that can refuse the run is asked before the first change: the entries, the sources of
// disk 1 and the registry. Only then are leftovers removed and the disks installed in ascending
// order.
UnattendedResult CSetupAppCore::Install() {
  if (const UnattendedResult refused = RefuseHostileEntries(true); refused != kUnattendedDone) return refused;
  if (const UnattendedResult refused = RefuseHostileSources(1); refused != kUnattendedDone) return refused;
  // Known before the first file: files without their registration would
  // look installed to nobody.
  if (!platform::RegistryCanBeWritten(m_strRegistryProblem)) return kUnattendedRegistryUnwritable;
  RemoveRunLeftovers(m_app.m_run, m_app.m_kit);
  // Both records outlive a run, so they are emptied here; otherwise an old failure could be
  // reported as the cause of a new one.
  ClearRegistrationFailure();
  NoteCopyFailure({});
  CSetupStatus status;
  status.Reset(true);
  bool registrationFailed = false;
  // LastDiskWithFiles gives 0 for a kit without files, and the minimum of 1 still sends such a kit
  // through InstallDisk once.
  const std::uint16_t lastDisk = std::max<std::uint16_t>(1, LastDiskWithFiles());
  for (std::uint16_t disk = 1; disk <= lastDisk; ++disk) {
    const UnattendedResult result = InstallOneDisk(disk, status);
    if (result != kUnattendedDone) return result;
    // A failed registration does not stop the copying. It has to be remembered here, because the
    // next disk sets the state back to running: if disk 2 of 3 fails to register, disk 3 is still
    // installed and the failure is reported after it.
    registrationFailed = registrationFailed || status.m_nState == stateRegisterFailed;
  }
  if (registrationFailed) {
    m_strRegistryProblem = LastRegistrationFailure();
    // A recorded cause points to the registry itself; without one the tool could not be registered
    // for another reason.
    return m_strRegistryProblem.empty() ? kUnattendedNotRegistered : kUnattendedRegistryUnwritable;
  }
  return kUnattendedDone;
}

// A later disk is looked for as the disk prompt would find it without
// asking: in the source folder itself (a drive or folder that holds every
// disk), else in the sibling DISKn folder of a copied set of disks.
UnattendedResult CSetupAppCore::InstallOneDisk(std::uint16_t disk, CSetupStatus& status) {
  // Disk 1 is left out because Install has already checked its sources.
  if (disk > 1) {
    if (const UnattendedResult refused = RefuseHostileSources(disk); refused != kUnattendedDone) return refused;
  }
  // Marked running as the worker marks its runs, so that a failed copy is
  // told apart as a full disk or a folder without access.
  status.m_nState = stateRunning;
  bool copied = m_app.m_kit.InstallDisk(disk, status);
  if (!copied && status.m_nState == stateNeedDisk && disk > 1) {
    // The folder is noted before the search and again after it, as TryNextDiskFolder may change
    // the source folder. The message can then name both places.
    m_strMissingDiskPlaces = Utf8(m_app.GetSourceDir());
    if (TryNextDiskFolder(m_app.m_run, disk)) {
      m_strMissingDiskPlaces += " and " + Utf8(m_app.GetSourceDir());
      // The sources are checked again, since the files would now come from a different folder than
      // the one checked above.
      if (const UnattendedResult refused = RefuseHostileSources(disk); refused != kUnattendedDone) return refused;
      // The first attempt left the state at stateNeedDisk, which would be mistaken for the outcome
      // of the second.
      status.m_nState = stateRunning;
      copied = m_app.m_kit.InstallDisk(disk, status);
    }
  }
  // Stored before any return, so that both failure messages and the registry message can use it.
  m_strLastFile = status.GetCurrentFile();
  if (copied) return kUnattendedDone;
  if (status.m_nState == stateNeedDisk) {
    m_nMissingDisk = disk;
    // With disk 1 missing nothing has been installed yet, whereas a later disk leaves the earlier
    // ones in place; the two results lead to different messages.
    return disk == 1 ? kUnattendedSourceMissing : kUnattendedLaterDiskMissing;
  }
  if (status.m_nState == stateDiskFull) return kUnattendedDiskFull;
  // The state does not tell a damaged source from a refused destination, so the recorded copy
  // failure decides.
  if (LastCopyFailure().kind == CopyFailureKind::kDamagedSource) return kUnattendedSourceDamaged;
  return kUnattendedNoAccess;
}

std::uint16_t CSetupAppCore::LastDiskWithFiles() const {
  std::uint16_t last = 0;
  for (const CSetupFile& file : m_app.m_kit.GetFiles()) last = std::max(last, file.GetDisk());
  return last;
}

// The entries are checked and the registry tried before anything is deleted, so a refusal at
// either point leaves the installation whole.
UnattendedResult CSetupAppCore::Remove() {
  if (const UnattendedResult refused = RefuseHostileEntries(false); refused != kUnattendedDone) return refused;
  std::string why;
  if (!platform::RegistryCanBeWritten(why)) {
    m_strLeft = "nothing was removed: " + why;
    return kUnattendedRemovalIncomplete;
  }
  RemoveRunLeftovers(m_app.m_run, m_app.m_kit);  // else they would keep the emptied folders
  if (m_app.m_kit.RemoveAll()) return kUnattendedDone;
  m_strLeft = DescribeWhatIsLeft();
  return kUnattendedRemovalIncomplete;
}

// The files still at their destinations (but for those kept on purpose:
// fonts, files another registered tool names) and the registrations still
// there, the first few of them.
std::string CSetupAppCore::DescribeWhatIsLeft() const {
  constexpr std::size_t kNamed = 5;
  std::vector<std::string> left;
  for (const CSetupFile& stored : m_app.m_kit.GetFiles()) {
    // The loop works on a copy, because the stored entry is const and the services have to be set
    // on it.
    CSetupFile file(stored);
    file.SetEntryServices(m_app.m_kit.GetEntryServices());
    std::string dest;
    file.GetDestPath(dest);
    platform::FileStatus status;
    if (!platform::GetFileStatus(dest, status) || PathExtension(dest) == ".TTF" ||
        IsFileStillRegistered(m_app.m_run.m_inventory, FileNameOf(dest))) {
      continue;
    }
    // Several entries may share one destination, which is named only once.
    if (std::find(left.begin(), left.end(), Utf8(dest)) == left.end()) left.push_back(Utf8(dest));
  }
  for (const CSetupPackage& stored : m_app.m_kit.GetPackages()) {
    CSetupPackage package(stored);
    package.SetEntryServices(m_app.m_kit.GetEntryServices());
    for (std::size_t k = 0; k < package.GetWordKeyCount(); ++k) {
      // The key is copied for the same reason as the entries above; one that is still registered
      // is listed by its key path after the files.
      CSetupWordKey key(*package.GetWordKey(k));
      if (key.IsRegistered()) left.push_back(Utf8(key.GetKey()));
    }
  }
  if (left.empty()) return "left: nothing that can be named";
  std::string text = "left: ";
  // With seven items left the text names the first five, separated by commas, and ends in " and 2
  // more".
  for (std::size_t i = 0; i < left.size() && i < kNamed; ++i) text += (i ? ", " : "") + left[i];
  if (left.size() > kNamed) text += " and " + std::to_string(left.size() - kNamed) + " more";
  return text;
}

namespace {

std::string CopyCause() {
  const std::string& cause = LastCopyFailure().cause;
  // The leading space and the brackets belong to the cause, so a message without one ends cleanly
  // after the file name.
  return cause.empty() ? std::string() : " (" + cause + ")";
}

}  // namespace

// Reads members filled during the run, such as m_strLastFile and m_strLeft, so it has to be asked
// on the same object and after RunUnattended has returned.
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
      return "the disk is full: cannot copy " + Utf8(m_strLastFile) + CopyCause();
    case kUnattendedNoAccess:
      return "no access to the destination folder: cannot copy " + Utf8(m_strLastFile) + CopyCause();
    case kUnattendedSourceDamaged:
      return "a source file is damaged: cannot copy " + Utf8(m_strLastFile) + CopyCause();
    case kUnattendedNotRegistered:
      return "the files are installed, but a proofing tool could not be registered: Zezivi's own "
             "proofing files are missing";
    case kUnattendedRemovalIncomplete:
      return "removal incomplete: " + (m_strLeft.empty() ? std::string("something could not be deleted") : m_strLeft);
    case kUnattendedLaterDiskMissing:
      return "disk " + std::to_string(m_nMissingDisk) + " of the kit cannot be found (looked in " +
             m_strMissingDiskPlaces + (m_strLastFile.empty() ? std::string() : " for " + Utf8(m_strLastFile)) +
             "); the disks before it are installed";
    case kUnattendedEntryRefused:
      return "refused " + m_strRefusal + "; nothing was changed";
    case kUnattendedInvalidDestination:
      return "invalid destination: " + m_strRefusal + "; nothing was changed";
    case kUnattendedRegistryUnwritable:
      // An empty m_strLastFile means that the registry was found unwritable before any disk was
      // tried; a file name means that copying had already begun.
      return "the registry cannot be written: " + Utf8(m_strRegistryProblem) +
             (m_strLastFile.empty() ? "; nothing was changed" : "; the files copied so far are in place");
  }
  // Reached only by a value outside the cases above, which is reported by its number.
  return "unexpected result " + std::to_string(static_cast<int>(result));
}
