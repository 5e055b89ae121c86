/*
 * Finds the cause of a failed copy by examining the host again in a fixed order: source, folder,
 * existing destination file, then room. The first check that fails decides the kind and the text.
 * The source is measured by counting bytes, and room by a short-lived probe file in the
 * destination folder. The judgement goes back to the caller; the per-thread record changes only
 * through NoteCopyFailure.
 */
#include "setup/engine/copy_failure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/host/fd_stream.h"
#include "platform/lz/szdd_expander.h"
#include "platform/lz/szdd_header.h"

namespace {

// Counts the expanded bytes and drops them, so a compressed source's length is learnt without a
// buffer or disk room.
class CountingSink : public platform::ByteSink {
 public:
  bool Write(const std::uint8_t*, std::size_t size) override {
    count_ += size;
    return true;
  }
  std::uint64_t Count() const { return count_; }

 private:
  std::uint64_t count_ = 0;
};

// How many bytes installing the source gives: its expanded length when it
// is SZDD-compressed and expanded, else its own length. Negative when it
// cannot be read or expanded.
long long BytesGiven(const std::string& hostSource, bool wholeFile) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the S_ISREG test below
  // then turns it away.
  const int fd = ::open(hostSource.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info {};
  long long given = -1;
  std::uint8_t header[platform::kSzddHeaderSize] = {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    // pread leaves the file offset at 0, so the expander reading the same descriptor still starts
    // at the header.
    const ssize_t got = ::pread(fd, header, sizeof header, 0);
    if (!wholeFile || got < 0 || !platform::HasSzddSignature(header, static_cast<std::size_t>(got))) {
      given = info.st_size;
    } else {
      platform::FdSource source(fd);
      CountingSink sink;
      const long expanded = platform::ExpandSzdd(source, sink);
      // A negative result of the expander passes through as the sign of failure.
      given = expanded < 0 ? expanded : static_cast<long long>(sink.Count());
    }
  }
  ::close(fd);
  return given;
}

std::string ErrorText(const std::string& path, int error) { return path + ": " + std::strerror(error); }

// Whether a file of `size` bytes has room in `folder`: reserving it says so
// exactly, where the file system can reserve; else the free space does.
bool HasRoomFor(const std::string& folder, std::uint32_t size, int& error) {
  const std::string probe = folder + "/~LXROOM.TMP";
  // O_EXCL spares an existing file of this name: the open fails with EEXIST, which returns true
  // with error set, so the caller reports no access rather than a full disk.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = errno;
    return error != ENOSPC && error != EDQUOT;
  }
  // posix_fallocate returns its error instead of setting errno, and refuses a length of 0 with
  // EINVAL, so an empty file skips it.
  const int reserved = size == 0 ? 0 : ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  ::close(fd);
  ::unlink(probe.c_str());
  error = reserved;
  if (reserved == 0) return true;
  if (reserved == ENOSPC || reserved == EDQUOT) return false;
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) != 0) return true;
  // With 16 blocks of 4096 bytes available, 65536 bytes fit and 65537 do not.
  return static_cast<unsigned long long>(space.f_bavail) * space.f_frsize >= size;
}

thread_local CopyFailure g_lastFailure;

}  // namespace

CopyFailure JudgeCopyFailure(const std::string& hostSource, const std::string& hostFolder,
                             const std::string& hostDest, std::uint32_t size, bool wholeFile) {
  const long long given = BytesGiven(hostSource, wholeFile);
  if (given < 0) {
    return {CopyFailureKind::kDamagedSource, hostSource + ": cannot be read or expanded (the file is damaged)"};
  }
  if (wholeFile && given != static_cast<long long>(size)) {
    return {CopyFailureKind::kDamagedSource, hostSource + ": gives " + std::to_string(given) +
                                                 " bytes, the kit expects " + std::to_string(size)};
  }
  struct stat info {};
  if (::stat(hostFolder.c_str(), &info) != 0) return {CopyFailureKind::kNoAccess, ErrorText(hostFolder, errno)};
  if (!S_ISDIR(info.st_mode)) return {CopyFailureKind::kNoAccess, ErrorText(hostFolder, ENOTDIR)};
  // On a read-only file system this fails with EROFS even for root, before any probe is tried.
  if (::access(hostFolder.c_str(), W_OK) != 0) return {CopyFailureKind::kNoAccess, ErrorText(hostFolder, errno)};
  if (::stat(hostDest.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return {CopyFailureKind::kNoAccess, ErrorText(hostDest, EISDIR)};
    // Windows refuses to replace a read-only file, for root too.
    if ((info.st_mode & 0222) == 0) return {CopyFailureKind::kNoAccess, hostDest + ": the file is read-only"};
  }
  int error = 0;
  // A spent quota (EDQUOT) also ends here and gets the ENOSPC text.
  if (!HasRoomFor(hostFolder, size, error)) return {CopyFailureKind::kDiskFull, ErrorText(hostFolder, ENOSPC)};
  if (error != 0) return {CopyFailureKind::kNoAccess, ErrorText(hostFolder, error)};
  return {CopyFailureKind::kNoAccess, hostDest + ": the copy failed"};
}

const CopyFailure& LastCopyFailure() { return g_lastFailure; }

void NoteCopyFailure(const CopyFailure& failure) { g_lastFailure = failure; }
