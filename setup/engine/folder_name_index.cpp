#include "setup/engine/folder_name_index.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/text/ansi.h"

namespace {

bool ModificationTime(const std::string& hostFolder, timespec& modified) {
  struct stat info {};
  if (::stat(hostFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  modified = info.st_mtim;
  return true;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string UpperKey(const std::string& onDisk) {
  return platform::AnsiToUpper(platform::AnsiFromUtf8(onDisk));
}

}  // namespace

FolderNameIndex& FolderNameIndex::Destinations() {
  static FolderNameIndex index;
  return index;
}

bool FolderNameIndex::ReadListing(const std::string& hostFolder, Listing& listing) const {
  // The time is taken before reading, so that a change made while reading
  // shows as a newer time at the next look.
  if (!ModificationTime(hostFolder, listing.modified)) return false;
  DIR* folder = ::opendir(hostFolder.c_str());
  if (folder == nullptr) return false;
  listing.byUpperName.clear();
  while (const dirent* entry = ::readdir(folder)) {
    const std::string onDisk = entry->d_name;
    if (onDisk == "." || onDisk == "..") continue;
    listing.byUpperName.emplace(UpperKey(onDisk), onDisk);  // the first of several variants wins
  }
  ::closedir(folder);
  return true;
}

std::string FolderNameIndex::Find(const std::string& hostFolder, const std::string& name) {
  const std::string exact = platform::Utf8FromAnsi(name);
  struct stat info {};
  if (::lstat((hostFolder + "/" + exact).c_str(), &info) == 0) return exact;
  timespec modified{};
  if (!ModificationTime(hostFolder, modified)) return std::string();
  std::lock_guard<std::mutex> hold(lock_);
  Listing& listing = folders_[hostFolder];
  if (!SameTime(listing.modified, modified) && !ReadListing(hostFolder, listing)) {
    folders_.erase(hostFolder);
    return std::string();
  }
  const auto found = listing.byUpperName.find(platform::AnsiToUpper(name));
  return found == listing.byUpperName.end() ? std::string() : found->second;
}

void FolderNameIndex::NoteAdded(const std::string& hostFolder, const std::string& onDisk) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto known = folders_.find(hostFolder);
  if (known == folders_.end()) return;
  known->second.byUpperName.emplace(UpperKey(onDisk), onDisk);
  if (!ModificationTime(hostFolder, known->second.modified)) folders_.erase(known);
}
