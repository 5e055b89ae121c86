#include "setup/engine/folder_name_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/files/current_directory.h"
#include "platform/files/host_path_map.h"
#include "platform/files/windows_path.h"
#include "platform/machine/machine_image.h"
#include "platform/text/ansi.h"
#include "platform/win_types.h"

namespace {

// More held folders than a run uses: beyond it (a process running run after
// run on ever new images), all are let go and found again when needed.
constexpr std::size_t kMaxHeldFolders = 256;

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string UpperKey(const std::string& onDisk) {
  return platform::AnsiToUpper(platform::AnsiFromUtf8(onDisk));
}

// The folder behind `fd` while it is still one that has a name somewhere.
bool LiveFolderTime(int fd, timespec& modified) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_nlink == 0) return false;
  modified = info.st_mtim;
  return true;
}

bool IsPlainAsciiName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte >= 0x80 || std::string_view(":*?\"<>|/\\").find(c) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

bool SplitWindowsFilePath(const std::string& path, std::string& folder, std::string& name) {
  bool asWritten = path.size() >= 4 && path[1] == ':' && path[2] == '\\' &&
                   ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  for (std::size_t i = 0; asWritten && i < path.size(); ++i) {
    asWritten = static_cast<unsigned char>(path[i]) < 0x80 && path[i] != '/';
  }
  if (asWritten) {
    const std::size_t slash = path.rfind('\\');
    if (IsPlainAsciiName(path.substr(slash + 1))) {
      folder = path.substr(0, slash + 1);
      name = path.substr(slash + 1);
      return true;
    }
  }
  platform::WindowsPath parsed;
  if (platform::ParseWindowsPath(path, platform::CurrentDirectory(), parsed) != platform::ERROR_SUCCESS ||
      parsed.components.empty()) {
    return false;
  }
  name = parsed.components.back();
  parsed.components.pop_back();
  folder = parsed.Full();
  if (folder.back() != '\\') folder += '\\';
  return true;
}

HeldFolder::~HeldFolder() {
  if (fd_ >= 0) ::close(fd_);
}

FolderNameIndex& FolderNameIndex::Destinations() {
  static FolderNameIndex index;
  return index;
}

FolderNameIndex& FolderNameIndex::Sources() {
  static FolderNameIndex index;
  return index;
}

bool FolderNameIndex::HoldLocked(const std::string& hostFolder, HeldFolderRef& folder, timespec& modified) {
  const auto known = held_.find(hostFolder);
  if (known != held_.end()) {
    if (LiveFolderTime(known->second->Fd(), modified)) {
      folder = known->second;
      return true;
    }
    held_.erase(known);  // removed since: whatever has the name now is found afresh
  }
  const int fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  auto opened = std::make_shared<const HeldFolder>(hostFolder, fd);
  if (!LiveFolderTime(fd, modified)) return false;
  if (held_.size() >= kMaxHeldFolders) held_.clear();
  held_.emplace(hostFolder, opened);
  folder = std::move(opened);
  return true;
}

bool FolderNameIndex::ReadListing(const HeldFolder& folder, Listing& listing) const {
  // The time is taken before reading, so that a change made while reading
  // shows as a newer time at the next look.
  if (!LiveFolderTime(folder.Fd(), listing.modified)) return false;
  const int fd = ::openat(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* entries = ::fdopendir(fd);
  if (entries == nullptr) {
    ::close(fd);
    return false;
  }
  listing.byUpperName.clear();
  listing.types.clear();
  while (const dirent* entry = ::readdir(entries)) {
    const std::string onDisk = entry->d_name;
    if (onDisk == "." || onDisk == "..") continue;
    listing.byUpperName.emplace(UpperKey(onDisk), onDisk);  // the first of several variants wins
    listing.types.emplace(onDisk, entry->d_type);
  }
  ::closedir(entries);
  listing.read = true;
  return true;
}

std::string FolderNameIndex::Find(const std::string& hostFolder, const std::string& name) {
  std::lock_guard<std::mutex> hold(lock_);
  HeldFolderRef folder;
  timespec modified{};
  if (!HoldLocked(hostFolder, folder, modified)) return std::string();
  LocatedName found;
  FindLocked(*folder, modified, name, found);
  return found.onDisk;
}

void FolderNameIndex::FindIn(const HeldFolder& folder, const std::string& name, LocatedName& found) {
  std::lock_guard<std::mutex> hold(lock_);
  timespec modified{};
  found.onDisk.clear();
  found.plainFile = false;
  if (LiveFolderTime(folder.Fd(), modified)) FindLocked(folder, modified, name, found);
}

void FolderNameIndex::FindLocked(const HeldFolder& folder, const timespec& modified, const std::string& name,
                                 LocatedName& found) {
  const std::string exact = platform::Utf8FromAnsi(name);
  found.onDisk.clear();
  found.plainFile = false;
  Listing& listing = folders_[folder.Host()];
  if (!listing.read || !SameTime(listing.modified, modified)) {
    // A folder is read only once a second name is looked for in it, or for
    // a name that is not there as given: a kit's one file in a folder of
    // thousands costs one look at the name.
    if (!listing.read && listing.byUpperName.empty() && listing.types.empty()) {
      struct stat info {};
      if (::fstatat(folder.Fd(), exact.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        listing.types.emplace(exact, DT_UNKNOWN);  // marks the first look
        found.onDisk = exact;
        found.plainFile = S_ISREG(info.st_mode);
        return;
      }
    }
    if (!ReadListing(folder, listing)) {
      folders_.erase(folder.Host());
      return;
    }
  }
  const auto exactType = listing.types.find(exact);
  if (exactType != listing.types.end()) {
    // The exact spelling first when several variants exist, as the files layer does.
    found.onDisk = exact;
    found.plainFile = exactType->second == DT_REG;
    return;
  }
  const auto variant = listing.byUpperName.find(platform::AnsiToUpper(name));
  if (variant == listing.byUpperName.end()) return;
  found.onDisk = variant->second;
  const auto type = listing.types.find(found.onDisk);
  found.plainFile = type != listing.types.end() && type->second == DT_REG;
}

void FolderNameIndex::NoteAdded(const std::string& hostFolder, const std::string& onDisk) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto known = folders_.find(hostFolder);
  if (known == folders_.end() || !known->second.read) return;
  known->second.byUpperName.emplace(UpperKey(onDisk), onDisk);
  known->second.types[onDisk] = DT_REG;
  HeldFolderRef folder;
  if (!HoldLocked(hostFolder, folder, known->second.modified)) folders_.erase(known);
}

bool FolderNameIndex::HostFolderOf(const std::string& windowsFolder, std::string& hostFolder) {
  std::lock_guard<std::mutex> hold(lock_);
  HeldFolderRef folder;
  timespec modified{};
  if (!HostFolderLocked(windowsFolder, folder, modified)) return false;
  hostFolder = folder->Host();
  return true;
}

bool FolderNameIndex::Locate(const std::string& windowsFolder, const std::string& name,
                             std::string& hostFolder, std::string& onDisk) {
  LocatedName found;
  if (!Locate(windowsFolder, name, found)) return false;
  hostFolder = found.folder->Host();
  onDisk = found.onDisk;
  return true;
}

bool FolderNameIndex::Locate(const std::string& windowsFolder, const std::string& name, LocatedName& found) {
  std::lock_guard<std::mutex> hold(lock_);
  timespec modified{};
  if (!HostFolderLocked(windowsFolder, found.folder, modified)) return false;
  FindLocked(*found.folder, modified, name, found);
  return true;
}

void FolderNameIndex::ForgetFolders() {
  std::lock_guard<std::mutex> hold(lock_);
  held_.clear();
  hostFolders_.clear();
  hostFoldersByText_.clear();
}

bool FolderNameIndex::HostFolderLocked(const std::string& windowsFolder, HeldFolderRef& folder,
                                       timespec& modified) {
  const platform::MachineImage* image = platform::MachineImage::Current();
  if (image == nullptr) return false;
  // A drive-absolute text names the same folder whatever the current
  // directory, so it is remembered as written too, sparing the parse of
  // every file's folder.
  const bool absolute = windowsFolder.size() >= 3 && windowsFolder[1] == ':' &&
                        (windowsFolder[2] == '\\' || windowsFolder[2] == '/');
  std::string textKey;
  if (absolute) {
    textKey.reserve(image->Root().size() + 1 + windowsFolder.size());
    textKey.append(image->Root()).append(1, '\n').append(windowsFolder);
    const auto known = hostFoldersByText_.find(textKey);
    if (known != hostFoldersByText_.end()) {
      if (HoldLocked(known->second, folder, modified)) return true;
      hostFoldersByText_.erase(known);
    }
  }
  platform::WindowsPath parsed;
  if (platform::ParseWindowsPath(windowsFolder, platform::CurrentDirectory(), parsed) != platform::ERROR_SUCCESS) {
    return false;
  }
  const std::string key = image->Root() + "\n" + platform::AnsiToUpper(parsed.Full());
  const auto known = hostFolders_.find(key);
  if (known != hostFolders_.end()) {
    if (HoldLocked(known->second, folder, modified)) {
      if (absolute) hostFoldersByText_[textKey] = known->second;
      return true;
    }
    hostFolders_.erase(known);
  }
  platform::HostPath mapped;
  if (platform::MapWindowsPath(parsed.Full(), mapped) != platform::ERROR_SUCCESS || !mapped.exists ||
      !HoldLocked(mapped.host, folder, modified)) {
    return false;
  }
  hostFolders_[key] = mapped.host;
  if (absolute) hostFoldersByText_[textKey] = mapped.host;
  return true;
}
