// The result codes and constants of the Windows calls the programs make, with
// their Windows values, so that code above the platform layers reads as the
// behaviour it implements. Types are the standard ones: std::uint32_t for a
// DWORD, std::uint16_t for a WORD, bool for a BOOL, long for a LONG result.
#pragma once

#include <cstdint>

namespace platform {

// Error codes (winerror.h).
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_PATH_NOT_FOUND = 3;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr long ERROR_BAD_FORMAT = 11;
inline constexpr long ERROR_INVALID_DRIVE = 15;
inline constexpr long ERROR_NOT_READY = 21;
inline constexpr long ERROR_WRITE_FAULT = 29;
inline constexpr long ERROR_READ_FAULT = 30;
inline constexpr long ERROR_SHARING_VIOLATION = 32;
inline constexpr long ERROR_HANDLE_EOF = 38;
inline constexpr long ERROR_NOT_SUPPORTED = 50;
inline constexpr long ERROR_BAD_NETPATH = 53;
inline constexpr long ERROR_BAD_NET_NAME = 67;
inline constexpr long ERROR_FILE_EXISTS = 80;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_DISK_FULL = 112;
inline constexpr long ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr long ERROR_INVALID_NAME = 123;
inline constexpr long ERROR_DIR_NOT_EMPTY = 145;
inline constexpr long ERROR_BUSY = 170;
inline constexpr long ERROR_ALREADY_EXISTS = 183;
inline constexpr long ERROR_MORE_DATA = 234;
inline constexpr long ERROR_NO_MORE_ITEMS = 259;
inline constexpr long ERROR_NOT_CONNECTED = 2250;
inline constexpr long ERROR_BADDB = 1009;
inline constexpr long ERROR_KEY_DELETED = 1018;
inline constexpr long ERROR_NO_NETWORK = 1222;
inline constexpr long ERROR_CHILD_MUST_BE_VOLATILE = 1021;

// GetExitCodeThread while the thread runs.
inline constexpr std::uint32_t STILL_ACTIVE = 259;

// Dialog and message-box results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

}  // namespace platform
