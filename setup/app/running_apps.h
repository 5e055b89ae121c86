// Which Zezivi applications are running, told by the titles of the desktop's
// top-level windows. Each application has a bit; a window counts for the
// first application whose name its upper-cased title contains.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::uint32_t kAppWord = 0x01;
inline constexpr std::uint32_t kAppExcel = 0x02;
inline constexpr std::uint32_t kAppPowerPoint = 0x04;
inline constexpr std::uint32_t kAppProject = 0x08;
inline constexpr std::uint32_t kAppExchange = 0x10;
inline constexpr std::uint32_t kAppAccess = 0x20;
inline constexpr std::uint32_t kAppOutlook = 0x40;

// The bit of the application a window title names, or 0.
std::uint32_t RunningAppBit(const std::string& title);

// The mask of every top-level window's application; 0 without a display.
// `display` names the X display (null: $DISPLAY).
std::uint32_t ScanRunningApps(const char* display = nullptr);

// The names of the applications in `mask`, in bit order: the first four go
// to `first`, the rest to `second`, each column's names separated by "\n".
// Returns the number of names.
int RunningAppColumns(std::uint32_t mask, std::string& first, std::string& second);
