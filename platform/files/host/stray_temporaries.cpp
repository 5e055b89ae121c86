#include "platform/files/host/stray_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string_view>

namespace platform {
namespace {

// At least one digit at `text`'s start; what follows them.
bool SkipDigits(std::string_view& text) {
  std::size_t count = 0;
  while (count < text.size() && std::isdigit(static_cast<unsigned char>(text[count]))) ++count;
  text.remove_prefix(count);
  return count > 0;
}

// Removes `name` in the folder `dirFd` when it is a regular file nobody holds
// the lock of, and still the very file that was judged.
bool RemoveIfStray(int dirFd, const char* name) {
  const int fd = ::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat opened {};
  struct stat named {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino) {
    // Removed while the lock is held: a writer that made the file just now
    // and waits for the lock finds it gone (no links left) and starts anew.
    removed = ::unlinkat(dirFd, name, 0) == 0;
  }
  ::close(fd);
  return removed;
}

}  // namespace

bool IsReplaceTemporaryName(const std::string& name) {
  std::string_view rest(name);
  if (rest.substr(0, 3) != "~LX") return false;
  rest.remove_prefix(3);
  if (!SkipDigits(rest) || rest.empty() || rest.front() != '-') return false;
  rest.remove_prefix(1);
  return SkipDigits(rest) && rest == ".TMP";
}

int RemoveStrayTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsReplaceTemporaryName(entry->d_name) && RemoveIfStray(::dirfd(dir), entry->d_name)) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace platform
