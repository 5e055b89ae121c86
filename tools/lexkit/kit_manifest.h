// A kit manifest: the JSON description from which `lexkit build` makes a kit
// and its medium. It names the kit, its disks and its packages; each package
// lists its file entries (with the payload each one is made from, relative to
// the manifest) and its word keys. Text is UTF-8 in the manifest and is held
// here already converted to Windows-1252, as the kit stores it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lexkit {

// One stored piece of a file entry: the payload and the disk it goes on. A
// plain file has one part; a file split across disks has one part per piece,
// the first expanded or copied, the others appended (".TA2" ... ".TA5").
struct ManifestPart {
  std::filesystem::path source;  // payload on the host, resolved against the manifest's folder
  std::uint16_t disk = 1;        // 1 .. number of disks
  std::string where;             // "packages[0].files[1].parts[0]", for messages
};

struct ManifestFile {
  std::string name;         // file name as installed (Windows-1252)
  std::string destination;  // destination pattern with path macros
  std::uint32_t aux = 0;
  std::vector<ManifestPart> parts;  // 1 to 5
  std::string where;                // "packages[0].files[1]"

  bool IsSplit() const { return parts.size() > 1; }
};

// True when two descriptions make the same kit entries from the same payloads
// (where they were written does not matter).
bool DescribeSameFile(const ManifestFile& a, const ManifestFile& b);

struct ManifestWordKey {
  std::string name;  // stored, never read back by the setup program
  std::string key;
  std::string engine;
  std::string dictionary;
};

struct ManifestPackage {
  std::string name;
  std::vector<ManifestFile> files;
  std::vector<ManifestWordKey> wordKeys;
};

struct KitManifest {
  std::string name;
  std::uint16_t value = 0;
  std::vector<std::string> disks;  // labels; their count is the number of disks
  std::vector<ManifestPackage> packages;
};

// Most pieces one file may be split into: the first part and the four
// continuation extensions .TA2 to .TA5.
inline constexpr std::size_t kMaxFileParts = 5;

// Parses manifest text. `displayName` starts every message; `baseDir` is the
// folder payload paths are relative to. No file is touched. On failure returns
// false and sets `error` to one line naming the entry and the field, e.g.
//   manifest.json: packages[2].files[0]: "disk" 3 is not between 1 and 2
bool ParseKitManifest(std::string_view text, const std::string& displayName,
                      const std::filesystem::path& baseDir, KitManifest& manifest,
                      std::string& error);

// Reads and parses the manifest file at `path` (payloads relative to its folder).
bool ReadKitManifest(const std::filesystem::path& path, KitManifest& manifest, std::string& error);

}  // namespace lexkit
