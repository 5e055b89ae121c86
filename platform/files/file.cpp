/*
 * Wraps a stdio stream around a descriptor opened with POSIX flags and reports errors as Windows
 * codes. Open maps a Windows path and passes the host path to OpenHost, which opens and checks the
 * file; Read, Write and Seek then share the one stream. Two flags record whether the last transfer
 * was a read or a write, because stdio needs a flush or seek between them. Reported failures pass
 * through Fail, which sets both the object's error and the thread's last error; later successful
 * transfers do not clear them.
 */
#include "platform/files/file.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/file_errors.h"
#include "platform/files/host_path_map.h"

namespace platform {

namespace {

int OpenFlags(FileMode mode) {
  switch (mode) {
    case FileMode::Read:
      return O_RDONLY;
    case FileMode::ReadWrite:
      return O_RDWR;
    case FileMode::CreateAlways:
      return O_RDWR | O_CREAT | O_TRUNC;
    // O_EXCL makes the existence test and the creation one step, so no other process can slip a
    // file in between.
    case FileMode::CreateNew:
      return O_RDWR | O_CREAT | O_EXCL;
    case FileMode::Truncate:
      return O_RDWR | O_TRUNC;
  }
  return O_RDONLY;
}

bool Creates(FileMode mode) { return mode == FileMode::CreateAlways || mode == FileMode::CreateNew; }

// When the open may create the file, ENOENT means that a folder on the way is absent. EEXIST is
// caught here because the general table turns it into ERROR_ALREADY_EXISTS.
long OpenError(int error, FileMode mode) {
  if (error == EEXIST) return ERROR_FILE_EXISTS;
  if (error == ENOENT && Creates(mode)) return ERROR_PATH_NOT_FOUND;
  return WinErrorFromErrno(error);
}

}  // namespace

File::~File() { Close(); }

// Leaves the source without a stream, so its destructor closes nothing and the file keeps a single
// owner.
File::File(File&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)),
      hostPath_(std::move(other.hostPath_)),
      error_(other.error_),
      lastWasWrite_(other.lastWasWrite_),
      lastWasRead_(other.lastWasRead_) {}

File& File::operator=(File&& other) noexcept {
  // Without this test a move onto itself would close the file.
  if (this != &other) {
    Close();
    stream_ = std::exchange(other.stream_, nullptr);
    hostPath_ = std::move(other.hostPath_);
    error_ = other.error_;
    lastWasWrite_ = other.lastWasWrite_;
    lastWasRead_ = other.lastWasRead_;
  }
  return *this;
}

bool File::Fail(long error) {
  error_ = error;
  SetLastError(error);
  return false;
}

bool File::Open(const std::string& windowsPath, FileMode mode) {
  // Closing before the path is mapped means that a failed Open leaves the object closed, whatever
  // the reason.
  Close();
  platform::HostPath mapped;
  const long error = MapWindowsPath(windowsPath, mapped);
  if (error != ERROR_SUCCESS) return Fail(error);
  if (!mapped.exists && !Creates(mode)) {
    return Fail(mapped.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
  }
  // Creating modes make the file but not the folders above it.
  if (!mapped.parentExists) return Fail(ERROR_PATH_NOT_FOUND);
  return OpenHost(mapped.host, mode);
}

bool File::OpenHost(const std::string& hostPath, FileMode mode) {
  Close();
  // Reading never blocks on a named pipe in place of a file.
  const int nonBlocking = mode == FileMode::Read ? O_NONBLOCK : 0;
  // O_CLOEXEC keeps the descriptor out of programs started by exec. The mode 0666 is reduced by
  // the process's umask.
  const int descriptor = ::open(hostPath.c_str(), OpenFlags(mode) | O_CLOEXEC | nonBlocking, 0666);
  if (descriptor < 0) return Fail(OpenError(errno, mode));
  struct stat info {};
  // open accepts a folder for reading, so folders have to be turned away here.
  if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(descriptor);
    return Fail(ERROR_ACCESS_DENIED);
  }
  // Creation and truncation were done by open; the stream mode only has to match the descriptor's
  // access.
  stream_ = ::fdopen(descriptor, mode == FileMode::Read ? "rb" : "r+b");
  if (stream_ == nullptr) {
    ::close(descriptor);
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  hostPath_ = hostPath;
  error_ = ERROR_SUCCESS;
  lastWasRead_ = lastWasWrite_ = false;
  return true;
}

std::uint32_t File::Read(void* buffer, std::uint32_t count) {
  if (stream_ == nullptr) return Fail(ERROR_INVALID_HANDLE), 0;
  // The C library needs a flush between a write and a read.
  if (lastWasWrite_ && std::fflush(stream_) != 0) return Fail(WinErrorFromErrno(errno)), 0;
  lastWasWrite_ = false;
  lastWasRead_ = true;
  const std::size_t done = std::fread(buffer, 1, count, stream_);
  // A short count alone is the end of the file; ferror tells a real fault from it. The bytes read
  // before the fault are still returned.
  if (done < count && std::ferror(stream_)) {
    std::clearerr(stream_);
    Fail(ERROR_READ_FAULT);
  }
  return static_cast<std::uint32_t>(done);
}

bool File::Write(const void* buffer, std::uint32_t count) {
  if (stream_ == nullptr) return Fail(ERROR_INVALID_HANDLE);
  // ... and a seek between a read and a write.
  if (lastWasRead_ && ::fseeko(stream_, 0, SEEK_CUR) != 0) return Fail(WinErrorFromErrno(errno));
  lastWasRead_ = false;
  lastWasWrite_ = true;
  if (std::fwrite(buffer, 1, count, stream_) != count) {
    // Saved at once, since a later library call may change errno.
    const int error = errno;
    std::clearerr(stream_);
    // Writing to a stream opened for reading gives EBADF. The handle itself is valid, so this is
    // reported as denied access.
    return Fail(error == EBADF ? ERROR_ACCESS_DENIED : WinErrorFromErrno(error));
  }
  return true;
}

bool File::Seek(std::int64_t offset, SeekOrigin origin) {
  if (stream_ == nullptr) return Fail(ERROR_INVALID_HANDLE);
  std::int64_t base = 0;
  if (origin == SeekOrigin::Current) base = static_cast<std::int64_t>(GetPosition());
  if (origin == SeekOrigin::End) base = static_cast<std::int64_t>(GetLength());
  // Refuses a target before the start: at position 10 an offset of -10 reaches byte 0, while -11
  // fails.
  if (offset < -base) return Fail(ERROR_INVALID_PARAMETER);
  if (::fseeko(stream_, static_cast<off_t>(base + offset), SEEK_SET) != 0) {
    return Fail(WinErrorFromErrno(errno));
  }
  // The seek already meets stdio's rule for switching direction, so the next transfer needs no
  // extra flush or seek.
  lastWasRead_ = lastWasWrite_ = false;
  return true;
}

std::uint64_t File::GetPosition() const {
  if (stream_ == nullptr) return 0;
  const off_t position = ::ftello(stream_);
  return position < 0 ? 0 : static_cast<std::uint64_t>(position);
}

std::uint64_t File::GetLength() const {
  if (stream_ == nullptr) return 0;
  // fstat sees only what has reached the host, so buffered bytes must be pushed out before the
  // size is taken.
  if (lastWasWrite_) std::fflush(stream_);
  struct stat info {};
  if (::fstat(::fileno(stream_), &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

bool File::Flush() {
  if (stream_ == nullptr) return Fail(ERROR_INVALID_HANDLE);
  if (std::fflush(stream_) != 0) return Fail(WinErrorFromErrno(errno));
  return true;
}

bool File::Close() {
  if (stream_ == nullptr) return true;
  // The pointer is cleared first because fclose ends the stream even when it fails; a second Close
  // must not touch it again.
  std::FILE* stream = std::exchange(stream_, nullptr);
  if (std::fclose(stream) != 0) return Fail(WinErrorFromErrno(errno));
  return true;
}

void File::Abort() {
  if (stream_ == nullptr) return;
  // Drops the buffered bytes that fclose would otherwise write. Bytes already handed to the host
  // stay in the file.
  __fpurge(stream_);
  std::fclose(std::exchange(stream_, nullptr));
}

}  // namespace platform
