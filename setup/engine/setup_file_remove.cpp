// Removing one installed kit file entry. A file that another registered tool
// still names stays; fonts always stay; the help and maker's folders take
// their companion files with them; an English replacement file gives its
// place back to the file it replaced.
#include "platform/files/file_ops.h"
#include "platform/files/file_status.h"
#include "platform/text/ansi.h"
#include "setup/engine/file_entry.h"
#include "setup/engine/installed_tools.h"
#include "setup/engine/run_observer.h"
#include "setup/kit/path_text.h"
#include "setup/kit/setup_file.h"
#include "setup/shell/accessories_name.h"
#include "setup/shell/shortcuts.h"

namespace {

bool HasContent(const std::string& path) {
  platform::FileStatus status;
  return platform::GetFileStatus(path, status) && !status.isDirectory && status.size != 0;
}

std::uint64_t FileSizeOf(const std::string& path) {
  platform::FileStatus status;
  return platform::GetFileStatus(path, status) && !status.isDirectory ? status.size : 0;
}

void RemoveCompanions(const std::string& folder) {
  for (const char* companion : {"\\WexoFDB.fdb", "\\WexoMW95.prf", "\\master.gid", "\\wexomenu.rdb"}) {
    platform::DeleteFileA((folder + companion).c_str());
  }
  platform::RemoveDirectoryA((folder + "\\safeopen").c_str());
  platform::RemoveDirectoryA(folder.c_str());
}

void RestoreReplacedFile(const std::string& upperSource, const std::string& dest, RunObserver* observer) {
  const std::string backup = ReplacementBackupPath(dest);
  if (!FileSeen(observer, backup, HasContent(backup))) return;
  if (!NamesHyphenationReplacement(upperSource) && !NamesSpellingReplacement(upperSource)) return;
  const FileAction restore{FileAction::Kind::kRestore, backup, dest, 0,
                           FileSeen(observer, dest, platform::FileExists(dest))};
  const bool acts = MayChangeFile(observer, restore);
  TellFileChanged(observer, restore, !acts || platform::MoveFileA(backup.c_str(), dest.c_str()));
}

}  // namespace

bool RemoveEntry(const InstalledToolInventory& inventory, const CSetupFile& entry, RunObserver* observer) {
  std::string dest;
  entry.GetDestPath(dest);
  const std::string extension = PathExtension(dest);
  if (extension == ".TTF") return true;
  bool result = true;
  bool acts = true;
  if (FileSeen(observer, dest, platform::FileExists(dest)) && !IsFileStillRegistered(inventory, FileNameOf(dest))) {
    const FileAction deletion{FileAction::Kind::kDelete, std::string(), dest, FileSizeOf(dest), true};
    acts = MayChangeFile(observer, deletion);
    const bool deleted = !acts || platform::DeleteFileA(dest.c_str());
    TellFileChanged(observer, deletion, deleted);
    if (!deleted) {
      result = false;
    } else if (extension == ".EXE" && MayChangeShortcut(observer, dest, true) && acts) {
      RemoveShortcut(dest, GetAccessoriesName(), "LEXIPI~1");
    }
  }
  const std::string& pattern = entry.GetDestination();
  if (acts && (pattern.find("%WEXODIR%") != std::string::npos || pattern.find("%HELPDIR%") != std::string::npos)) {
    const std::string folder = FolderWithBackslash(dest);
    RemoveCompanions(platform::AnsiToUpper(folder.substr(0, folder.empty() ? 0 : folder.size() - 1)));
  }
  std::string source;
  entry.GetSourcePath(source);
  RestoreReplacedFile(platform::AnsiToUpper(source), dest, observer);
  return result;
}
