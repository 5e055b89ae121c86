/*
 * Builds a new machine image on the host disk and fills its registry. InitMachine has the layout
 * planned first, so unusable options are turned down before anything is made, then creates the
 * folders, drive links, empty hives and Notepad shortcut with plain file calls. After that it
 * opens the folder as a MachineImage and makes it current, because the settings writers take no
 * image argument and work on the current one. Their changes gather in one RegistryTransaction, and
 * its commit is the last step that can fail.
 */
#include "tools/lexmachine/machine_init.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/machine/machine_image.h"
#include "platform/registry/hive.h"
#include "platform/registry/registry_transaction.h"
#include "platform/shelllink/shell_link_format.h"
#include "platform/text/ansi.h"
#include "tools/lexmachine/machine_settings.h"
#include "tools/lexmachine/registry_reader.h"

namespace lexmachine {

namespace fs = std::filesystem;

namespace {

Outcome Failed(int code, std::string message) {
  Outcome outcome;
  outcome.exitCode = code;
  outcome.error = std::move(message);
  return outcome;
}

bool WriteHostFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  // A failed open or write leaves the stream in a failed state that later calls keep, so one test
  // at the end covers all steps. Closing comes before the test because buffered bytes may reach
  // the disk only then.
  file.close();
  return static_cast<bool>(file);
}

std::vector<std::string> FoldersOf(const MachineLayout& layout) {
  // Parent folders need no entry, since create_directories makes them: Common Files brings Program
  // Files along, and Accessories brings the whole Start menu path.
  std::vector<std::string> folders = {layout.windowsDir, layout.systemDir, layout.windowsDir + "\\temp",
                                      layout.commonFiles, layout.userProfile, "C:\\users\\Public"};
  if (layout.win64) {
    folders.push_back(layout.windowsDir + "\\syswow64");
    folders.push_back(layout.commonFiles32);
  }
  // Without a Start menu programsFolder is empty, and the entry would be a bare "\Accessories".
  if (layout.newShell) folders.push_back(layout.programsFolder + "\\Accessories");
  return folders;
}

// Windows puts Notepad's shortcut into Accessories; shortcut makers look for
// it to tell whether the folder has its English name.
bool WriteNotepadShortcut(const fs::path& root, const MachineLayout& layout) {
  platform::ShellLinkData link;
  // The Windows 95 family gives C:\windows\notepad.exe, the NT versions
  // C:\windows\system32\notepad.exe.
  link.targetPath = (layout.win9x ? layout.windowsDir : layout.systemDir) + "\\notepad.exe";
  link.description = "Notepad";
  const std::vector<std::uint8_t> bytes = platform::EncodeShellLink(link);
  return WriteHostFile(root / DriveCHostPath(layout.programsFolder + "\\Accessories\\Notepad.lnk"),
                       std::string(bytes.begin(), bytes.end()));
}

bool WriteHives(const fs::path& root, const MachineLayout& layout) {
  const char* arch = layout.win64 ? "win64" : "win32";
  // The hive text holds these paths with doubled backslashes, as in \\User\\.Default. The chain
  // stops at the first file that cannot be written.
  return WriteHostFile(root / "system.reg", platform::Hive::CreateEmpty("\\\\Machine", arch).Render()) &&
         WriteHostFile(root / "user.reg",
                       platform::Hive::CreateEmpty("\\\\User\\\\S-1-5-21-0-0-0-1000", arch).Render()) &&
         WriteHostFile(root / "userdef.reg", platform::Hive::CreateEmpty("\\\\User\\\\.Default", arch).Render());
}

bool MakeDriveLinks(const fs::path& root) {
  std::error_code error;
  // Making unc also makes dosdevices, which must exist before the links. The c: target is relative
  // to dosdevices, so it still leads to drive_c when the image folder is moved.
  fs::create_directories(root / "dosdevices" / "unc", error);
  return !error && ::symlink("../drive_c", (root / "dosdevices" / "c:").c_str()) == 0 &&
         ::symlink("/", (root / "dosdevices" / "z:").c_str()) == 0;
}

}  // namespace

Outcome InitMachine(const std::string& folder, const MachineInitOptions& options) {
  MachineLayout layout;
  std::string problem;
  if (!PlanMachineLayout(options, layout, problem)) return Failed(kExitUsage, problem);
  std::error_code error;
  const fs::path root = fs::absolute(folder, error);
  if (error) return Failed(kExitSystemError, "cannot use folder " + folder + ": " + error.message());
  // A plain file of this name is refused as well, since it is no directory.
  if (fs::exists(root, error) && (!fs::is_directory(root, error) || !fs::is_empty(root, error))) {
    return Failed(kExitRefused, "folder " + folder + " exists and is not empty; choose a new or empty folder");
  }
  fs::create_directories(root, error);
  std::vector<std::string> folders = FoldersOf(layout);
  if (options.zezivi) folders.push_back(layout.zeziviBinDir);
  for (const std::string& windowsFolder : folders) {
    // Each call resets error, so without the test a later success would hide an earlier failure.
    if (!error) fs::create_directories(root / DriveCHostPath(windowsFolder), error);
  }
  if (error) return Failed(kExitSystemError, "cannot make the folders of " + folder + ": " + error.message());
  if (!MakeDriveLinks(root) || !WriteHives(root, layout) ||
      (layout.newShell && !WriteNotepadShortcut(root, layout))) {
    return Failed(kExitSystemError, "cannot write the drive links, hives or shortcuts of " + folder);
  }

  auto image = platform::MachineImage::Open(root.string(), problem);
  if (!image) return Failed(kExitImageUnusable, problem);
  platform::MachineImage::SetCurrent(std::move(image));
  // Every setting in one write of each hive.
  platform::RegistryTransaction settings;
  long written = WriteWindowsSettings(layout);
  if (written == platform::ERROR_SUCCESS && options.zezivi) {
    written = WriteZeziviSettings(layout, options.zeziviLanguage);
  }
  // Commit runs whatever the writers returned, but its result counts only when they succeeded, so
  // the first error is the one reported.
  if (const long committed = settings.Commit(); written == platform::ERROR_SUCCESS) written = committed;
  if (written != platform::ERROR_SUCCESS) {
    return Failed(kExitSystemError, "cannot write the registry of " + folder + ": " + RegistryErrorText(written));
  }
  Outcome outcome;
  outcome.output = "made machine image " + root.string() + " (" + options.arch +
                   (layout.versionName.empty() ? "" : ", " + layout.versionName) +
                   (options.zezivi ? ", Zezivi 97 in " + platform::Utf8FromAnsi(layout.zeziviBinDir) : "") + ")\n";
  return outcome;
}

}  // namespace lexmachine
