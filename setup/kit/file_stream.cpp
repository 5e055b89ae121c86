/*
 * Wraps a file descriptor that is either opened here and owned, or borrowed through WriteInto.
 * Both entry points close the previous descriptor first, and reads and writes retry when a signal
 * interrupts them.
 */
#include "setup/kit/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

KitFileStream::~KitFileStream() { Close(); }

bool KitFileStream::OpenForReading(const std::string& path) {
  Close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat status {};
  // A regular file has a meaningful st_size, which Remaining depends on.
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
    Close();
    return false;
  }
  length_ = static_cast<std::uint64_t>(status.st_size);
  position_ = 0;
  return true;
}

void KitFileStream::WriteInto(int fd) {
  Close();
  fd_ = fd;
  owned_ = false;
  length_ = 0;
  position_ = 0;
}

bool KitFileStream::Close() {
  if (fd_ < 0) return true;
  // A borrowed descriptor skips ::close and counts as success.
  const bool closed = !owned_ || ::close(fd_) == 0;
  fd_ = -1;
  // OpenForReading does not set this itself, so it must be restored here.
  owned_ = true;
  return closed;
}

std::ptrdiff_t KitFileStream::Read(std::uint8_t* buffer, std::size_t size) {
  if (fd_ < 0) return -1;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) {
      position_ += static_cast<std::uint64_t>(got);
      return got;
    }
    if (errno != EINTR) return -1;
  }
}

bool KitFileStream::Write(const std::uint8_t* data, std::size_t size) {
  if (fd_ < 0) return false;
  while (size > 0) {
    const ssize_t put = ::write(fd_, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += put;
    // A write may take just part of the data; the loop continues with the rest.
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

std::uint64_t KitFileStream::Remaining() const {
  // Yields 0 instead of wrapping if the file grew after opening.
  return position_ < length_ ? length_ - position_ : 0;
}
