// The Windows and system folders of the machine image.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// "C:\windows\system32" (NT family) or "C:\windows\system" (Windows 95
// family), with the letter case the image's folders have when they exist.
std::string SystemDirectory();
std::string WindowsDirectory();

// Win32 shapes: copy with terminating zero, return the length; when `size`
// is too small, return the size needed (terminating zero included).
std::uint32_t GetSystemDirectoryA(char* buffer, std::uint32_t size);
std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size);

}  // namespace platform
