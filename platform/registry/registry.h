// The Windows registry calls of the programs, on the machine image's hives:
// HKEY_LOCAL_MACHINE is the image's system.reg, HKEY_CURRENT_USER its
// user.reg. Results are Windows error codes (platform/win_types.h). Names are
// ANSI text; they compare without regard to case and keep their case.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"

namespace platform {

struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;

extern const HKEY HKEY_LOCAL_MACHINE;
extern const HKEY HKEY_CURRENT_USER;

// Access rights.
inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_NOTIFY = 0x0010;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;
inline constexpr std::uint32_t KEY_WOW64_64KEY = 0x0100;
inline constexpr std::uint32_t KEY_WOW64_32KEY = 0x0200;

inline constexpr std::uint32_t REG_OPTION_NON_VOLATILE = 0;
inline constexpr std::uint32_t REG_CREATED_NEW_KEY = 1;
inline constexpr std::uint32_t REG_OPENED_EXISTING_KEY = 2;

// Value types.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

long RegOpenKeyExA(HKEY key, const char* subKey, std::uint32_t options, std::uint32_t access,
                   HKEY* result);
long RegCreateKeyExA(HKEY key, const char* subKey, std::uint32_t reserved, const char* keyClass,
                     std::uint32_t options, std::uint32_t access, const void* security,
                     HKEY* result, std::uint32_t* disposition);
long RegQueryValueExA(HKEY key, const char* valueName, std::uint32_t* reserved,
                      std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataSize);
long RegSetValueExA(HKEY key, const char* valueName, std::uint32_t reserved, std::uint32_t type,
                    const std::uint8_t* data, std::uint32_t dataSize);
long RegEnumKeyA(HKEY key, std::uint32_t index, char* name, std::uint32_t nameSize);
long RegEnumValueA(HKEY key, std::uint32_t index, char* name, std::uint32_t* nameSize,
                   std::uint32_t* reserved, std::uint32_t* type, std::uint8_t* data,
                   std::uint32_t* dataSize);
long RegDeleteKeyA(HKEY key, const char* subKey);
long RegDeleteValueA(HKEY key, const char* valueName);
long RegCloseKey(HKEY key);

// Why the last call of this thread that failed for a reason beyond the
// caller's arguments failed, for tools to print: a damaged hive
// ("<file>:<line>: ..."), a Wine server running for the image, a hive file
// that could not be written. Also set when a damaged hive is read. Never
// cleared by later successes.
std::string RegistryLastError();

// Forgets the hives read so far; the next call reads the files again.
// Handles stay valid.
void RegistryFlushCache();

// A number that moves whenever this process's view of the hives may have
// changed: a change made through these calls, a hive read (again) from its
// file, a hive forgotten. Equal numbers mean every query answers as before,
// so a caller can tell that writing the same values again would change
// nothing.
std::uint64_t RegistryChangeCount();

}  // namespace platform
