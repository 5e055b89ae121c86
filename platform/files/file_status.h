// What is known of a file or folder of the machine image without opening it.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr std::uint32_t FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr std::uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr std::uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

struct FileStatus {
  std::uint64_t size = 0;
  std::uint32_t attributes = 0;  // FILE_ATTRIBUTE_* bits
  std::time_t modified = 0;      // seconds since 1970, UTC
  bool isDirectory = false;
};

// Fills `status` for the file or folder at `windowsPath`; false with the last
// error (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ...) when it is missing.
bool GetFileStatus(const std::string& windowsPath, FileStatus& status);

// The same for a host path.
bool GetHostFileStatus(const std::string& hostPath, FileStatus& status);

bool FileExists(const std::string& windowsPath);  // file or folder

// Attributes, or INVALID_FILE_ATTRIBUTES with the last error set.
std::uint32_t GetFileAttributesA(const char* windowsPath);

}  // namespace platform
