// Copying one kit file entry: a continuation part (.TA2 to .TA5) is appended
// to the file its first part made; anything else is expanded or copied whole
// through the LZ calls and must come out at the entry's expected size.
//
// A whole copy is written beside its destination and renamed into place only
// when complete (ReplaceFile). So a copy that fails part-way, or a run killed
// in the middle of one, never leaves a truncated file that a later run would
// take for an installed one; an older file survives a failed replacement, and
// an entry whose source is its own destination is never emptied before it is
// read. The destination's folder and the name in it are looked up through
// the folder name index, which holds the folder open; the source is opened
// and the replacement made in the held folders themselves.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/files/current_directory.h"
#include "platform/files/file.h"
#include "platform/files/host/fd_stream.h"
#include "platform/files/host/replace_file.h"
#include "platform/files/host_path_map.h"
#include "platform/files/windows_path.h"
#include "platform/lz/lz_copy.h"
#include "platform/lz/lzexpand.h"
#include "platform/text/ansi.h"
#include "platform/win_types.h"
#include "setup/engine/folder_name_index.h"
#include "setup/engine/kit_confinement.h"
#include "setup/engine/source_lookup.h"
#include "setup/kit/path_text.h"
#include "setup/engine/file_entry.h"
#include "setup/kit/setup_file.h"

namespace {

constexpr std::uint32_t kAppendChunk = 4096;

bool IsSameHostFile(const std::string& windowsPath, const std::string& hostPath) {
  platform::HostPath other;
  if (platform::MapWindowsPath(windowsPath, other) != platform::ERROR_SUCCESS || !other.exists) return false;
  std::error_code error;
  return std::filesystem::equivalent(other.host, hostPath, error);
}

// Windows refuses to replace a read-only file; so does the installer.
bool MayReplace(const std::string& hostPath) {
  struct stat info {};
  if (::stat(hostPath.c_str(), &info) != 0) return false;
  return !S_ISDIR(info.st_mode) && (info.st_mode & 0222) != 0;
}

// Where `dest` lies on the host: its folder (which must exist, held open),
// the name it has there, and whether it exists.
struct HostTarget {
  LocatedName located;
  std::string name;
  bool exists = false;
  std::string Path() const { return located.folder->Host() + "/" + name; }
};

void TargetOf(const LocatedName& found, const std::string& name, HostTarget& target) {
  target.located = found;
  target.exists = !found.onDisk.empty();
  target.name = target.exists ? found.onDisk : platform::Utf8FromAnsi(name);
}

bool FindHostTarget(const std::string& dest, HostTarget& target) {
  std::string folder;
  std::string name;
  LocatedName found;
  if (!SplitWindowsFilePath(dest, folder, name) || !FolderNameIndex::Destinations().Locate(folder, name, found)) {
    return false;
  }
  TargetOf(found, name, target);
  return true;
}

// The source, opened for reading in its held folder: not blocking on a
// named pipe, and refused unless it is a regular file. One its folder's
// listing shows as a plain file is opened as one (not through a link that
// took its place since).
int OpenSource(const LocatedName& source, struct stat& info) {
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (source.plainFile ? O_NOFOLLOW : 0);
  const int fd = ::openat(source.folder->Fd(), source.onDisk.c_str(), flags);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A source that is not known to be a plain file (a link, or one that has
// become a link since the run's check of the medium) is judged again as that
// check judged it: one that leaves the medium now is not read.
bool StaysOnTheMedium(const CSetupFile& entry, const LocatedName& source) {
  std::string sourceDir = "%SRCDIR%";
  entry.ExpandMacros(sourceDir);
  std::string medium;
  return FindHostSourceFolder(sourceDir, medium) &&
         SourceFileCheck(source.folder->Host() + "/" + source.onDisk, medium).empty();
}

// The source opened under the very name it is given, when a plain file has
// it in the held source folder: the file the lookup finds first (the exact
// spelling before other cases, the plain name before the compressed one),
// without a lookup. -1 for anything else (missing, a link, not a regular
// file), which the lookup then decides.
int OpenExactSource(const std::string& source, struct stat& info) {
  for (const char c : source) {
    if (static_cast<unsigned char>(c) >= 0x80) return -1;  // a trail byte may look like a backslash
  }
  const std::size_t slash = source.rfind('\\');
  if (slash == std::string::npos || slash + 1 == source.size() || source.find('/', slash) != std::string::npos) {
    return -1;
  }
  HeldFolderRef folder;
  if (!FolderNameIndex::Sources().Hold(source.substr(0, slash + 1), folder)) return -1;
  const std::string name = HostNameOf(source.substr(slash + 1));
  const int fd = ::openat(folder->Fd(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Expands or copies `source` into `target`, replacing it in one step; true
// when exactly `size` bytes came out. The copy carries the source's
// modification time, as LZCopy does on Windows (failing to set it does not
// fail the copy). The source is opened first: a missing one makes no
// temporary file at all.
bool ExpandInto(const CSetupFile& entry, const std::string& source, const HostTarget& target, std::uint32_t size) {
  struct stat info {};
  int in = OpenExactSource(source, info);
  if (in < 0) {
    LocatedName from;
    if (!LocateHostSource(source, from)) return false;
    if (!from.plainFile && !StaysOnTheMedium(entry, from)) return false;
    in = OpenSource(from, info);
  }
  if (in < 0) return false;
  const bool whole = platform::ReplaceFileAt(target.located.folder->Fd(), target.name, [&](int fd) {
    const long written = platform::CopyExpandingRegularFd(in, static_cast<std::uint64_t>(info.st_size), fd);
    if (written < 0 || static_cast<std::uint64_t>(written) != size) return false;
    const struct timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
    (void)::futimens(fd, times);
    return true;
  });
  ::close(in);
  return whole;
}

// `known`, when given, is where the caller has just found `dest`.
bool CopyWhole(const CSetupFile& entry, const std::string& source, const std::string& dest, std::uint32_t size,
               const HostTarget* known) {
  if (dest.empty() || dest.back() == '\\' || dest.back() == '/') return false;  // names a folder
  HostTarget target;
  if (known != nullptr) {
    target = *known;
  } else if (!FindHostTarget(dest, target)) {
    return false;
  }
  if (target.exists) {
    struct stat info {};
    if (IsSameHostFile(source, target.Path()) &&
        ::fstatat(target.located.folder->Fd(), target.name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) == size) {
      return true;  // already in place
    }
    if (!MayReplace(target.Path())) return false;
  }
  if (!ExpandInto(entry, source, target, size)) return false;
  if (!target.exists) FolderNameIndex::Destinations().NoteAdded(target.located.folder->Host(), target.name);
  return true;
}

// Copies what is left of `in` to the host descriptor `fd`.
bool CopyRest(platform::File& in, int fd) {
  std::array<std::uint8_t, kAppendChunk> chunk;
  std::uint64_t remaining = in.GetLength() - in.GetPosition();
  while (remaining > 0) {
    const auto count = static_cast<std::uint32_t>(remaining < kAppendChunk ? remaining : kAppendChunk);
    if (in.Read(chunk.data(), count) != count || !platform::WriteAll(fd, chunk.data(), count)) return false;
    remaining -= count;
  }
  return true;
}

// The parts so far and this one go into a new file that replaces the old in
// one step, like a whole copy: a run killed or failing half-way leaves the
// parts so far as they were, never a part of an append that the file's size
// alone would not tell and a later run would append to again.
bool AppendPart(const std::string& source, const std::string& dest) {
  platform::File in;
  platform::File parts;
  if (!in.Open(source, platform::FileMode::Read)) return false;
  if (!parts.Open(dest, platform::FileMode::Read) || !MayReplace(parts.HostPath())) return false;
  return platform::ReplaceFile(parts.HostPath(), [&](int fd) { return CopyRest(parts, fd) && CopyRest(in, fd); });
}

}  // namespace

bool CopyEntryFile(const CSetupFile& entry, const std::string& source, const std::string& dest) {
  if (AppendsContinuationPart(source, dest)) return AppendPart(source, dest);
  return CopyWhole(entry, source, dest, entry.GetSize(), nullptr);
}

bool CopyEntryFileTo(const CSetupFile& entry, const std::string& source, const std::string& dest,
                     const LocatedName& found, const std::string& name) {
  if (AppendsContinuationPart(source, dest)) return AppendPart(source, dest);
  if (!found.folder) return CopyWhole(entry, source, dest, entry.GetSize(), nullptr);
  HostTarget target;
  TargetOf(found, name, target);
  return CopyWhole(entry, source, dest, entry.GetSize(), &target);
}
