// Names in destination folders, found without regard to letter case as the
// files layer finds them, but without reading the whole folder for every new
// file: a folder's listing is kept while the folder stays unchanged (same
// modification time), and the installer's own additions are entered as it
// makes them. A folder changed by anyone else is read again. Installing
// thousands of files into one folder thus reads it once instead of once per
// file. This relies on folder times that change with every entry made or
// removed (nanoseconds on ext4, btrfs, xfs and tmpfs).
//
// Each host folder the index finds is held open (a descriptor on the folder
// itself), and every later look at it, and the copies into it, go through
// that descriptor: the thousandth file costs no walk of the folder's path,
// and a link put in place of a level of the path after the folder was found
// leads the copies nowhere else. A held folder is dropped when it is removed
// (no link to it is left), and all are dropped when a run begins
// (ForgetFolders), so each run finds its folders afresh.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "setup/engine/flat_name_table.h"

namespace platform {
class MachineImage;
}

// A host folder as the index holds it: its path and a descriptor open on it
// for reading (O_DIRECTORY), closed when the last user lets go.
class HeldFolder {
 public:
  HeldFolder(std::string host, int fd) : host_(std::move(host)), fd_(fd) {}
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  const std::string& Host() const { return host_; }
  int Fd() const { return fd_; }

 private:
  std::string host_;
  int fd_;
};
using HeldFolderRef = std::shared_ptr<const HeldFolder>;

// A name looked up in a held folder.
struct LocatedName {
  HeldFolderRef folder;
  std::string onDisk;      // the name there; empty when there is none
  bool plainFile = false;  // known to be a regular file itself, not a link or anything else
};

// The folder (up to and including its last backslash) and the last name of
// the Windows file path `path`, as the index looks them up: split as written
// when the path is drive-absolute plain ASCII ending in a valid name (the
// folder's text is remembered as written), else as its parse gives them.
// False when it names no file: no name, "." or "..", an invalid path.
bool SplitWindowsFilePath(const std::string& path, std::string& folder, std::string& name);

// The name on the host of the ANSI name `ansi` (UTF-8; the same bytes for
// plain ASCII).
std::string HostNameOf(const std::string& ansi);

class FolderNameIndex {
 public:
  // The on-disk name in host folder `hostFolder` that matches the ANSI
  // `name` without regard to case (an exact match first); empty when none
  // does or the folder cannot be read.
  std::string Find(const std::string& hostFolder, const std::string& name);

  // Find in a folder held already; `found.folder` is left as it is.
  void FindIn(const HeldFolder& folder, const std::string& name, LocatedName& found);

  // The installer has just made `onDisk` in `hostFolder`, a regular file.
  void NoteAdded(const std::string& hostFolder, const std::string& onDisk);

  // The host folder of the Windows folder `windowsFolder` of the current
  // image, when it exists. Remembered while it still is a folder, so that
  // the thousandth file into one folder costs one look instead of one per
  // level of its path.
  bool HostFolderOf(const std::string& windowsFolder, std::string& hostFolder);

  // HostFolderOf and Find together, with one look at the folder: the host
  // folder of `windowsFolder` and the on-disk name of `name` in it (empty
  // when there is none). False when the folder does not exist.
  bool Locate(const std::string& windowsFolder, const std::string& name, std::string& hostFolder,
              std::string& onDisk);
  // The same, with the folder held open for the work that follows.
  bool Locate(const std::string& windowsFolder, const std::string& name, LocatedName& found);
  // The held folder alone, no name looked up.
  bool Hold(const std::string& windowsFolder, HeldFolderRef& folder);

  // Drops every held folder and what each Windows folder was found to be:
  // the next look finds them again. A run calls it before it judges its
  // folders.
  void ForgetFolders();

  // The one index of the process, shared by every copy.
  static FolderNameIndex& Destinations();
  // The kit's source folders, looked at by the copies as the destinations are.
  static FolderNameIndex& Sources();

 private:
  // A name on disk and its type (DT_* as the listing tells it).
  struct OnDisk {
    std::string name;
    unsigned char type = 0;
  };
  struct Listing {
    timespec modified{};
    bool read = false;    // false: only single names were looked at so far
    bool looked = false;  // one single name was
    FlatNameTable<OnDisk> byUpperName;                      // upper-cased ANSI -> the first variant on disk
    std::unordered_map<std::string, unsigned char> others;  // every further variant, by its name on disk
  };
  Listing& ListingOf(const std::string& hostFolder);
  void DropListing(const std::string& hostFolder);
  bool ReadListing(const HeldFolder& folder, Listing& listing) const;
  // The held folder at `hostFolder` and its modification time; opened when
  // it is not held, or held but removed since. False when it is no folder.
  bool HoldLocked(const std::string& hostFolder, HeldFolderRef& folder, timespec& modified);
  void FindLocked(const HeldFolder& folder, const timespec& modified, const std::string& name,
                  LocatedName& found);
  bool HostFolderLocked(const std::string& windowsFolder, HeldFolderRef& folder, timespec& modified);
  bool FindHostFolderLocked(const platform::MachineImage& image, const std::string& windowsFolder,
                            HeldFolderRef& folder, timespec& modified);

  std::mutex lock_;
  std::unordered_map<std::string, Listing> folders_;
  // The listings looked at last, found again without hashing their paths.
  struct RecentListing {
    std::string host;
    Listing* listing = nullptr;
  };
  std::array<RecentListing, 2> recentListings_;
  std::size_t nextRecent_ = 0;
  std::unordered_map<std::string, HeldFolderRef> held_;             // host path -> open folder
  std::unordered_map<std::string, std::string> hostFolders_;        // image + Windows folder -> host
  std::unordered_map<std::string, std::string> hostFoldersByText_;  // image + drive-absolute text -> host
  // The last Windows folder found, as written, with the image's root: the
  // next file into the same folder needs no key made and hashed.
  std::string lastRoot_;
  std::string lastText_;
  HeldFolderRef lastHeld_;
  std::uint64_t lastPass_ = 0;  // the checks' pass it was last looked at in, and its time then
  timespec lastModified_{};
};
