#include "platform/registry/wine_server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

std::optional<std::string> WineServerFolder(const std::string& prefixRoot) {
  struct stat st;
  if (::stat(prefixRoot.c_str(), &st) != 0) return std::nullopt;
  char folder[128];
  std::snprintf(folder, sizeof folder, "/tmp/.wine-%u/server-%llx-%llx", static_cast<unsigned>(::getuid()),
                static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino));
  return std::string(folder);
}

std::optional<long> RunningWineServer(const std::string& prefixRoot) {
  const auto folder = WineServerFolder(prefixRoot);
  if (!folder) return std::nullopt;
  const std::string lockPath = *folder + "/lock";
  const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  const bool asked = ::fcntl(fd, F_GETLK, &lock) == 0;
  ::close(fd);
  if (!asked || lock.l_type == F_UNLCK) return std::nullopt;
  return static_cast<long>(lock.l_pid);
}

}  // namespace platform
