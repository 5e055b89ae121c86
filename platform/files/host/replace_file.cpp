#include "platform/files/host/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr int kNameAttempts = 64;

// Where the file lies: a folder given as a descriptor (`dir`) or the current
// directory (AT_FDCWD), and the names relative to it. `folder` is the folder
// as `dir` opens it ("." for a descriptor), `prefix` what a temporary's name
// needs in front to land there.
struct Place {
  int dir = AT_FDCWD;
  std::string folder;
  std::string prefix;
  std::string name;  // the file itself
};

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Place PlaceOfPath(const std::string& hostPath) {
  Place place;
  place.folder = FolderOf(hostPath);
  place.prefix = hostPath.rfind('/') == std::string::npos ? std::string() : place.folder + "/";
  if (place.folder == "/") place.prefix = "/";
  place.name = hostPath;
  return place;
}

std::string TemporaryName(const Place& place) {
  static std::atomic<unsigned> counter{0};
  return place.prefix + "~LX" + std::to_string(::getpid() % 10000) + "-" + std::to_string(counter.fetch_add(1)) +
         ".TMP";
}

void Fail(std::string* error, const std::string& path, const char* what) {
  if (error != nullptr) *error = path + ": " + what + ": " + std::strerror(errno);
}

void SyncFolder(const Place& place) {
  const int fd = ::openat(place.dir, place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The temporary while it is written: anonymous (`name` empty until it is
// linked in) or named from the start.
struct Temporary {
  int fd = -1;
  std::string name;
};

// A named temporary is locked from its making to its end (the lock goes with
// the writer), so that the next run's clean-up (stray_temporaries.h) leaves
// it alone while this writer lives. A named one the clean-up removed in the
// moment before the lock was taken has no link left: another name is tried.
// Where the file system has no locks the file stays unlocked, and the
// clean-up, which cannot lock it either, never removes it. An anonymous one
// has no name the clean-up could find until it is linked in under a
// temporary's name, and is locked just before that.
bool LockedNamedTemporary(int fd) {
  ::flock(fd, LOCK_EX);
  struct stat info {};
  return ::fstat(fd, &info) != 0 || info.st_nlink > 0;
}

bool OpenTemporary(const Place& place, mode_t mode, Temporary& temporary) {
  temporary.fd = ::openat(place.dir, place.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (temporary.fd >= 0) return true;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary.name = TemporaryName(place);
    temporary.fd = ::openat(place.dir, temporary.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (temporary.fd >= 0 && LockedNamedTemporary(temporary.fd)) return true;
    if (temporary.fd >= 0) {
      ::close(temporary.fd);
      temporary.fd = -1;
      continue;
    }
    if (errno != EEXIST) break;
  }
  temporary.name.clear();
  return false;
}

// Gives an anonymous file the name `name` in `dir`; fails with EEXIST when
// the name is taken. Straight from the descriptor where the process may
// (AT_EMPTY_PATH needs the right to find files by descriptor), else through
// /proc; once the first way has been refused, it is not tried again.
bool LinkAnonymous(int fd, int dir, const std::string& name) {
  static std::atomic<bool> throughProcOnly{false};
  if (!throughProcOnly.load(std::memory_order_relaxed)) {
    if (::linkat(fd, "", dir, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return false;
  throughProcOnly.store(true, std::memory_order_relaxed);
  return true;
}

// Puts a complete anonymous temporary in place: straight under the file's
// name when nothing has it (nothing to replace, so no rename is needed),
// else under a name of its own, for the rename. `placed` tells which.
bool NameTemporary(const Place& place, Temporary& temporary, bool& placed) {
  placed = false;
  if (!temporary.name.empty()) return true;
  if (LinkAnonymous(temporary.fd, place.dir, place.name)) {
    placed = true;
    return true;
  }
  if (errno != EEXIST) return false;
  ::flock(temporary.fd, LOCK_EX);  // held once it has a temporary's name
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = TemporaryName(place);
    if (LinkAnonymous(temporary.fd, place.dir, name)) {
      temporary.name = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool ReplaceIn(const Place& place, const std::function<bool(int fd)>& write, const ReplaceOptions& options,
               std::string* error) {
  const std::string& shown = place.name;
  mode_t keptMode = options.mode;
  struct stat existing {};
  if (options.keepMode && ::fstatat(place.dir, place.name.c_str(), &existing, 0) == 0) {
    keptMode = existing.st_mode & 07777;
  }

  Temporary temporary;
  if (!OpenTemporary(place, options.mode, temporary)) {
    Fail(error, shown, "cannot create a temporary file beside it");
    return false;
  }
  bool ok = write(temporary.fd);
  if (!ok) Fail(error, shown, "cannot write");
  if (ok && options.keepMode && ::fchmod(temporary.fd, keptMode) != 0) {
    ok = false;
    Fail(error, shown, "cannot set the mode");
  }
  if (ok && options.durability == Durability::kSynced && ::fsync(temporary.fd) != 0) {
    ok = false;
    Fail(error, shown, "cannot flush");
  }
  bool placed = false;
  if (ok && !NameTemporary(place, temporary, placed)) {
    ok = false;
    Fail(error, shown, "cannot name the temporary file");
  }
  if (::close(temporary.fd) != 0 && ok) {
    ok = false;
    Fail(error, shown, "cannot close");
    if (placed) ::unlinkat(place.dir, place.name.c_str(), 0);  // it was not there before
  }
  if (ok && !placed && ::renameat(place.dir, temporary.name.c_str(), place.dir, place.name.c_str()) != 0) {
    ok = false;
    Fail(error, shown, "cannot replace");
  }
  if (!ok) {
    if (!temporary.name.empty()) ::unlinkat(place.dir, temporary.name.c_str(), 0);
    return false;
  }
  if (options.durability == Durability::kSynced) SyncFolder(place);
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& hostPath, const std::function<bool(int fd)>& write,
                 const ReplaceOptions& options, std::string* error) {
  return ReplaceIn(PlaceOfPath(hostPath), write, options, error);
}

bool ReplaceFileAt(int folderFd, const std::string& name, const std::function<bool(int fd)>& write,
                   const ReplaceOptions& options, std::string* error) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    errno = EINVAL;
    Fail(error, name, "is not a file name");
    return false;
  }
  Place place;
  place.dir = folderFd;
  place.folder = ".";
  place.name = name;
  return ReplaceIn(place, write, options, error);
}

}  // namespace platform
