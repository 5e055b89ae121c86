/*
 * Works out the Windows and system folders of the current image and hands them out as strings or
 * through the Win32 buffer calls. The Windows version picks the system folder's name, the folders
 * on disk can overrule it, and InImageCase then gives the path its on-disk spelling. Nothing is
 * cached here, so each call looks again.
 */
#include "platform/files/system_folders.h"

#include <cstring>

#include "platform/files/file_errors.h"
#include "platform/files/file_status.h"
#include "platform/files/host_path_map.h"
#include "platform/files/windows_version.h"
#include "platform/text/ansi.h"

namespace platform {

namespace {

// `path` in the case its existing folders have in the image.
std::string InImageCase(const std::string& path) {
  HostPath mapped;
  if (MapWindowsPath(path, mapped) != ERROR_SUCCESS) return path;
  std::string result = mapped.windows.root;
  std::string host;
  if (HostRootOf(mapped.windows, host) != ERROR_SUCCESS) return path;
  // Walks down from the root, so folders Windows/System32 turn "C:\windows\system32" into
  // "C:\Windows\System32". After the first missing name `host` no longer leads to the parent, so
  // the remaining names are copied without a lookup.
  bool found = true;
  for (const std::string& component : mapped.windows.components) {
    std::string onDisk = found ? FindNameNoCase(host, component) : std::string();
    if (onDisk.empty()) {
      found = false;
      result += '\\';
      result += component;
      continue;
    }
    host += '/';
    host += onDisk;
    result += '\\';
    result += AnsiFromUtf8(onDisk);
  }
  return result;
}

std::uint32_t CopyOut(const std::string& text, char* buffer, std::uint32_t size) {
  const auto length = static_cast<std::uint32_t>(text.size());
  // Success returns the length without the zero, a short buffer the size with it. "C:\windows" has
  // 10 characters, so a size of 10 gives 11 and writes nothing.
  if (buffer == nullptr || size <= length) return length + 1;
  std::memcpy(buffer, text.c_str(), length + 1);
  return length;
}

}  // namespace

std::string WindowsDirectory() { return InImageCase("C:\\windows"); }

std::string SystemDirectory() {
  // `other` is used only when it exists and `family` does not. With neither on disk, the version's
  // own name is returned.
  const char* family = IsWin9xFamily() ? "C:\\windows\\system" : "C:\\windows\\system32";
  const char* other = IsWin9xFamily() ? "C:\\windows\\system32" : "C:\\windows\\system";
  // An image laid out for the other family keeps the folder it has.
  if (!FileExists(family) && FileExists(other)) return InImageCase(other);
  return InImageCase(family);
}

std::uint32_t GetSystemDirectoryA(char* buffer, std::uint32_t size) {
  return CopyOut(SystemDirectory(), buffer, size);
}

std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size) {
  return CopyOut(WindowsDirectory(), buffer, size);
}

}  // namespace platform
