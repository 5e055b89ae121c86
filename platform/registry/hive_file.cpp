/*
 * Loads a hive file's text into memory, writes a new text in its place, and holds a lock on a file
 * beside it. Loading maps a regular file, or else reads a copy, and hands back a view together
 * with the owner that keeps the viewed bytes alive. Writing gathers the text from pieces and goes
 * through ReplaceFile on the path with its links resolved. Neither loading nor writing takes the
 * lock, so a caller that must keep others out holds a HiveFileLock around both.
 */
#include "platform/registry/hive_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/files/host/fd_stream.h"
#include "platform/files/host/replace_file.h"

namespace platform {
namespace {

// Reads errno, so it has to run before any call that may change it, such as the close() on a
// failure path.
std::string Describe(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

// The file a rename must replace: a symbolic link stays a link.
std::string TargetOf(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved)) return resolved;
  // realpath also fails when the file does not exist yet; the path is then used as given.
  return path;
}

// Many pieces per call; a call that writes less goes on where it stopped.
bool WritePieces(int fd, const std::vector<std::string_view>& pieces) {
  constexpr std::size_t kPiecesPerCall = 512;  // well below IOV_MAX
  std::size_t next = 0;
  std::size_t offset = 0;  // into pieces[next]
  struct iovec vectors[kPiecesPerCall];
  while (next < pieces.size()) {
    std::size_t count = 0;
    for (std::size_t i = next; i < pieces.size() && count < kPiecesPerCall; ++i) {
      // Only the first piece of a call can be partly written already.
      const std::size_t skip = i == next ? offset : 0;
      vectors[count].iov_base = const_cast<char*>(pieces[i].data() + skip);
      vectors[count].iov_len = pieces[i].size() - skip;
      ++count;
    }
    const ssize_t put = ::writev(fd, vectors, static_cast<int>(count));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    auto left = static_cast<std::size_t>(put);
    // With pieces of 5, 3 and 4 bytes and 6 written, the first is used up, leaving 1, so the next
    // call starts at byte 1 of the second. Empty pieces reached here are passed over, since 0 >=
    // 0.
    while (next < pieces.size() && left >= pieces[next].size() - offset) {
      left -= pieces[next].size() - offset;
      offset = 0;
      ++next;
    }
    // Added, not assigned: a piece may take several short writes.
    offset += left;
  }
  return true;
}

}  // namespace

// Follows symbolic links. A file renamed into place has another inode, so it differs even when
// size and time agree.
std::optional<HiveFileIdentity> IdentifyHiveFile(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return HiveFileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                          static_cast<std::int64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

namespace {

// Owns the mapping and unmaps it once; a copy would unmap it twice, hence the deleted copy
// operations.
class MappedFile {
 public:
  MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
  ~MappedFile() { ::munmap(data_, size_); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  std::string_view Text() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_;
  std::size_t size_;
};

bool ReadCopy(int fd, const std::string& path, std::string& text, std::string& error) {
  std::uint8_t buffer[65536];
  FdSource source(fd);
  for (;;) {
    const long n = source.Read(buffer, sizeof buffer);
    if (n < 0) {
      error = Describe(path, "cannot read");
      return false;
    }
    if (n == 0) return true;
    text.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
  }
}

}  // namespace

bool MapHiveFile(const std::string& path, std::string_view& text, std::shared_ptr<const void>& owner,
                 std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = Describe(path, "cannot open");
    return false;
  }
  struct stat st;
  // mmap refuses a length of zero, so an empty file takes the reading path and yields an empty
  // text with success.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    const auto size = static_cast<std::size_t>(st.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data != MAP_FAILED) {
      ::close(fd);
      // The mapping outlives the closed descriptor.
      auto mapped = std::make_shared<const MappedFile>(data, size);
      text = mapped->Text();
      owner = std::move(mapped);
      return true;
    }
  }
  // Not a plain file, empty, or not mappable: read what there is.
  auto copy = std::make_shared<std::string>();
  const bool read = ReadCopy(fd, path, *copy, error);
  ::close(fd);
  if (!read) return false;
  // The view stays good after the move below, which hands over the pointer and leaves the string
  // where it is.
  text = *copy;
  owner = std::move(copy);
  return true;
}

bool ReplaceHiveFile(const std::string& path, std::string_view text, std::string& error) {
  return ReplaceHiveFile(path, std::vector<std::string_view>{text}, error);
}

bool ReplaceHiveFile(const std::string& path, const std::vector<std::string_view>& pieces, std::string& error) {
  ReplaceOptions options;
  options.durability = Durability::kSynced;
  options.keepMode = true;
  return ReplaceFile(TargetOf(path), [&](int fd) { return WritePieces(fd, pieces); }, options, &error);
}

HiveFileLock::HiveFileLock(const std::string& hivePath) {
  // A lock on the hive itself would stay with the old inode once a rename replaces the file; this
  // name is left in place.
  const std::string path = hivePath + ".lock";
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    error_ = Describe(path, "cannot open the lock file");
    return;
  }
  // Blocks until other holders let go; a signal only restarts the wait.
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    error_ = Describe(path, "cannot lock");
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

HiveFileLock::~HiveFileLock() {
  // Closing the descriptor releases the lock; the lock file stays on disk.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
