// Copying one kit file entry: a continuation part (.TA2 to .TA5) is appended
// to the file its first part made; anything else is expanded or copied whole
// through the LZ calls and must come out at the entry's expected size.
//
// A whole copy is written beside its destination and renamed into place only
// when complete (ReplaceFile). So a copy that fails part-way, or a run killed
// in the middle of one, never leaves a truncated file that a later run would
// take for an installed one; an older file survives a failed replacement, and
// an entry whose source is its own destination is never emptied before it is
// read. The destination's folder is looked up through the files layer and
// the name in it through the folder name index; the replacement works on the
// host path found.
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/files/current_directory.h"
#include "platform/files/file.h"
#include "platform/files/host/fd_stream.h"
#include "platform/files/host/replace_file.h"
#include "platform/files/host_path_map.h"
#include "platform/files/windows_path.h"
#include "platform/lz/lzexpand.h"
#include "platform/text/ansi.h"
#include "platform/win_types.h"
#include "setup/engine/folder_name_index.h"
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

// Expands or copies `source` into the host file `hostDest`, replacing it in
// one step; true when exactly `size` bytes came out. The source is opened
// first: a missing one makes no temporary file at all.
bool ExpandInto(const std::string& source, const std::string& hostDest, std::uint32_t size) {
  std::string hostSource;
  if (!FindHostSource(source, hostSource)) return false;
  const int in = platform::LZOpenHostFile(hostSource, nullptr, platform::OF_READ);
  if (in < 0) return false;
  const bool whole = platform::ReplaceFile(hostDest, [&](int fd) {
    const long written = platform::LZCopyToHostFd(in, fd);
    return written >= 0 && static_cast<std::uint64_t>(written) == size;
  });
  platform::LZClose(in);
  return whole;
}

// Where `dest` lies on the host: its folder (which must exist), the name it
// has there, and whether it exists.
struct HostTarget {
  std::string folder;
  std::string path;
  bool exists = false;
};

bool FindHostTarget(const std::string& dest, HostTarget& target) {
  platform::WindowsPath parsed;
  if (platform::ParseWindowsPath(dest, platform::CurrentDirectory(), parsed) != platform::ERROR_SUCCESS ||
      parsed.components.empty()) {
    return false;
  }
  const std::string& name = parsed.components.back();
  std::string onDisk;
  if (!FolderNameIndex::Destinations().Locate(FolderWithBackslash(parsed.Full()), name, target.folder, onDisk)) {
    return false;
  }
  target.exists = !onDisk.empty();
  target.path = target.folder + "/" + (target.exists ? onDisk : platform::Utf8FromAnsi(name));
  return true;
}

bool CopyWhole(const std::string& source, const std::string& dest, std::uint32_t size) {
  if (dest.empty() || dest.back() == '\\' || dest.back() == '/') return false;  // names a folder
  HostTarget target;
  if (!FindHostTarget(dest, target)) return false;
  if (target.exists) {
    struct stat info {};
    if (IsSameHostFile(source, target.path) && ::stat(target.path.c_str(), &info) == 0 &&
        S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) == size) {
      return true;  // already in place
    }
    if (!MayReplace(target.path)) return false;
  }
  if (!ExpandInto(source, target.path, size)) return false;
  if (!target.exists) {
    FolderNameIndex::Destinations().NoteAdded(target.folder, std::filesystem::path(target.path).filename());
  }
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
  return CopyWhole(source, dest, entry.GetSize());
}
