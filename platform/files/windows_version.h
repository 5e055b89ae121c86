// The Windows version the machine image claims to be, from HKCU\Software\Wine
// "Version" as Wine reads it, and the calls that report it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

inline constexpr std::uint32_t VER_PLATFORM_WIN32s = 0;
inline constexpr std::uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr std::uint32_t VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA {
  std::uint32_t dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
  std::uint32_t dwMajorVersion = 0;
  std::uint32_t dwMinorVersion = 0;
  std::uint32_t dwBuildNumber = 0;
  std::uint32_t dwPlatformId = 0;
  char szCSDVersion[128] = {};
};

struct WindowsVersion {
  std::uint32_t major;
  std::uint32_t minor;
  std::uint32_t build;  // as GetVersionExA reports it (Windows 9x: with 0xMMmm0000)
  std::uint32_t platformId;
  const char* servicePack;
};

// The version of a Wine version name ("win95", "nt40", "win2k", "win10",
// ...; lower case, as Wine matches it); nothing for an unknown name.
std::optional<WindowsVersion> WindowsVersionFromName(std::string_view name);

// The image's version: HKCU\Software\Wine "Version" when it names a known
// version, else Wine's default, Windows 10.
WindowsVersion CurrentWindowsVersion();

// Whether the image's version is of the Windows 95 family (95, 98, Me).
bool IsWin9xFamily();

// Fills `info`; false with ERROR_INSUFFICIENT_BUFFER when its size field is
// not sizeof(OSVERSIONINFOA).
bool GetVersionExA(OSVERSIONINFOA* info);

}  // namespace platform
