/*
 * Expands or compresses one host file into another by opening both and handing the descriptors to
 * the copy and compression routines. ExpandFile and CompressFile keep an order that matters: the
 * input is opened first and compared with the output path, and only then is the output created,
 * since creation truncates. The output is closed explicitly so that a late write error reaches the
 * caller. CompressedFileName works on the name alone.
 */
#include "platform/lz/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "platform/files/host/fd_stream.h"
#include "platform/lz/lz_copy.h"
#include "platform/lz/lz_error.h"
#include "platform/lz/szdd_compressor.h"

namespace platform {
namespace {

// Closes a descriptor when the scope ends.
class ScopedFd {
 public:
  explicit ScopedFd(int fd) : fd_(fd) {}
  ~ScopedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close (the last chance for a write
  // error to show) succeeded.
  bool Close() {
    int fd = fd_;
    // Cleared before the close so that the destructor does not close the same number again, which
    // by then may belong to another file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Without blocking: a named pipe given as input must not hang the tool.
int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }
int CreateForWriting(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Creating the output would empty the input when both name one file.
bool IsSameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  // Device and inode decide, so links and different spellings of one path match. An output that
  // does not exist yet fails stat and counts as different.
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

long ExpandFile(const std::string& hostIn, const std::string& hostOut) {
  ScopedFd in(OpenForReading(hostIn));
  if (in.get() < 0) return LZERROR_BADINHANDLE;
  if (IsSameFile(in.get(), hostOut)) return LZERROR_BADOUTHANDLE;
  ScopedFd out(CreateForWriting(hostOut));
  if (out.get() < 0) return LZERROR_BADOUTHANDLE;
  long result = CopyExpandingFd(in.get(), out.get());
  // An error from the copy itself wins over a failed close.
  if (!out.Close() && result >= 0) return LZERROR_WRITE;
  return result;
}

long CompressFile(const std::string& hostIn, const std::string& hostOut) {
  ScopedFd in(OpenForReading(hostIn));
  if (in.get() < 0) return LZERROR_BADINHANDLE;
  struct stat info {};
  if (::fstat(in.get(), &info) != 0) return LZERROR_READ;
  // CompressSzdd takes the length as 32 bits, so a larger size must be refused before the cast
  // cuts it.
  if (static_cast<std::uint64_t>(info.st_size) > UINT32_MAX) return LZERROR_BADVALUE;
  if (IsSameFile(in.get(), hostOut)) return LZERROR_BADOUTHANDLE;
  ScopedFd out(CreateForWriting(hostOut));
  if (out.get() < 0) return LZERROR_BADOUTHANDLE;
  std::size_t slash = hostIn.find_last_of('/');
  std::string name = slash == std::string::npos ? hostIn : hostIn.substr(slash + 1);
  char last = name.empty() ? '\0' : name.back();
  FdSource source(in.get());
  FdSink sink(out.get());
  long result = CompressSzdd(source, static_cast<std::uint32_t>(info.st_size), last, sink);
  if (!out.Close() && result >= 0) return LZERROR_WRITE;
  return result;
}

std::string CompressedFileName(const std::string& name) {
  std::size_t dot = name.find_last_of('.');
  std::size_t separator = name.find_last_of("\\/");
  // A dot before the last separator belongs to a folder: DIR.X/FILE becomes DIR.X/FILE._
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return name + "._";
  std::size_t extension = name.size() - dot - 1;
  if (extension >= 3) return name.substr(0, name.size() - 1) + "_";
  return name + "_";
}

}  // namespace platform
