/*
 * Mounts a tmpfs for the object's lifetime; mounted_ records whether that worked, so the
 * destructor never unmounts a folder this object did not mount.
 */
#include "platform/files/testing/scoped_tmpfs.h"

#include <sys/mount.h>

#include <filesystem>
#include <system_error>

namespace platform::testing {

ScopedTmpfs::ScopedTmpfs(const std::string& folder, const std::string& size) : folder_(folder) {
  // A folder that could not be made shows up as a failed mount.
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  const std::string options = "size=" + size;
  mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

ScopedTmpfs::~ScopedTmpfs() {
  if (mounted_) ::umount(folder_.c_str());
}

bool ScopedTmpfs::RemountReadOnly() const {
  return mounted_ && ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace platform::testing
