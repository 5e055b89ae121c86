// Windows error codes of the file, drive and network calls that the shared
// list in platform/win_types.h does not carry, and the thread's last error
// that those calls set, as GetLastError / SetLastError do.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace platform {

inline constexpr long ERROR_NOT_SAME_DEVICE = 17;
inline constexpr long ERROR_NO_MORE_FILES = 18;
inline constexpr long ERROR_WRITE_PROTECT = 19;
inline constexpr long ERROR_DEV_NOT_EXIST = 55;
inline constexpr long ERROR_ALREADY_ASSIGNED = 85;
inline constexpr long ERROR_BAD_PATHNAME = 161;
inline constexpr long ERROR_DIRECTORY = 267;
inline constexpr long ERROR_BAD_DEVICE = 1200;  // WN_BAD_LOCALNAME

// The last error of the calling thread. Every call of this layer that returns
// false (or 0) sets it; successful calls leave it alone, as Windows does.
long GetLastError();
void SetLastError(long error);

// The Windows error for a host errno value from a file operation.
long WinErrorFromErrno(int error);

}  // namespace platform
