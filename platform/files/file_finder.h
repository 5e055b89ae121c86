// Listing a folder of the machine image the way FindFirstFile / FindNextFile
// do: a pattern "C:\dir\*.dic" whose last component may hold * and ?,
// matched without regard to case; names come back in their own case, sorted
// by their upper-case form so listings are stable. "." and ".." are not
// listed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace platform {

struct FindData {
  std::string name;              // ANSI
  std::uint32_t attributes = 0;  // FILE_ATTRIBUTE_* bits
  std::uint64_t size = 0;
  std::time_t modified = 0;
};

class FileFinder {
 public:
  // Starts a listing; false with the last error (ERROR_FILE_NOT_FOUND when
  // nothing matches, ERROR_PATH_NOT_FOUND when the folder is missing).
  bool FindFirst(const std::string& pattern, FindData& data);
  // The next match; false with ERROR_NO_MORE_FILES at the end.
  bool FindNext(FindData& data);
  void Close();

 private:
  std::vector<FindData> matches_;
  std::size_t next_ = 0;
};

// Whether `name` matches the wildcard `pattern` (* and ?), case-insensitive.
// "*.*" matches every name, as on Windows.
bool MatchesWildcard(const std::string& pattern, const std::string& name);

}  // namespace platform
