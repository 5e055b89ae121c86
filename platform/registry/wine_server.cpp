/*
 * Finds a prefix's Wine server by asking the kernel who holds the lock on the server's lock file.
 * The folder name comes from the device and inode of the prefix, so it is the same whichever path
 * leads there. The upstream folder is tried first, then the one named in the prefix.
 */
#include "platform/registry/wine_server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace platform {

std::optional<std::string> WineServerFolder(const std::string& prefixRoot) {
  struct stat st;
  if (::stat(prefixRoot.c_str(), &st) != 0) return std::nullopt;
  char folder[128];
  // For user 1000, device 0x801 and inode 0x2a this gives /tmp/.wine-1000/server-801-2a; both
  // numbers are in hex without leading zeros.
  std::snprintf(folder, sizeof folder, "/tmp/.wine-%u/server-%llx-%llx", static_cast<unsigned>(::getuid()),
                static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino));
  return std::string(folder);
}

namespace {

std::optional<std::string> ServerFolderName(const std::string& prefixRoot) {
  struct stat st;
  if (::stat(prefixRoot.c_str(), &st) != 0) return std::nullopt;
  char name[64];
  std::snprintf(name, sizeof name, "server-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  return std::string(name);
}

std::optional<long> LockHolder(const std::string& folder) {
  const std::string lockPath = folder + "/lock";
  const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // F_GETLK takes no lock. It overwrites this description with a lock that would conflict,
  // including its owner's pid, or sets l_type to F_UNLCK when there is none. Asking for a write
  // lock makes any other process's lock a conflict, and a read-only descriptor is enough for the
  // question.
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

}  // namespace

std::optional<std::string> DebianWineServerFolder(const std::string& prefixRoot) {
  std::ifstream file(prefixRoot + "/wineserver", std::ios::binary);
  if (!file) return std::nullopt;
  std::string name((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  while (!name.empty() && (name.back() == '\n' || name.back() == '\0' || name.back() == '\r')) name.pop_back();
  // Only a folder directly in /tmp, as the server names it.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  const auto server = ServerFolderName(prefixRoot);
  if (!server) return std::nullopt;
  return "/tmp/" + name + "/" + *server;
}

std::optional<long> RunningWineServer(const std::string& prefixRoot) {
  if (const auto folder = WineServerFolder(prefixRoot)) {
    // A folder left without a lock holder does not end the search; the second place is still
    // tried.
    if (const auto pid = LockHolder(*folder)) return pid;
  }
  if (const auto folder = DebianWineServerFolder(prefixRoot)) return LockHolder(*folder);
  return std::nullopt;
}

}  // namespace platform
