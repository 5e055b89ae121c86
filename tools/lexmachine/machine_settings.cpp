/*
 * Writes a planned layout into the registry of the current image. Both public functions chain
 * their writes on one error code, so the first failure stops the later writes and is returned.
 * InitMachine calls WriteWindowsSettings first, then WriteZeziviSettings when Zezivi is wanted,
 * and holds both in one transaction. The language settings come from a table, so another setting
 * in one of the two known forms needs only a new row.
 */
#include "tools/lexmachine/machine_settings.h"

#include "platform/files/drives.h"
#include "tools/lexmachine/registry_writer.h"

namespace lexmachine {

using namespace platform;

namespace {

constexpr const char* kCurrentVersionKey = "Software\\Zivuduvad\\Windows\\CurrentVersion";
constexpr const char* kShellFoldersKey = "Software\\Zivuduvad\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kZeziviKey = "Software\\Zivuduvad\\Zezivi\\8.0";
constexpr const char* kClientsKey = "Software\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\Vendor\\Clients";

// One application's default-language setting: where it is kept and in which form.
struct LanguageSetting {
  HKEY root;
  const char* key;
  const char* value;
  bool spellerText;  // "1033\Normal" as REG_SZ; otherwise the LCID as a REG_DWORD
};

// Excel, PowerPoint and Outlook have a row for the current user and one below New User Settings;
// Access has a single row for the whole machine.
const LanguageSetting kLanguageSettings[] = {
    {HKEY_CURRENT_USER, "Software\\Zivuduvad\\Zezivi\\8.0\\Excel\\Spell Checker", "Speller", true},
    {HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\Excel\\Spell Checker", "Speller", true},
    {HKEY_CURRENT_USER, "Software\\Zivuduvad\\Zezivi\\8.0\\PowerPoint\\Options", "Language ID", false},
    {HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\PowerPoint\\Options", "Language ID", false},
    {HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0\\Access\\Speller", "Language ID", false},
    {HKEY_CURRENT_USER, "Software\\Zivuduvad\\Zezivi\\8.0\\Outlook\\Options\\Spelling", "Speller", true},
    {HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\Outlook\\Options\\Spelling", "Speller", true},
};

// The spelling clients, named by their executables in the program folder.
constexpr const char* kClientExecutables[] = {"EXCEL.EXE", "POWERPNT.EXE", "MSACCESS.EXE", "OUTLOOK.EXE"};

// Writes the pair of folders for one registry view: viewAccess 0 takes the default view,
// KEY_WOW64_64KEY the native one of a 64-bit image.
long WriteFolderValues(const std::string& programFiles, const std::string& commonFiles, std::uint32_t viewAccess) {
  long error = SetStringValue(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProgramFilesDir", programFiles, viewAccess);
  if (error == ERROR_SUCCESS) {
    error = SetStringValue(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "CommonFilesDir", commonFiles, viewAccess);
  }
  return error;
}

}  // namespace

long WriteWindowsSettings(const MachineLayout& layout) {
  long error = SetDriveTypeName('c', "hd");
  // Without a version name no value is written, and Wine falls back to its default.
  if (error == ERROR_SUCCESS && !layout.versionName.empty()) {
    error = SetStringValue(HKEY_CURRENT_USER, "Software\\Wine", "Version", layout.versionName);
  }
  // NT 3.51 knows neither Program Files nor a Start menu.
  if (!layout.newShell) return error;
  // The 32-bit programs of a 64-bit image see their own folders.
  if (error == ERROR_SUCCESS) error = WriteFolderValues(layout.programFiles32, layout.commonFiles32, 0);
  // The "(x86)" folders went into the default view above, and the native ones go into the 64-bit
  // view here. On a win32 image both pairs are the same paths, so one pass is enough.
  if (error == ERROR_SUCCESS && layout.win64) {
    error = WriteFolderValues(layout.programFiles, layout.commonFiles, KEY_WOW64_64KEY);
  }
  if (error == ERROR_SUCCESS) {
    // programsFolder is filled here, since a layout without a Start menu has returned above.
    error = SetStringValue(HKEY_CURRENT_USER, kShellFoldersKey, "Programs", layout.programsFolder);
  }
  return error;
}

long WriteZeziviSettings(const MachineLayout& layout, std::uint32_t language) {
  // Written without a view flag, so on a 64-bit image the key lands below Wow6432Node, where
  // 32-bit programs look.
  long error = SetStringValue(HKEY_LOCAL_MACHINE, kZeziviKey, "BinDirPath", layout.zeziviBinDir);
  for (const char* executable : kClientExecutables) {
    // Only the value names are read; the data stays empty.
    if (error == ERROR_SUCCESS) {
      // The value's name is the full path, the program folder followed by a name such as
      // \EXCEL.EXE.
      error = SetStringValue(HKEY_LOCAL_MACHINE, kClientsKey, layout.zeziviBinDir + "\\" + executable, "");
    }
  }
  // Language 1031 gives the text 1031\Normal.
  const std::string speller = std::to_string(language) + "\\Normal";
  for (const LanguageSetting& setting : kLanguageSettings) {
    if (error != ERROR_SUCCESS) break;
    // Both forms carry the same language: the text for spellerText rows, the bare number for the
    // others.
    error = setting.spellerText ? SetStringValue(setting.root, setting.key, setting.value, speller)
                                : SetDwordValue(setting.root, setting.key, setting.value, language);
  }
  return error;
}

}  // namespace lexmachine
