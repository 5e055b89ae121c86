// Installing one kit file entry from the current source disk.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files/host_path_map.h"
#include "platform/files/file.h"
#include "platform/files/file_ops.h"
#include "platform/files/file_status.h"
#include "platform/lz/host_file.h"
#include "platform/lz/lzexpand.h"
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
#include "setup/engine/copy_failure.h"
#include "setup/engine/file_entry.h"
#include "setup/engine/folder_name_index.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/run_observer.h"
#include "setup/kit/path_text.h"
#include "setup/kit/setup_status.h"
#include "setup/kit/setup_file.h"
#include "setup/shell/accessories_name.h"
#include "setup/shell/shortcuts.h"

namespace {

std::uint64_t FileSizeOrZero(const std::string& path) {
  platform::FileStatus status;
  if (!platform::GetFileStatus(path, status) || status.isDirectory) return 0;
  return status.size;
}

// The size FileSizeOrZero would tell for the destination `found` that the
// folder index found: one look at the file in its held folder instead of
// one per level of its Windows path.
std::uint64_t DestinationSize(bool folderExists, const LocatedName& found) {
  if (!folderExists || found.onDisk.empty()) return 0;
  struct stat info {};
  if (::fstatat(found.folder->Fd(), found.onDisk.c_str(), &info, 0) != 0 || S_ISDIR(info.st_mode)) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

// Before an English replacement file is copied, the file it replaces is kept
// under the ".ALX" name, once: an existing non-empty backup is the file that
// was there before the first installation. The registrations of the
// complete English spellers go, since the replacement takes their place.
// True when the file was moved aside (or, refused, would have been).
bool KeepReplacedFile(const std::string& dest, RunObserver* observer) {
  const std::string backup = ReplacementBackupPath(dest);
  bool moved = false;
  if (!FileSeen(observer, backup, FileSizeOrZero(backup) != 0) && FileSeen(observer, dest, platform::FileExists(dest))) {
    const FileAction moveAside{FileAction::Kind::kMoveAside, dest, backup, FileSizeOrZero(dest), false};
    if (MayChangeFile(observer, moveAside)) {
      moved = platform::MoveFileA(dest.c_str(), backup.c_str());
    } else {
      moved = true;
    }
    TellFileChanged(observer, moveAside, moved);
  }
  platform::RegDeleteKeyA(platform::HKEY_LOCAL_MACHINE,
                          "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1033\\Complete");
  platform::RegDeleteKeyA(platform::HKEY_LOCAL_MACHINE,
                          "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\2057\\Complete");
  return moved;
}

// Opened as the copy opened it: a continuation part by its own name only, a
// whole file also by its compressed name (README.TX_ for README.TXT).
bool SourceOpens(const std::string& source, const std::string& dest) {
  platform::File plain;
  if (plain.Open(source, platform::FileMode::Read)) return true;
  if (AppendsContinuationPart(source, dest)) return false;
  platform::OFSTRUCT info;
  const int handle = platform::LZOpenFileA(source.c_str(), &info, platform::OF_READ);
  if (handle < 0) return false;
  platform::LZClose(handle);
  return true;
}

// The host file the copy read: the plain name, else the compressed one.
std::string HostSource(const std::string& source) {
  for (const std::string& name : {source, platform::CompressedFileName(source)}) {
    platform::HostPath mapped;
    if (platform::MapWindowsPath(name, mapped) == platform::ERROR_SUCCESS && mapped.exists) return mapped.host;
  }
  return std::string();
}

// Why a copy failed. A source that cannot be opened means the disk is not in
// the drive; otherwise copy_failure.h judges the source and the destination
// on the host.
void ClassifyCopyFailure(const std::string& source, const std::string& dest, std::uint32_t size,
                         CSetupStatus& status) {
  if (!SourceOpens(source, dest)) status.m_nState = stateNeedDisk;
  if (status.m_nState != stateRunning) return;
  platform::HostPath hostDest;
  CopyFailure failure;
  if (platform::MapWindowsPath(dest, hostDest) != platform::ERROR_SUCCESS) {
    failure.cause = platform::Utf8FromAnsi(dest) + ": not on this machine";
  } else {
    failure = JudgeCopyFailure(HostSource(source), std::filesystem::path(hostDest.host).parent_path().string(),
                               hostDest.host, size, !AppendsContinuationPart(source, dest));
  }
  NoteCopyFailure(failure);
  status.m_nState = failure.kind == CopyFailureKind::kDiskFull ? stateDiskFull : stateNoAccess;
}

}  // namespace

bool InstallEntry(const CSetupFile& entry, std::uint16_t disk, CSetupStatus& status, RunObserver* observer) {
  if (entry.GetDisk() != disk) return true;
  std::string source;
  std::string dest;
  entry.GetSourcePath(source);
  entry.GetDestPath(dest);
  const std::string upperSource = platform::AnsiToUpper(source);
  bool movedAside = false;
  if (NamesHyphenationReplacement(upperSource) || NamesSpellingReplacement(upperSource)) {
    movedAside = KeepReplacedFile(dest, observer);
  }
  const bool appendsPart = AppendsContinuationPart(source, dest);
  if (appendsPart && status.WasPartAppended(dest, entry.GetName())) return true;
  // The destination's folder and the name in it, looked up once through the
  // folder index; a folder that is there already needs nothing made.
  const std::string folder = FolderWithBackslash(dest);
  std::string lookedUpFolder;
  std::string name;
  LocatedName found;
  const bool folderExists = SplitWindowsFilePath(dest, lookedUpFolder, name) &&
                            FolderNameIndex::Destinations().Locate(lookedUpFolder, name, found);
  // Looked at only when the answer is used: a run that copies every file
  // again and tells nobody needs no look at the destination.
  const bool present = !movedAside && (observer || !status.m_bRecopyFiles) &&
                       FileSeen(observer, dest, DestinationSize(folderExists, found) != 0);
  if (!status.m_bRecopyFiles && present && !(appendsPart && status.WasFileMade(dest))) {
    return true;
  }
  const FileAction copy{appendsPart ? FileAction::Kind::kAppend : FileAction::Kind::kCopy, source, dest,
                        entry.GetSize(), present && !appendsPart};
  const bool acts = MayChangeFile(observer, copy);
  if (acts && !folderExists) CreateDirectories(folder);
  status.SetCurrentFile(dest);
  // Into the folder just found, when it was there; else found again once made.
  bool ok = acts ? CopyEntryFileTo(entry, source, dest, found, name) : SourceOpens(source, dest);
  if (!ok && PathExtension(dest) == ".GID") ok = true;  // a help index is rebuilt by Help itself
  TellFileChanged(observer, copy, ok);
  if (!ok) {
    ClassifyCopyFailure(source, dest, entry.GetSize(), status);
    return false;
  }
  if (appendsPart) {
    status.NotePartAppended(dest, entry.GetName());
  } else {
    status.NoteFileMade(dest);
  }
  status.m_dwBytesDone += entry.GetSize();
  if (entry.GetDestination().find("WORDDIR") != std::string::npos &&
      platform::AnsiToUpper(dest).find("LEXIPICKER.EXE") != std::string::npos) {
    if (MayChangeShortcut(observer, dest, false)) CreateShortcut(dest, GetAccessoriesName(), "Lexipicker");
  }
  return true;
}
