#include "setup/engine/folder_name_index.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/files/current_directory.h"
#include "platform/files/host_path_map.h"
#include "platform/files/windows_path.h"
#include "platform/machine/machine_image.h"
#include "platform/text/ansi.h"
#include "platform/win_types.h"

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

FolderNameIndex& FolderNameIndex::Sources() {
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
  timespec modified{};
  if (!ModificationTime(hostFolder, modified)) return std::string();
  return FindAt(hostFolder, modified, name);
}

std::string FolderNameIndex::FindAt(const std::string& hostFolder, const timespec& modified,
                                    const std::string& name) {
  const std::string exact = platform::Utf8FromAnsi(name);
  std::lock_guard<std::mutex> hold(lock_);
  const auto known = folders_.find(hostFolder);
  if (known == folders_.end() || !SameTime(known->second.modified, modified)) {
    // An exact name needs no listing; a folder is read only for a name that
    // is not there as given.
    struct stat info {};
    if (::lstat((hostFolder + "/" + exact).c_str(), &info) == 0) return exact;
    Listing& listing = folders_[hostFolder];
    if (!ReadListing(hostFolder, listing)) {
      folders_.erase(hostFolder);
      return std::string();
    }
  }
  const Listing& listing = folders_[hostFolder];
  if (listing.byUpperName.count(platform::AnsiToUpper(name)) == 0) return std::string();
  // Prefer the exact spelling when several variants exist, as the files layer does.
  struct stat info {};
  if (::lstat((hostFolder + "/" + exact).c_str(), &info) == 0) return exact;
  return listing.byUpperName.at(platform::AnsiToUpper(name));
}

void FolderNameIndex::NoteAdded(const std::string& hostFolder, const std::string& onDisk) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto known = folders_.find(hostFolder);
  if (known == folders_.end()) return;
  known->second.byUpperName.emplace(UpperKey(onDisk), onDisk);
  if (!ModificationTime(hostFolder, known->second.modified)) folders_.erase(known);
}

bool FolderNameIndex::HostFolderOf(const std::string& windowsFolder, std::string& hostFolder) {
  timespec modified{};
  return HostFolderAt(windowsFolder, hostFolder, modified);
}

bool FolderNameIndex::Locate(const std::string& windowsFolder, const std::string& name,
                             std::string& hostFolder, std::string& onDisk) {
  timespec modified{};
  if (!HostFolderAt(windowsFolder, hostFolder, modified)) return false;
  onDisk = FindAt(hostFolder, modified, name);
  return true;
}

bool FolderNameIndex::HostFolderAt(const std::string& windowsFolder, std::string& hostFolder,
                                   timespec& modified) {
  const platform::MachineImage* image = platform::MachineImage::Current();
  if (image == nullptr) return false;
  // A drive-absolute text names the same folder whatever the current
  // directory, so it is remembered as written too, sparing the parse of
  // every file's folder.
  const bool absolute = windowsFolder.size() >= 3 && windowsFolder[1] == ':' &&
                        (windowsFolder[2] == '\\' || windowsFolder[2] == '/');
  const std::string textKey = absolute ? image->Root() + "\n" + windowsFolder : std::string();
  if (absolute) {
    std::lock_guard<std::mutex> hold(lock_);
    const auto known = hostFoldersByText_.find(textKey);
    if (known != hostFoldersByText_.end()) {
      if (ModificationTime(known->second, modified)) {
        hostFolder = known->second;
        return true;
      }
      hostFoldersByText_.erase(known);
    }
  }
  platform::WindowsPath parsed;
  if (platform::ParseWindowsPath(windowsFolder, platform::CurrentDirectory(), parsed) != platform::ERROR_SUCCESS) {
    return false;
  }
  const std::string key = image->Root() + "\n" + platform::AnsiToUpper(parsed.Full());
  {
    std::lock_guard<std::mutex> hold(lock_);
    const auto known = hostFolders_.find(key);
    if (known != hostFolders_.end()) {
      if (ModificationTime(known->second, modified)) {
        hostFolder = known->second;
        if (absolute) hostFoldersByText_[textKey] = hostFolder;
        return true;
      }
      hostFolders_.erase(known);
    }
  }
  platform::HostPath mapped;
  if (platform::MapWindowsPath(parsed.Full(), mapped) != platform::ERROR_SUCCESS || !mapped.exists ||
      !ModificationTime(mapped.host, modified)) {
    return false;
  }
  std::lock_guard<std::mutex> hold(lock_);
  hostFolders_[key] = mapped.host;
  if (absolute) hostFoldersByText_[textKey] = mapped.host;
  hostFolder = mapped.host;
  return true;
}
