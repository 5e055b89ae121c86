#include "platform/lz/lz_copy.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <new>

#include "platform/files/host/fd_stream.h"
#include "platform/lz/lz_error.h"
#include "platform/lz/szdd_expander.h"
#include "platform/lz/szdd_header.h"

namespace platform {
namespace {

constexpr std::size_t kCopyBlock = 256 * 1024;
constexpr std::size_t kKernelCopyChunk = std::size_t{1} << 30;
// Up to this size a plain file is read whole with its signature and written
// from memory: one read and one write cost the kernel less than a signature
// read and a copy_file_range (which goes through a pipe of the page cache).
constexpr std::size_t kSmallFileCopy = 32 * 1024;

// Lets the kernel move the bytes (no trip through our memory, and a
// filesystem may share the blocks). Adds what it copied to `total` and
// returns true when the source's end was reached. Returns false, positions
// advanced past what was copied, when the rest must go through a buffer:
// descriptors the call does not serve (pipes, O_APPEND, other filesystems,
// old kernels), and also any real fault, which the buffered copy then meets
// and reports itself.
bool CopyInKernel(int in, int out, long& total) {
  for (;;) {
    const ssize_t moved = ::copy_file_range(in, nullptr, out, nullptr, kKernelCopyChunk, 0);
    if (moved < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Files of pseudo filesystems (/proc) look empty to the call; an empty
    // start is left to read(), which tells them from empty files.
    if (moved == 0) return total > 0;
    total += static_cast<long>(moved);
  }
}

long CopyThroughBuffer(int in, int out, long total) {
  std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[kCopyBlock]);
  if (!buffer) return LZERROR_GLOBALLOC;
  FdSource source(in);
  FdSink sink(out);
  for (;;) {
    long got = source.Read(buffer.get(), kCopyBlock);
    if (got < 0) return LZERROR_READ;
    if (got == 0) return total;
    if (!sink.Write(buffer.get(), static_cast<std::size_t>(got))) return LZERROR_WRITE;
    total += got;
  }
}

// CopyInKernel from offset `offset` of `in` (its position left alone), for
// a source of `length` bytes: each call asks for one byte beyond what should
// be left, so a call that brings exactly the rest has met the end and no
// further call is needed to find it.
bool CopyInKernelFrom(int in, off_t& offset, std::uint64_t length, int out, long& total) {
  for (;;) {
    const std::uint64_t left = length > static_cast<std::uint64_t>(offset) ? length - offset : 0;
    const std::size_t ask = left < kKernelCopyChunk ? static_cast<std::size_t>(left) + 1 : kKernelCopyChunk;
    const ssize_t moved = ::copy_file_range(in, &offset, out, nullptr, ask, 0);
    if (moved < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (moved == 0) return total > 0;  // an empty start is left to read(), as in CopyInKernel
    total += static_cast<long>(moved);
    if (static_cast<std::size_t>(moved) < ask && static_cast<std::uint64_t>(offset) == length) return true;
  }
}

// A small file of `length` bytes (not empty: pseudo files look empty) read
// with one byte more, so that a read bringing exactly `length` has met the
// end. A file that has changed size since is copied on to its end.
long CopySmallRegularFd(int in, std::uint64_t length, int out) {
  std::uint8_t bytes[kSmallFileCopy + 1];
  const ssize_t got = ::pread(in, bytes, static_cast<std::size_t>(length) + 1, 0);
  if (got < 0) return LZERROR_READ;
  const auto size = static_cast<std::size_t>(got);
  if (HasSzddSignature(bytes, size)) return CopyExpandingFd(in, out);
  if (!WriteAll(out, bytes, size)) return LZERROR_WRITE;
  if (size == length) return got;
  if (::lseek(in, got, SEEK_SET) != got) return LZERROR_READ;
  return CopyThroughBuffer(in, out, got);
}

}  // namespace

long CopyExpandingRegularFd(int in, std::uint64_t length, int out) {
  if (length > 0 && length <= kSmallFileCopy) return CopySmallRegularFd(in, length, out);
  std::uint8_t signature[kSzddSignatureSize];
  const ssize_t got = ::pread(in, signature, sizeof signature, 0);
  if (got < 0) return LZERROR_READ;
  if (HasSzddSignature(signature, static_cast<std::size_t>(got))) return CopyExpandingFd(in, out);
  off_t offset = 0;
  long total = 0;
  if (CopyInKernelFrom(in, offset, length, out, total)) return total;
  if (::lseek(in, offset, SEEK_SET) != offset) return LZERROR_READ;
  return CopyThroughBuffer(in, out, total);
}

long CopyPlainFd(int in, int out) {
  long total = 0;
  if (CopyInKernel(in, out, total)) return total;
  return CopyThroughBuffer(in, out, total);
}

bool IsSzddFd(int in) {
  std::uint8_t signature[kSzddSignatureSize];
  if (::lseek(in, 0, SEEK_SET) != 0) return false;
  std::size_t got = 0;
  while (got < sizeof signature) {
    ssize_t n = ::read(in, signature + got, sizeof signature - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return HasSzddSignature(signature, got);
}

long CopyExpandingFd(int in, int out) {
  bool compressed = IsSzddFd(in);
  if (::lseek(in, 0, SEEK_SET) != 0) return LZERROR_READ;
  if (!compressed) return CopyPlainFd(in, out);
  FdSource source(in);
  FdSink sink(out);
  return ExpandSzdd(source, sink);
}

}  // namespace platform
