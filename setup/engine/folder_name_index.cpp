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
#include "setup/engine/kit_confinement.h"

namespace {

// More held folders than a run uses: beyond it (a process running run after
// run on ever new images), all are let go and found again when needed.
constexpr std::size_t kMaxHeldFolders = 256;

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool IsAscii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}


// An ASCII name is the same in UTF-8 and ANSI: no conversion to make.
std::string UpperKey(const std::string& onDisk) {
  return platform::AnsiToUpper(IsAscii(onDisk) ? onDisk : platform::AnsiFromUtf8(onDisk));
}

// The folder behind `fd` while it is still one that has a name somewhere.
bool LiveFolderTime(int fd, timespec& modified) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_nlink == 0) return false;
  modified = info.st_mtim;
  return true;
}

// A byte that may stand in a name as it is: printable ASCII that Windows
// allows in names, and no separator.
bool IsPlainNameByte(char c) {
  switch (c) {
    case ':': case '*': case '?': case '"': case '<': case '>': case '|': case '\\': case '/':
      return false;
    default:
      return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 0x80;
  }
}

bool IsPlainAsciiName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    if (!IsPlainNameByte(c)) return false;
  }
  return true;
}

}  // namespace

std::string HostNameOf(const std::string& ansi) { return IsAscii(ansi) ? ansi : platform::Utf8FromAnsi(ansi); }

bool SplitWindowsFilePath(const std::string& path, std::string& folder, std::string& name) {
  bool asWritten = path.size() >= 4 && path[1] == ':' && path[2] == '\\' &&
                   ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  for (std::size_t i = 3; asWritten && i < path.size(); ++i) {
    asWritten = static_cast<unsigned char>(path[i]) < 0x80 && path[i] != '/';
  }
  if (asWritten) {
    const std::size_t slash = path.rfind('\\');
    if (IsPlainAsciiName(std::string_view(path).substr(slash + 1))) {
      folder.assign(path, 0, slash + 1);
      name.assign(path, slash + 1, std::string::npos);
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

// Never destroyed: the names of a folder of thousands of files are freed one
// by one otherwise, at exit, when the system takes the memory back anyway
// (the index stays reachable, so the leak checker does not count it).
FolderNameIndex& FolderNameIndex::Destinations() {
  static FolderNameIndex& index = *new FolderNameIndex;
  return index;
}

FolderNameIndex& FolderNameIndex::Sources() {
  static FolderNameIndex& index = *new FolderNameIndex;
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
  listing.byUpperName.Clear();
  listing.others.clear();
  while (const dirent* entry = ::readdir(entries)) {
    const std::string onDisk = entry->d_name;
    if (onDisk == "." || onDisk == "..") continue;
    // The first of several variants is the one found without regard to case.
    if (!listing.byUpperName.Emplace(UpperKey(onDisk), OnDisk{onDisk, entry->d_type}).second) {
      listing.others.emplace(onDisk, entry->d_type);
    }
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
  const std::string exact = HostNameOf(name);
  found.onDisk.clear();
  found.plainFile = false;
  Listing& listing = ListingOf(folder.Host());
  if (!listing.read || !SameTime(listing.modified, modified)) {
    // A folder is read only once a second name is looked for in it, or for
    // a name that is not there as given: a kit's one file in a folder of
    // thousands costs one look at the name.
    if (!listing.read && !listing.looked) {
      listing.looked = true;
      struct stat info {};
      if (::fstatat(folder.Fd(), exact.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        found.onDisk = exact;
        found.plainFile = S_ISREG(info.st_mode);
        return;
      }
    }
    if (!ReadListing(folder, listing)) {
      DropListing(folder.Host());
      return;
    }
  }
  // A name that is there as given is among the variants of its upper case.
  const OnDisk* variant = listing.byUpperName.Find(platform::AnsiToUpper(name));
  if (variant == nullptr) return;
  found.onDisk = variant->name;
  found.plainFile = variant->type == DT_REG;
  if (found.onDisk == exact) return;
  // The exact spelling first when several variants exist, as the files layer does.
  const auto other = listing.others.find(exact);
  if (other == listing.others.end()) return;
  found.onDisk = exact;
  found.plainFile = other->second == DT_REG;
}

FolderNameIndex::Listing& FolderNameIndex::ListingOf(const std::string& hostFolder) {
  for (RecentListing& recent : recentListings_) {
    if (recent.listing != nullptr && recent.host == hostFolder) return *recent.listing;
  }
  // The older of the two gives way: a copy alternates between its source
  // folder and its destination folder.
  RecentListing& replaced = recentListings_[nextRecent_];
  nextRecent_ = (nextRecent_ + 1) % recentListings_.size();
  replaced.listing = &folders_[hostFolder];
  replaced.host = hostFolder;
  return *replaced.listing;
}

void FolderNameIndex::DropListing(const std::string& hostFolder) {
  folders_.erase(hostFolder);
  for (RecentListing& recent : recentListings_) recent.listing = nullptr;
}

void FolderNameIndex::NoteAdded(const std::string& hostFolder, const std::string& onDisk) {
  std::lock_guard<std::mutex> hold(lock_);
  Listing* recentListing = nullptr;
  for (RecentListing& recent : recentListings_) {
    if (recent.listing != nullptr && recent.host == hostFolder) recentListing = recent.listing;
  }
  if (recentListing == nullptr) {
    const auto known = folders_.find(hostFolder);
    if (known == folders_.end()) return;
    recentListing = &known->second;
  }
  if (!recentListing->read) return;
  Listing& listing = *recentListing;
  lastPass_ = 0;  // the folder's time moves
  const auto added = listing.byUpperName.Emplace(UpperKey(onDisk), OnDisk{onDisk, DT_REG});
  if (!added.second && added.first->name == onDisk) added.first->type = DT_REG;
  if (!added.second && added.first->name != onDisk) listing.others[onDisk] = DT_REG;
  HeldFolderRef folder;
  if (!HoldLocked(hostFolder, folder, listing.modified)) DropListing(hostFolder);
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

bool FolderNameIndex::Hold(const std::string& windowsFolder, HeldFolderRef& folder) {
  std::lock_guard<std::mutex> hold(lock_);
  timespec modified{};
  return HostFolderLocked(windowsFolder, folder, modified);
}

void FolderNameIndex::ForgetFolders() {
  std::lock_guard<std::mutex> hold(lock_);
  held_.clear();
  hostFolders_.clear();
  hostFoldersByText_.clear();
  lastHeld_.reset();
  lastText_.clear();
  lastPass_ = 0;
}

bool FolderNameIndex::HostFolderLocked(const std::string& windowsFolder, HeldFolderRef& folder,
                                       timespec& modified) {
  const platform::MachineImage* image = platform::MachineImage::Current();
  if (image == nullptr) return false;
  // Within one pass of the kit's checks, during which folders do not
  // change, the last folder is looked at once; the copies look every time.
  const std::uint64_t pass = CurrentConfinementPass();
  if (lastHeld_ && windowsFolder == lastText_ && image->Root() == lastRoot_) {
    if (pass != 0 && pass == lastPass_) {
      folder = lastHeld_;
      modified = lastModified_;
      return true;
    }
    if (LiveFolderTime(lastHeld_->Fd(), modified)) {
      folder = lastHeld_;
      lastPass_ = pass;
      lastModified_ = modified;
      return true;
    }
  }
  const bool found = FindHostFolderLocked(*image, windowsFolder, folder, modified);
  const bool absolute = windowsFolder.size() >= 3 && windowsFolder[1] == ':' &&
                        (windowsFolder[2] == '\\' || windowsFolder[2] == '/');
  if (found && absolute) {  // a relative one depends on the current directory
    lastRoot_ = image->Root();
    lastText_ = windowsFolder;
    lastHeld_ = folder;
    lastPass_ = pass;
    lastModified_ = modified;
  }
  return found;
}

bool FolderNameIndex::FindHostFolderLocked(const platform::MachineImage& machine, const std::string& windowsFolder,
                                           HeldFolderRef& folder, timespec& modified) {
  const platform::MachineImage* image = &machine;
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
