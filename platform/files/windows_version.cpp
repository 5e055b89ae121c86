/*
 * Answers which Windows version the process should see, by looking up a configured name in a fixed
 * table. CurrentWindowsVersion asks the program's own registry key, then the global key, then
 * falls back to a constant. GetVersionExA and IsWin9xFamily both go through it, and nothing is
 * cached here, so each call reads the registry again and a changed setting shows at the next call.
 */
#include "platform/files/windows_version.h"

#include <errno.h>

#include <cstring>
#include <string>

#include "platform/files/file_errors.h"
#include "platform/files/registry_text.h"
#include "platform/text/ansi.h"

namespace platform {

namespace {

// One accepted name and its version; a version with several names has a row for each. In the 9x
// rows the build packs three numbers: 0x040A08AE for win98 is 4 and 10 in the high word and 2222
// in the low one.
struct NamedVersion {
  const char* name;
  WindowsVersion version;
};

constexpr std::uint32_t kWin32s = VER_PLATFORM_WIN32s;
constexpr std::uint32_t k9x = VER_PLATFORM_WIN32_WINDOWS;
constexpr std::uint32_t kNt = VER_PLATFORM_WIN32_NT;

// The versions Wine can be told to be, with what GetVersionExA reports for
// each. Windows 9x puts major and minor into the high word of the build.
constexpr NamedVersion kVersions[] = {
    {"win20", {2, 0, 0, kWin32s, "Win32s 1.3"}},
    {"win30", {3, 0, 0, kWin32s, "Win32s 1.3"}},
    {"win31", {3, 10, 0, kWin32s, "Win32s 1.3"}},
    {"win95", {4, 0, 0x040003B6, k9x, ""}},
    {"win98", {4, 10, 0x040A08AE, k9x, " A "}},
    {"winme", {4, 90, 0x045A0BB8, k9x, " "}},
    {"nt351", {3, 51, 1057, kNt, "Service Pack 5"}},
    {"nt40", {4, 0, 1381, kNt, "Service Pack 6a"}},
    {"win2000", {5, 0, 2195, kNt, "Service Pack 4"}},
    {"win2k", {5, 0, 2195, kNt, "Service Pack 4"}},
    {"nt2k", {5, 0, 2195, kNt, "Service Pack 4"}},
    {"nt2000", {5, 0, 2195, kNt, "Service Pack 4"}},
    {"winxp", {5, 1, 2600, kNt, "Service Pack 3"}},
    {"winxp64", {5, 2, 3790, kNt, "Service Pack 2"}},
    {"win2003", {5, 2, 3790, kNt, "Service Pack 2"}},
    {"win2k3", {5, 2, 3790, kNt, "Service Pack 2"}},
    {"vista", {6, 0, 6002, kNt, "Service Pack 2"}},
    {"winvista", {6, 0, 6002, kNt, "Service Pack 2"}},
    {"win2008", {6, 0, 6002, kNt, "Service Pack 2"}},
    {"win2k8", {6, 0, 6002, kNt, "Service Pack 2"}},
    {"win2008r2", {6, 1, 7601, kNt, "Service Pack 1"}},
    {"win2k8r2", {6, 1, 7601, kNt, "Service Pack 1"}},
    {"win7", {6, 1, 7601, kNt, "Service Pack 1"}},
    {"win8", {6, 2, 9200, kNt, ""}},
    {"win81", {6, 3, 9600, kNt, ""}},
    {"win10", {10, 0, 19045, kNt, ""}},
    {"win11", {10, 0, 22000, kNt, ""}},
};

// The same values as the win10 row; keep the two in step.
constexpr WindowsVersion kDefaultVersion = {10, 0, 19045, kNt, ""};

// An unreadable value and an unknown name both give nothing, so a misspelt per-program version
// falls through to the global key instead of hiding it.
std::optional<WindowsVersion> VersionFromKey(const std::string& key) {
  std::string name;
  if (!ReadRegistryString(HKEY_CURRENT_USER, key, "Version", name)) return std::nullopt;
  return WindowsVersionFromName(name);
}

}  // namespace

// The returned copy still points at the table's servicePack literal, which lives as long as the
// process.
std::optional<WindowsVersion> WindowsVersionFromName(std::string_view name) {
  for (const NamedVersion& entry : kVersions) {
    // Wine's own reader wants lower case; its configuration tool takes any
    // case, and so do we.
    if (AnsiEqualNoCase(name, entry.name)) return entry.version;
  }
  return std::nullopt;
}

WindowsVersion CurrentWindowsVersion() {
  // A per-program setting wins over the global one, as in Wine.
  const std::string program = std::string(program_invocation_short_name) + ".exe";
  // For a program started as /opt/setup the key ends in "AppDefaults\setup.exe", since the short
  // name leaves out the folders.
  if (auto version = VersionFromKey("Software\\Wine\\AppDefaults\\" + program)) return *version;
  if (auto version = VersionFromKey("Software\\Wine")) return *version;
  return kDefaultVersion;
}

bool IsWin9xFamily() { return CurrentWindowsVersion().platformId == VER_PLATFORM_WIN32_WINDOWS; }

bool GetVersionExA(OSVERSIONINFOA* info) {
  // The caller sets the size field beforehand, and a default-constructed structure already has it
  // right. A different size, even a larger one, is refused before anything is written to `info`.
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  const WindowsVersion version = CurrentWindowsVersion();
  info->dwMajorVersion = version.major;
  info->dwMinorVersion = version.minor;
  info->dwBuildNumber = version.build;
  info->dwPlatformId = version.platformId;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  // Copies at most 127 characters; the last byte, cleared above, keeps the text terminated.
  std::strncpy(info->szCSDVersion, version.servicePack, sizeof info->szCSDVersion - 1);
  return true;
}

}  // namespace platform
