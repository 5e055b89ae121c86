/*
 * Takes a snapshot of a folder's matching entries, then hands them out one at a time. FindFirst
 * splits the pattern, maps its folder to a host path, reads that folder once, filters and sorts
 * the names into matches_, and lets FindNext deliver the first; next_ is the index of the entry to
 * hand out next. Since reading ends before the first result is returned, files added or removed
 * later do not change a listing in progress.
 */
#include "platform/files/file_finder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/files/file_errors.h"
#include "platform/files/file_status.h"
#include "platform/files/host_path_map.h"
#include "platform/text/ansi.h"

namespace platform {

namespace {

// Iterative wildcard match with one backtrack point, so no pattern can take
// more than |pattern| x |name| steps.
bool MatchUpper(const std::string& pattern, const std::string& name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starP = std::string::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star stands for no characters at first; its place and the name position are kept so a
      // later mismatch can come back here.
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      // Let the last star take one more character and retry. For A*B*C against AXXBYY the first
      // star grows to XX, B matches, the second star grows to YY, and the name ends before C is
      // found, so the result is false.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// "C:\\dir\\*.dic" -> "C:\\dir\\" and "*.dic"; "C:*.dic" -> "C:" and "*.dic";
// "*.dic" -> "." and "*.dic".
void SplitPattern(const std::string& pattern, std::string& folder, std::string& name) {
  const auto separator = pattern.find_last_of("\\/");
  if (separator != std::string::npos) {
    folder = pattern.substr(0, separator + 1);
    name = pattern.substr(separator + 1);
  } else if (pattern.size() >= 2 && pattern[1] == ':') {
    folder = pattern.substr(0, 2);
    name = pattern.substr(2);
  } else {
    folder = ".";
    name = pattern;
  }
}

bool Fail(long error) {
  SetLastError(error);
  return false;
}

}  // namespace

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
  std::string upperPattern = AnsiToUpper(pattern);
  // "*.*" and "name.*" also match names without a dot, as on Windows.
  if (upperPattern.size() >= 2 && upperPattern.compare(upperPattern.size() - 2, 2, ".*") == 0 &&
      name.find('.') == std::string::npos) {
    // Dropping the last two characters turns *.* into *, which then matches README.
    upperPattern.resize(upperPattern.size() - 2);
  }
  return MatchUpper(upperPattern, AnsiToUpper(name));
}

bool FileFinder::FindFirst(const std::string& pattern, FindData& data) {
  // Clearing first means that after a failed FindFirst, FindNext reports the end instead of
  // entries from an earlier listing.
  Close();
  std::string folderPath;
  std::string namePattern;
  SplitPattern(pattern, folderPath, namePattern);
  // A pattern that ends in a separator or is just a drive names no entry, so it fails before the
  // folder is looked up.
  if (namePattern.empty()) return Fail(ERROR_FILE_NOT_FOUND);
  if (namePattern.find_first_of(":\"<>|") != std::string::npos) return Fail(ERROR_INVALID_NAME);
  HostPath mapped;
  const long error = MapWindowsPath(folderPath, mapped);
  if (error != ERROR_SUCCESS) return Fail(error);
  if (!mapped.exists) return Fail(ERROR_PATH_NOT_FOUND);
  const std::string& folder = mapped.host;

  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return Fail(ERROR_PATH_NOT_FOUND);
  while (const dirent* entry = ::readdir(listing)) {
    const std::string onDisk = entry->d_name;
    if (onDisk == "." || onDisk == "..") continue;
    // Matching uses the ANSI form, while the status call below needs the name as the host spells
    // it.
    const std::string name = AnsiFromUtf8(onDisk);
    if (!MatchesWildcard(namePattern, name)) continue;
    FileStatus status;
    if (!GetHostFileStatus(folder + "/" + onDisk, status)) continue;  // dangling link
    matches_.push_back(FindData{name, status.attributes, status.size, status.modified});
  }
  ::closedir(listing);
  std::sort(matches_.begin(), matches_.end(), [](const FindData& a, const FindData& b) {
    // A case-sensitive host can hold two names that differ only in case; the exact comparison then
    // fixes their order.
    const int order = AnsiCompareNoCase(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  if (matches_.empty()) return Fail(ERROR_FILE_NOT_FOUND);
  return FindNext(data);
}

bool FileFinder::FindNext(FindData& data) {
  if (next_ >= matches_.size()) return Fail(ERROR_NO_MORE_FILES);
  data = matches_[next_++];
  return true;
}

void FileFinder::Close() {
  matches_.clear();
  next_ = 0;
}

}  // namespace platform
