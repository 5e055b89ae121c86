/*
 * Turns host stat results into Windows size, time and attribute values. The calls that take a
 * Windows path map it and end in GetHostFileStatus, which does the work for a path that is already
 * a host one. On failure the last error is set and the caller's status is left unchanged.
 */
#include "platform/files/file_status.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/files/file_errors.h"
#include "platform/files/host_path_map.h"

namespace platform {

namespace {

// Attributes as Wine shows host files: folders are directories, files carry
// the archive bit, a file nobody may write is read-only, a dot name hidden.
std::uint32_t AttributesOf(const struct stat& info, const std::string& hostPath) {
  std::uint32_t attributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  // Mode 0444 has no write bit for owner, group or others and gives read-only; 0644 keeps the
  // owner's bit and does not.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  const auto slash = hostPath.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // The length check covers a path that ends in a slash and so has no last name.
  if (nameStart < hostPath.size() && hostPath[nameStart] == '.') attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes;
}

}  // namespace

bool GetHostFileStatus(const std::string& hostPath, FileStatus& status) {
  struct stat info {};
  // stat follows links, so a link is described by its target and a dangling one fails.
  if (::stat(hostPath.c_str(), &info) != 0) {
    SetLastError(WinErrorFromErrno(errno));
    return false;
  }
  status.isDirectory = S_ISDIR(info.st_mode);
  // The host's own size for a folder is not passed on.
  status.size = status.isDirectory ? 0 : static_cast<std::uint64_t>(info.st_size);
  status.attributes = AttributesOf(info, hostPath);
  status.modified = info.st_mtime;
  return true;
}

bool GetFileStatus(const std::string& windowsPath, FileStatus& status) {
  HostPath mapped;
  if (const long error = MapExistingWindowsPath(windowsPath, mapped); error != ERROR_SUCCESS) {
    SetLastError(error);
    return false;
  }
  return GetHostFileStatus(mapped.host, status);
}

bool FileExists(const std::string& windowsPath) {
  FileStatus ignored;
  return GetFileStatus(windowsPath, ignored);
}

std::uint32_t GetFileAttributesA(const char* windowsPath) {
  FileStatus status;
  // Must come before GetFileStatus, since building a std::string from a null pointer is undefined.
  if (windowsPath == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  return GetFileStatus(windowsPath, status) ? status.attributes : INVALID_FILE_ATTRIBUTES;
}

}  // namespace platform
