#include "platform/lz/lz_copy.h"

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <new>

#include "platform/lz/fd_stream.h"
#include "platform/lz/lz_error.h"
#include "platform/lz/szdd_expander.h"
#include "platform/lz/szdd_header.h"

namespace platform {
namespace {

constexpr std::size_t kCopyBlock = 256 * 1024;

}  // namespace

long CopyPlainFd(int in, int out) {
  std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[kCopyBlock]);
  if (!buffer) return LZERROR_GLOBALLOC;
  FdSource source(in);
  FdSink sink(out);
  long total = 0;
  for (;;) {
    long got = source.Read(buffer.get(), kCopyBlock);
    if (got < 0) return LZERROR_READ;
    if (got == 0) return total;
    if (!sink.Write(buffer.get(), static_cast<std::size_t>(got))) return LZERROR_WRITE;
    total += got;
  }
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
