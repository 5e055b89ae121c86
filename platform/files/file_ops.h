// The Windows file and folder operations on the machine image. Each returns
// true on success, or false with the last error set (file_errors.h).
#pragma once

#include <cstdint>

namespace platform {

struct SECURITY_ATTRIBUTES {
  std::uint32_t nLength = 0;
  void* lpSecurityDescriptor = nullptr;
  bool bInheritHandle = false;
};

// Renames or moves a file or folder. Fails with ERROR_ALREADY_EXISTS when the
// target exists (a change of letter case only is a rename of the same file),
// ERROR_FILE_NOT_FOUND when the source does not. A file moves across drives
// by copy and delete; a folder does not (ERROR_NOT_SAME_DEVICE).
bool MoveFileA(const char* existingName, const char* newName);

// Deletes a file; a folder gives ERROR_ACCESS_DENIED.
bool DeleteFileA(const char* fileName);

// Creates one folder; its parent must exist (else ERROR_PATH_NOT_FOUND).
// ERROR_ALREADY_EXISTS when a file or folder of that name exists. The
// security attributes are accepted and ignored.
bool CreateDirectoryA(const char* pathName, const SECURITY_ATTRIBUTES* security);

// Removes an empty folder: ERROR_DIR_NOT_EMPTY when it holds anything,
// ERROR_DIRECTORY when it is a file.
bool RemoveDirectoryA(const char* pathName);

// Copies a file, keeping its modification time; with failIfExists an
// existing target gives ERROR_FILE_EXISTS.
bool CopyFileA(const char* existingName, const char* newName, bool failIfExists);

}  // namespace platform
