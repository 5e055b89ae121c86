/*
 * Moves bytes through a host descriptor for the stream interfaces, retrying calls that a signal
 * interrupts.
 */
#include "platform/files/host/fd_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

long FdSource::Read(std::uint8_t* buffer, std::size_t capacity) {
  for (;;) {
    ssize_t got = ::read(fd_, buffer, capacity);
    if (got >= 0) return static_cast<long>(got);
    if (errno != EINTR) return -1;
  }
}

std::uint64_t FdSource::Remaining() const {
  struct stat info {};
  // Only a regular file has a size that bounds what can still be read.
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return kUnknownLength;
  const off_t offset = ::lseek(fd_, 0, SEEK_CUR);
  if (offset < 0) return kUnknownLength;
  // A position at or past the end gives 0, avoiding a negative difference turned unsigned.
  return offset < info.st_size ? static_cast<std::uint64_t>(info.st_size - offset) : 0;
}

bool FdSink::Write(const std::uint8_t* data, std::size_t size) { return WriteAll(fd_, data, size); }

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t put = ::write(fd, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than offered: if 4 of 10 are taken, the loop continues with the
    // other 6.
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace platform
