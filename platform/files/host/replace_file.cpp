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

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string TemporaryName(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  return folder + "/~LX" + std::to_string(::getpid() % 10000) + "-" + std::to_string(counter.fetch_add(1)) + ".TMP";
}

void Fail(std::string* error, const std::string& path, const char* what) {
  if (error != nullptr) *error = path + ": " + what + ": " + std::strerror(errno);
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

// The temporary is locked from its making to its end (the lock goes with
// the writer), so that the next run's clean-up (stray_temporaries.h) leaves
// it alone while this writer lives. A named one the clean-up removed in the
// moment before the lock was taken has no link left: another name is tried.
// Where the file system has no locks the file stays unlocked, and the
// clean-up, which cannot lock it either, never removes it.
bool LockedNamedTemporary(int fd) {
  ::flock(fd, LOCK_EX);
  struct stat info {};
  return ::fstat(fd, &info) != 0 || info.st_nlink > 0;
}

bool OpenTemporary(const std::string& folder, mode_t mode, Temporary& temporary) {
  temporary.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (temporary.fd >= 0) {
    ::flock(temporary.fd, LOCK_EX);  // held when it is linked in under a temporary's name
    return true;
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary.name = TemporaryName(folder);
    temporary.fd = ::open(temporary.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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

// Gives an anonymous file the name `name`; fails with EEXIST when the name
// is taken.
bool LinkAnonymous(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;  // without /proc
}

// Puts a complete anonymous temporary in place: straight under the file's
// name when nothing has it (nothing to replace, so no rename is needed),
// else under a name of its own, for the rename. `placed` tells which.
bool NameTemporary(const std::string& hostPath, const std::string& folder, Temporary& temporary,
                   bool& placed) {
  placed = false;
  if (!temporary.name.empty()) return true;
  if (LinkAnonymous(temporary.fd, hostPath)) {
    placed = true;
    return true;
  }
  if (errno != EEXIST) return false;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = TemporaryName(folder);
    if (LinkAnonymous(temporary.fd, name)) {
      temporary.name = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

bool ReplaceFile(const std::string& hostPath, const std::function<bool(int fd)>& write,
                 const ReplaceOptions& options, std::string* error) {
  const std::string folder = FolderOf(hostPath);
  mode_t keptMode = options.mode;
  struct stat existing {};
  if (options.keepMode && ::stat(hostPath.c_str(), &existing) == 0) keptMode = existing.st_mode & 07777;

  Temporary temporary;
  if (!OpenTemporary(folder, options.mode, temporary)) {
    Fail(error, hostPath, "cannot create a temporary file beside it");
    return false;
  }
  bool ok = write(temporary.fd);
  if (!ok) Fail(error, hostPath, "cannot write");
  if (ok && options.keepMode && ::fchmod(temporary.fd, keptMode) != 0) {
    ok = false;
    Fail(error, hostPath, "cannot set the mode");
  }
  if (ok && options.durability == Durability::kSynced && ::fsync(temporary.fd) != 0) {
    ok = false;
    Fail(error, hostPath, "cannot flush");
  }
  bool placed = false;
  if (ok && !NameTemporary(hostPath, folder, temporary, placed)) {
    ok = false;
    Fail(error, hostPath, "cannot name the temporary file");
  }
  if (::close(temporary.fd) != 0 && ok) {
    ok = false;
    Fail(error, hostPath, "cannot close");
    if (placed) ::unlink(hostPath.c_str());  // it was not there before
  }
  if (ok && !placed && ::rename(temporary.name.c_str(), hostPath.c_str()) != 0) {
    ok = false;
    Fail(error, hostPath, "cannot replace");
  }
  if (!ok) {
    if (!temporary.name.empty()) ::unlink(temporary.name.c_str());
    return false;
  }
  if (options.durability == Durability::kSynced) SyncFolder(folder);
  return true;
}

}  // namespace platform
