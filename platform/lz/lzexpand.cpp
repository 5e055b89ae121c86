// The handle-level LZ calls on host files. Mapping Windows paths onto the
// machine image is in lz_open_file.cpp.
#include "platform/lz/lzexpand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_errors.h"
#include "platform/files/host/fd_stream.h"
#include "platform/lz/lz_copy.h"
#include "platform/lz/lz_handle_table.h"
#include "platform/lz/szdd_expander.h"

namespace platform {
namespace {

constexpr std::uint16_t kAccessMask = 0x0003;
constexpr std::uint16_t kKnownStyles = kAccessMask | OF_SHARE_MASK | OF_CREATE;

int OpenFlags(std::uint16_t style) {
  if (style & OF_CREATE) return O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC;
  switch (style & kAccessMask) {
    case OF_WRITE: return O_WRONLY | O_CLOEXEC;
    case OF_READWRITE: return O_RDWR | O_CLOEXEC;
    // A named pipe in place of a source must not block the open; the
    // regular-file check below then refuses it.
    default: return O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  }
}

// Reads the start of a readable file: an SZDD file must carry a whole header
// with mode 'A'; anything else is a plain file. Returns 0 or an LZERROR_*.
long SniffHeader(LzHandleEntry& entry) {
  std::uint8_t bytes[kSzddHeaderSize];
  ssize_t got = ::pread(entry.fd, bytes, sizeof bytes, 0);
  if (got < 0) return LZERROR_READ;
  if (!HasSzddSignature(bytes, static_cast<std::size_t>(got))) return 0;
  SzddHeader header;
  if (!ParseSzddHeader(bytes, static_cast<std::size_t>(got), header)) return LZERROR_READ;
  if (header.mode != kSzddModeA) return LZERROR_UNKNOWNALG;
  entry.szdd = header;
  return 0;
}

int Fail(OFSTRUCT* reOpenBuff, long error, int result) {
  if (reOpenBuff) reOpenBuff->nErrCode = static_cast<std::uint16_t>(error);
  return result;
}

}  // namespace

int LZOpenHostFile(const std::string& hostPath, OFSTRUCT* reOpenBuff, std::uint16_t style) {
  if ((style & ~kKnownStyles) != 0 || (style & kAccessMask) == kAccessMask) {
    return Fail(reOpenBuff, ERROR_INVALID_PARAMETER, static_cast<int>(LZERROR_BADVALUE));
  }
  LzHandleEntry entry;
  entry.fd = ::open(hostPath.c_str(), OpenFlags(style), 0644);
  if (entry.fd < 0) return Fail(reOpenBuff, WinErrorFromErrno(errno), static_cast<int>(LZERROR_BADINHANDLE));
  struct stat info {};
  if (::fstat(entry.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(entry.fd);
    return Fail(reOpenBuff, ERROR_ACCESS_DENIED, static_cast<int>(LZERROR_BADINHANDLE));
  }
  int flags = OpenFlags(style) & O_ACCMODE;
  entry.readable = flags != O_WRONLY;
  entry.writable = flags != O_RDONLY;
  if (entry.readable && !(style & OF_CREATE)) {
    long status = SniffHeader(entry);
    if (status != 0) {
      ::close(entry.fd);
      return Fail(reOpenBuff, ERROR_BAD_FORMAT, static_cast<int>(status));
    }
  }
  if (reOpenBuff) reOpenBuff->nErrCode = 0;
  return AddLzHandle(entry);
}

namespace {

long CopyFromEntry(const LzHandleEntry& in, int fd) {
  long result;
  if (in.szdd) {
    if (::lseek(in.fd, static_cast<off_t>(kSzddHeaderSize), SEEK_SET) < 0) return LZERROR_READ;
    FdSource from(in.fd);
    FdSink to(fd);
    result = ExpandSzddData(from, in.szdd->expandedLength, to);
  } else {
    if (::lseek(in.fd, 0, SEEK_SET) < 0) return LZERROR_READ;
    result = CopyPlainFd(in.fd, fd);
  }
  // The copy carries the source's modification time, as LZCopy does on
  // Windows; failing to set it does not fail the copy.
  struct stat info {};
  if (result >= 0 && ::fstat(in.fd, &info) == 0) {
    struct timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
    (void)::futimens(fd, times);
  }
  return result;
}

}  // namespace

long LZCopy(int source, int dest) {
  std::optional<LzHandleEntry> in = FindLzHandle(source);
  if (!in || !in->readable) return LZERROR_BADINHANDLE;
  std::optional<LzHandleEntry> out = FindLzHandle(dest);
  if (!out || !out->writable) return LZERROR_BADOUTHANDLE;
  return CopyFromEntry(*in, out->fd);
}

long LZCopyToHostFd(int source, int fd) {
  std::optional<LzHandleEntry> in = FindLzHandle(source);
  if (!in || !in->readable) return LZERROR_BADINHANDLE;
  if (fd < 0) return LZERROR_BADOUTHANDLE;
  return CopyFromEntry(*in, fd);
}

void LZClose(int handle) { (void)RemoveLzHandle(handle); }

}  // namespace platform
