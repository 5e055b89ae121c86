/*
 * Holds one process-wide current folder behind a mutex and reports it in the Win32 manner. A new
 * folder is mapped to the host and checked before it is stored, so a failed change leaves the old
 * value in place.
 */
#include "platform/files/current_directory.h"

#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/files/file_errors.h"
#include "platform/files/host_path_map.h"

namespace platform {

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::string& Current() {
  static std::string current = "C:\\";
  return current;
}

}  // namespace

std::string CurrentDirectory() {
  std::lock_guard<std::mutex> guard(Lock());
  return Current();
}

void ResetCurrentDirectory() {
  std::lock_guard<std::mutex> guard(Lock());
  Current() = "C:\\";
}

bool SetCurrentDirectoryA(const char* path) {
  if (path == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  HostPath mapped;
  if (const long error = MapExistingWindowsPath(path, mapped); error != ERROR_SUCCESS) {
    SetLastError(error);
    return false;
  }
  std::error_code ignored;
  if (!std::filesystem::is_directory(mapped.host, ignored)) {
    SetLastError(ERROR_DIRECTORY);
    return false;
  }
  // Taken only for the store. std::mutex is not recursive, so a mapping step that read
  // CurrentDirectory under this lock would deadlock.
  std::lock_guard<std::mutex> guard(Lock());
  Current() = mapped.windows.Full();
  return true;
}

std::uint32_t GetCurrentDirectoryA(std::uint32_t size, char* buffer) {
  const std::string current = CurrentDirectory();
  const auto length = static_cast<std::uint32_t>(current.size());
  // The size must cover the zero too: "C:\" has length 3, so a size of 3 returns 4 and copies
  // nothing.
  if (buffer == nullptr || size <= length) return length + 1;
  std::memcpy(buffer, current.c_str(), length + 1);
  return length;
}

}  // namespace platform
