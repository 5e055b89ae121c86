// Names in destination folders, found without regard to letter case as the
// files layer finds them, but without reading the whole folder for every new
// file: a folder's listing is kept while the folder stays unchanged (same
// modification time), and the installer's own additions are entered as it
// makes them. A folder changed by anyone else is read again. Installing
// thousands of files into one folder thus reads it once instead of once per
// file. This relies on folder times that change with every entry made or
// removed (nanoseconds on ext4, btrfs, xfs and tmpfs).
#pragma once

#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>

class FolderNameIndex {
 public:
  // The on-disk name in host folder `hostFolder` that matches the ANSI
  // `name` without regard to case (an exact match first); empty when none
  // does or the folder cannot be read.
  std::string Find(const std::string& hostFolder, const std::string& name);

  // The installer has just made `onDisk` in `hostFolder`.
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

  // The one index of the process, shared by every copy.
  static FolderNameIndex& Destinations();
  // The kit's source folders, looked at by the copies as the destinations are.
  static FolderNameIndex& Sources();

 private:
  struct Listing {
    timespec modified{};
    std::unordered_map<std::string, std::string> byUpperName;  // upper-cased ANSI -> on disk
  };
  bool ReadListing(const std::string& hostFolder, Listing& listing) const;
  // Find and HostFolderOf once the folder's modification time is known.
  std::string FindAt(const std::string& hostFolder, const timespec& modified, const std::string& name);
  bool HostFolderAt(const std::string& windowsFolder, std::string& hostFolder, timespec& modified);

  std::mutex lock_;
  std::unordered_map<std::string, Listing> folders_;
  std::unordered_map<std::string, std::string> hostFolders_;  // image + Windows folder -> host
  std::unordered_map<std::string, std::string> hostFoldersByText_;  // image + drive-absolute text -> host
};
