// A buffered file of the machine image, opened by Windows path. Errors are
// returned (false, a short count) with the Windows error in Error(); nothing
// is thrown.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

enum class FileMode {
  Read,          // existing file, reading only
  ReadWrite,     // existing file, reading and writing
  CreateAlways,  // new or truncated file, reading and writing
  CreateNew,     // new file only (ERROR_FILE_EXISTS when it exists)
  Truncate,      // existing file only, emptied, reading and writing
};

enum class SeekOrigin { Begin, Current, End };

class File {
 public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;

  // Opens `windowsPath` in `mode`. False (with Error()) when it cannot be
  // opened; an open file is closed first.
  bool Open(const std::string& windowsPath, FileMode mode);
  // Opens a host path directly (for tools that work outside an image).
  bool OpenHost(const std::string& hostPath, FileMode mode);

  bool IsOpen() const { return stream_ != nullptr; }

  // Reads up to `count` bytes; returns how many were read (fewer at the end
  // of the file, and on a read error, which also sets Error()).
  std::uint32_t Read(void* buffer, std::uint32_t count);
  // Writes all `count` bytes or returns false (ERROR_DISK_FULL, ...).
  bool Write(const void* buffer, std::uint32_t count);
  // Moves the position; returns false for a position before the start.
  bool Seek(std::int64_t offset, SeekOrigin origin);
  std::uint64_t GetPosition() const;
  // Length in bytes, buffered writes included.
  std::uint64_t GetLength() const;
  bool Flush();
  // Flushes and closes; false when the last buffered bytes could not be
  // written. Closing a closed file succeeds.
  bool Close();
  // Closes without flushing what is still buffered, for abandoning a file.
  void Abort();

  long Error() const { return error_; }
  const std::string& HostPath() const { return hostPath_; }

 private:
  bool Fail(long error);
  std::FILE* stream_ = nullptr;
  std::string hostPath_;
  long error_ = 0;
  bool lastWasWrite_ = false;
  bool lastWasRead_ = false;
};

}  // namespace platform
