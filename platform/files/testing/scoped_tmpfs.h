// For tests: a small or a large file system of its own (a tmpfs mounted on a
// folder), for full disks, read-only drives and free space above 4 GB. Only
// root may mount; a test checks Mounted() and skips otherwise. The folder is
// unmounted when the object goes.
#pragma once

#include <string>

namespace platform::testing {

class ScopedTmpfs {
 public:
  // Mounts a tmpfs of `size` (mount's syntax: "64k", "8g") on `folder`,
  // creating the folder first.
  ScopedTmpfs(const std::string& folder, const std::string& size);
  ~ScopedTmpfs();
  ScopedTmpfs(const ScopedTmpfs&) = delete;
  ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Folder() const { return folder_; }
  // Makes the mounted file system read-only; false when that fails.
  bool RemountReadOnly() const;

 private:
  std::string folder_;
  bool mounted_ = false;
};

}  // namespace platform::testing
