// The host file of a hive: reading it whole, telling whether it changed since
// it was read, replacing it atomically, and the lock that makes a
// read-change-write of one process exclusive against the others.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What says that a file is still the one that was read: a replaced file has a
// new inode, a rewritten one a new size or time.
struct HiveFileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const HiveFileIdentity&) const = default;
};

// Nothing when the file does not exist.
std::optional<HiveFileIdentity> IdentifyHiveFile(const std::string& path);

// The whole file, mapped into memory (read into a copy where it cannot be
// mapped); `owner` keeps `text` valid. Mapping costs a small part of what
// reading into fresh memory does. Everything that writes a hive (Wine, and
// this program under the lock) replaces the file rather than rewriting it,
// so the mapped bytes stay those that were read; the store checks the file's
// identity before each write to be sure.
bool MapHiveFile(const std::string& path, std::string_view& text, std::shared_ptr<const void>& owner,
                 std::string& error);

// Replaces the hive file in one synced step (ReplaceFile): `text` goes to a
// temporary file in the same folder, on the disk, and is renamed over `path`
// (over the file a symbolic link names), keeping the
// file's mode. A crash at any point leaves either the old or the new file.
bool ReplaceHiveFile(const std::string& path, std::string_view text, std::string& error);
// The same with the text in pieces (Hive::RenderPieces).
bool ReplaceHiveFile(const std::string& path, const std::vector<std::string_view>& pieces, std::string& error);

// An exclusive lock on "<hive>.lock" beside the hive; the hive file itself
// cannot carry the lock because replacing it makes a new inode.
class HiveFileLock {
 public:
  explicit HiveFileLock(const std::string& hivePath);
  ~HiveFileLock();
  HiveFileLock(const HiveFileLock&) = delete;
  HiveFileLock& operator=(const HiveFileLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace platform
