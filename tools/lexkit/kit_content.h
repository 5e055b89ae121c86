// The files a kit installs, as installation makes them: each entry of the
// kit walked in install order (disk by disk, package by package), a whole
// file or first part expanded (or copied) into its installed file, each
// later part of a split file appended to it. For `lexkit verify
// --checksums`: the size and SHA-256 of every installed file, so that two
// builds, or a medium and a published list, can be compared by content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lexkit {

struct InstalledFile {
  std::string destination;  // the installed path pattern, UTF-8 (%TOOLDIR%ESSPELL.DLL)
  std::uint64_t size = 0;
  std::string sha256;       // lower-case hexadecimal
  std::size_t parts = 1;    // stored files joined into it
};

// Reads every stored file of the kit file `kitFile` (the SETUP.KIT of a
// medium, the disks beside or around it as `lexkit verify` finds them).
// Files that cannot be found or expanded are left out, with one line each in
// `problems` (`lexkit verify` reports them in detail). False, with `error`,
// when the kit file cannot be loaded.
bool ReadInstalledFiles(const std::filesystem::path& kitFile, std::vector<InstalledFile>& files,
                        std::vector<std::string>& problems, std::string& error);

}  // namespace lexkit
