/*
 * Carries out moves, deletes, copies and folder changes on host files named by Windows paths. Each
 * public call maps its paths first, then checks existence, kind and permission in an order that
 * decides which Windows error is reported, and only then touches the host. Failures go through
 * Fail, which stores the last error and returns false, so a check and its exit fit in one
 * statement. MoveFileA tries a rename and falls back to the same copy loop that CopyFileA uses.
 */
#include "platform/files/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/file.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_status.h"
#include "platform/files/host_path_map.h"
#include "platform/text/ansi.h"

namespace platform {

namespace {

bool Fail(long error) {
  SetLastError(error);
  return false;
}

// Maps `path`, failing with the Windows error when it cannot be.
bool Map(const char* path, HostPath& mapped) {
  if (path == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  const long error = MapWindowsPath(path, mapped);
  return error == ERROR_SUCCESS || Fail(error);
}

// Relies on the flags Map filled in: a missing name in an existing folder is a missing file, while
// a missing folder is a missing path.
bool RequireExisting(const HostPath& mapped) {
  if (mapped.exists) return true;
  return Fail(mapped.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
}

bool IsHostFolder(const std::string& hostPath) {
  struct stat info {};
  return ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Answers true when the status cannot be read, so the unlink that follows gets to report the real
// error.
bool OwnerMayWrite(const std::string& hostPath) {
  struct stat info {};
  return ::stat(hostPath.c_str(), &info) != 0 || (info.st_mode & S_IWUSR) != 0;
}

// Copies in 64 KB blocks and removes the target when reading, writing or closing fails, so no
// partial copy stays behind. On failure the last error is set.
bool CopyHostFile(const std::string& from, const std::string& to, bool failIfExists) {
  File source;
  if (!source.OpenHost(from, FileMode::Read)) return Fail(source.Error());
  File target;
  if (!target.OpenHost(to, failIfExists ? FileMode::CreateNew : FileMode::CreateAlways)) {
    return Fail(target.Error());
  }
  char buffer[65536];
  for (;;) {
    const std::uint32_t got = source.Read(buffer, sizeof buffer);
    // Test the error before the count, because a read of 0 bytes can mean either the end of the
    // data or a failure.
    if (source.Error() != ERROR_SUCCESS) {
      target.Abort();
      ::unlink(to.c_str());
      return Fail(source.Error());
    }
    if (got == 0) break;
    if (!target.Write(buffer, got)) {
      target.Abort();
      ::unlink(to.c_str());
      return Fail(target.Error());
    }
  }
  // Closing writes out bytes still buffered, so the copy has not succeeded until this returns
  // true.
  if (!target.Close()) {
    ::unlink(to.c_str());
    return Fail(target.Error());
  }
  struct stat info {};
  if (::stat(from.c_str(), &info) == 0) {
    // The times are set after the close, since a later write would change the modification time
    // again. Failing to set them does not fail the copy.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ::utimensat(AT_FDCWD, to.c_str(), times, 0);
  }
  return true;
}

// Whether both paths name one entry: a rename that only changes letter case.
bool SameEntry(const std::string& a, const std::string& b) {
  // lstat does not follow links, so a symbolic link and its target count as different entries. If
  // either path is missing the answer is false.
  struct stat first {};
  struct stat second {};
  return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string WithLastName(const std::string& hostPath, const std::string& ansiName) {
  // Keeps the folder part and swaps the last name: /x/setup.kit with SETUP.KIT gives /x/SETUP.KIT.
  const auto slash = hostPath.find_last_of('/');
  return hostPath.substr(0, slash + 1) + Utf8FromAnsi(ansiName);
}

// Renames without ever replacing a file that appeared after the existence
// check (another program, another name of the same file in another case).
// A case-only rename replaces the entry itself and needs plain rename; so do
// file systems that cannot refuse to replace.
bool RenameNoReplace(const std::string& from, const std::string& to, bool sameEntry) {
  if (!sameEntry) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two errors mean the no-replace flag is not supported here; other errors are real
    // failures and errno is left for the caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::access(to.c_str(), F_OK) == 0) {
      // Gives the fallback the same errno as a refused renameat2, so MoveFileA handles both alike.
      errno = EEXIST;
      return false;
    }
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool MoveFileA(const char* existingName, const char* newName) {
  HostPath from;
  HostPath to;
  if (!Map(existingName, from) || !Map(newName, to)) return false;
  if (!RequireExisting(from)) return false;
  // A path without components is the root of a drive, which cannot be moved.
  if (from.windows.components.empty()) return Fail(ERROR_ACCESS_DENIED);
  if (!to.parentExists) return Fail(ERROR_PATH_NOT_FOUND);
  std::string target = to.host;
  if (to.exists) {
    // An existing target is acceptable only when it is the source itself under another spelling.
    if (!SameEntry(from.host, to.host) || to.windows.components.empty()) {
      return Fail(ERROR_ALREADY_EXISTS);
    }
    // The mapped path has the spelling found on disk, so the requested letter case must be put
    // back from the Windows path.
    target = WithLastName(to.host, to.windows.components.back());
    if (target == from.host) return true;
  }
  if (RenameNoReplace(from.host, target, to.exists)) return true;
  if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  // EXDEV means the two paths lie on different host file systems, where a rename is impossible and
  // a copy is needed.
  if (errno != EXDEV) return Fail(WinErrorFromErrno(errno));
  if (IsHostFolder(from.host)) return Fail(ERROR_NOT_SAME_DEVICE);
  // Asking for a new file keeps the no-overwrite rule in the copy as well. The source is unlinked
  // only after the copy has been closed.
  if (!CopyHostFile(from.host, target, true)) return false;
  ::unlink(from.host.c_str());
  return true;
}

bool DeleteFileA(const char* fileName) {
  HostPath mapped;
  if (!Map(fileName, mapped) || !RequireExisting(mapped)) return false;
  if (IsHostFolder(mapped.host)) return Fail(ERROR_ACCESS_DENIED);
  // Windows refuses to delete a read-only file; on the host that is a file
  // its owner may not write (the folder's permission alone would let unlink
  // through, and always does for root).
  if (!OwnerMayWrite(mapped.host)) return Fail(ERROR_ACCESS_DENIED);
  if (::unlink(mapped.host.c_str()) != 0) return Fail(WinErrorFromErrno(errno));
  return true;
}

bool CreateDirectoryA(const char* pathName, const SECURITY_ATTRIBUTES* /*security*/) {
  HostPath mapped;
  if (!Map(pathName, mapped)) return false;
  if (mapped.exists) return Fail(ERROR_ALREADY_EXISTS);
  if (!mapped.parentExists) return Fail(ERROR_PATH_NOT_FOUND);
  if (::mkdir(mapped.host.c_str(), 0777) != 0) {
    // ENOENT here means the parent disappeared after mapping, so it is reported as a missing path,
    // not a missing file.
    return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : WinErrorFromErrno(errno));
  }
  return true;
}

bool RemoveDirectoryA(const char* pathName) {
  HostPath mapped;
  if (!Map(pathName, mapped) || !RequireExisting(mapped)) return false;
  if (!IsHostFolder(mapped.host)) return Fail(ERROR_DIRECTORY);
  if (mapped.windows.components.empty()) return Fail(ERROR_ACCESS_DENIED);
  if (::rmdir(mapped.host.c_str()) != 0) {
    // POSIX lets rmdir report a non-empty folder with either of these values.
    return Fail(errno == EEXIST || errno == ENOTEMPTY ? ERROR_DIR_NOT_EMPTY : WinErrorFromErrno(errno));
  }
  return true;
}

bool CopyFileA(const char* existingName, const char* newName, bool failIfExists) {
  HostPath from;
  HostPath to;
  if (!Map(existingName, from) || !Map(newName, to)) return false;
  if (!RequireExisting(from)) return false;
  if (IsHostFolder(from.host)) return Fail(ERROR_ACCESS_DENIED);
  if (!to.parentExists) return Fail(ERROR_PATH_NOT_FOUND);
  if (to.exists && failIfExists) return Fail(ERROR_FILE_EXISTS);
  // Opening the target would empty it, and here it is also the source, so this must be refused
  // before any file is opened.
  if (to.exists && SameEntry(from.host, to.host)) return Fail(ERROR_SHARING_VIOLATION);
  return CopyHostFile(from.host, to.host, false);
}

}  // namespace platform
