// `lexkit verify`: checks a kit medium the way an installation would meet it.
// Every file entry's stored file must be found in the folder of its disk
// (without regard to case) and must give the bytes the entry expects: an
// SZDD-compressed file its expanded length, any other file its own length.
// Later parts of a split file (.TA2 ... .TA5) are appended unexpanded, so
// they must not be compressed, and some earlier entry must create the file
// they are appended to.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lexkit {

struct KitVerifyReport {
  std::filesystem::path kitFile;      // the SETUP.KIT that was read
  std::size_t entriesChecked = 0;
  std::vector<std::string> problems;  // one line each, in file-array order
};

// `kitDir` is the folder holding SETUP.KIT, or the folder above DISK1 of a
// kit of several disks. Returns false (with `error`) only when no kit file
// could be found or loaded; problems found in a loaded kit go to the report.
bool VerifyKitMedium(const std::filesystem::path& kitDir, KitVerifyReport& report, std::string& error);

}  // namespace lexkit
