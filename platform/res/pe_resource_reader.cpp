/*
 * Finds the resource tree of a PE image and flattens it into a list of entries. ReadHeaders
 * supplies the resource directory's address and the section list, AddressMap turns memory
 * addresses into file offsets, and TreeWalker descends the tree and adds an entry per leaf.
 * Offsets inside the tree count from its start, but a leaf gives its data as an RVA, so the walker
 * needs the map as well. A fault found anywhere discards the whole result.
 */
#include "platform/res/pe_resource_reader.h"

#include <algorithm>
#include <set>

#include "platform/res/byte_reader.h"
#include "platform/text/ansi.h"

namespace platform {
namespace {

constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
// In an entry's name field this bit marks an offset to a string instead of a number; in its target
// field it marks a subdirectory instead of a leaf.
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr int kTreeLevels = 3;  // type, name, language

// The first rawSize bytes from virtualAddress on are stored in the file at rawOffset.
struct Section {
  std::uint32_t virtualAddress = 0;
  std::uint32_t virtualSize = 0;
  std::uint32_t rawSize = 0;
  std::uint32_t rawOffset = 0;
};

// Where the image's bytes of a range of RVAs lie in the file, if they all do.
class AddressMap {
 public:
  AddressMap(std::span<const std::uint8_t> bytes, std::vector<Section> sections)
      : bytes_(bytes), sections_(std::move(sections)) {}

  // With a section at RVA 0x2000, raw size 0x200 and raw offset 0x600, a range at 0x2010 of size
  // 0x20 lies 0x10 into it and gives 0x610. The sums are made in 64 bits, so large header values
  // cannot wrap past the checks.
  std::optional<std::size_t> FileOffset(std::uint32_t rva, std::uint32_t size) const {
    for (const Section& s : sections_) {
      if (rva < s.virtualAddress) continue;
      const std::uint64_t into = rva - s.virtualAddress;
      // Memory beyond the raw size has no bytes in the file, so such a range does not match this
      // section.
      if (into + size > s.rawSize) continue;
      const std::uint64_t offset = std::uint64_t{s.rawOffset} + into;
      // The section header can promise more than a truncated file holds.
      if (offset + size > bytes_.size()) return std::nullopt;
      return static_cast<std::size_t>(offset);
    }
    return std::nullopt;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::vector<Section> sections_;
};

struct DataDirectory {
  std::uint32_t rva = 0;
  std::uint32_t size = 0;
};

struct Headers {
  DataDirectory resources;
  std::vector<Section> sections;
};

// Follows the chain of headers: the word at 0x3C gives the PE signature's place, the 20-byte COFF
// header comes after the 4-byte signature, then the optional header, then the section table.
std::optional<Headers> ReadHeaders(std::span<const std::uint8_t> bytes) {
  std::uint32_t peOffset = 0, signature = 0;
  if (!ReadU32At(bytes, 0x3C, peOffset) || !ReadU32At(bytes, peOffset, signature) ||
      signature != 0x00004550u)
    return std::nullopt;
  const std::size_t coff = std::size_t{peOffset} + 4;
  std::uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
  if (!ReadU16At(bytes, coff + 2, sectionCount) || !ReadU16At(bytes, coff + 16, optionalSize))
    return std::nullopt;
  const std::size_t optional = coff + 20;
  if (!ReadU16At(bytes, optional, magic)) return std::nullopt;
  std::size_t countField = 0, directories = 0;
  if (magic == kPe32Magic) {
    // PE32+ widens five fields to 8 bytes and drops one 4-byte field, so both positions move by 5
    // * 4 - 4 = 16.
    countField = 92, directories = 96;
  } else if (magic == kPe32PlusMagic) {
    countField = 108, directories = 112;
  } else {
    return std::nullopt;
  }
  Headers headers;
  std::uint32_t directoryCount = 0;
  const std::size_t entry = directories + 8 * kResourceDirectoryIndex;
  // When the directory is not there, the address stays 0, which ReadPeResources takes as an image
  // without resources. For PE32 the entry lies at 96 + 16 = 112, so the optional header must be at
  // least 120 bytes long.
  if (ReadU32At(bytes, optional + countField, directoryCount) &&
      directoryCount > kResourceDirectoryIndex && entry + 8 <= optionalSize) {
    if (!ReadU32At(bytes, optional + entry, headers.resources.rva) ||
        !ReadU32At(bytes, optional + entry + 4, headers.resources.size))
      return std::nullopt;
  }
  // The table's place follows from the declared size of the optional header, not from its magic.
  const std::size_t table = optional + optionalSize;
  // The first test keeps the subtraction from wrapping. The second proves that the 40-byte headers
  // are all present, so the reads in the loop need no checks.
  if (table > bytes.size() || (bytes.size() - table) / 40 < sectionCount) return std::nullopt;
  for (std::size_t i = 0; i < sectionCount; ++i) {
    const std::size_t at = table + 40 * i;
    Section s;
    ReadU32At(bytes, at + 8, s.virtualSize);
    ReadU32At(bytes, at + 12, s.virtualAddress);
    ReadU32At(bytes, at + 16, s.rawSize);
    ReadU32At(bytes, at + 20, s.rawOffset);
    headers.sections.push_back(s);
  }
  return headers;
}

// Walks the tree inside the resource section's bytes `tree`, which start at
// file offset `treeOffset`.
class TreeWalker {
 public:
  // Keeps a reference to the map, which must outlive the walker.
  TreeWalker(std::span<const std::uint8_t> tree, const AddressMap& map)
      : tree_(tree), map_(map) {}

  // Starts at the root directory, offset 0. A walker serves for one walk, because the visited
  // offsets are kept and a second call would fail at the root. After a failure `entries` may hold
  // part of the tree.
  bool Walk(std::vector<ResourceEntry>& entries) {
    ResourceEntry path;
    return WalkDirectory(0, 0, path, entries);
  }

 private:
  bool WalkDirectory(std::uint32_t offset, int level, ResourceEntry& path,
                     std::vector<ResourceEntry>& entries) {
    // This also refuses a directory shared by two parents, so no offset is expanded twice and the
    // work stays bounded.
    if (!visited_.insert(offset).second) return false;  // reached twice: a loop
    std::uint16_t named = 0, numbered = 0;
    if (!ReadU16At(tree_, std::size_t{offset} + 12, named) ||
        !ReadU16At(tree_, std::size_t{offset} + 14, numbered))
      return false;
    const std::size_t first = std::size_t{offset} + 16;
    const std::size_t count = std::size_t{named} + numbered;
    // Reading the two counts proved that 16 bytes exist at `offset`, so `first` cannot exceed the
    // tree's size.
    if ((tree_.size() - first) / 8 < count) return false;
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t nameField = 0, target = 0;
      ReadU32At(tree_, first + 8 * i, nameField);
      ReadU32At(tree_, first + 8 * i + 4, target);
      if (!Descend(nameField, target, level, path, entries)) return false;
    }
    return true;
  }

  // Each level overwrites its own field of the shared path, so by the time a leaf is reached the
  // path holds the type, name and language above it.
  bool Descend(std::uint32_t nameField, std::uint32_t target, int level, ResourceEntry& path,
               std::vector<ResourceEntry>& entries) {
    NameOrOrdinal key;
    if (!ReadKey(nameField, key)) return false;
    if (level == 0) path.type = key;
    if (level == 1) path.name = key;
    if (level == 2) path.language = key.ordinal;
    const bool isDirectory = (target & kHighBit) != 0;
    // Type and name entries must lead to a directory; a leaf this early fails the walk.
    if (level + 1 < kTreeLevels) {
      return isDirectory && WalkDirectory(target & ~kHighBit, level + 1, path, entries);
    }
    if (isDirectory) return false;  // deeper than type, name, language
    return AddLeaf(target, path, entries);
  }

  bool ReadKey(std::uint32_t nameField, NameOrOrdinal& key) {
    if ((nameField & kHighBit) == 0) {
      key.isOrdinal = true;
      key.ordinal = static_cast<std::uint16_t>(nameField);
      return true;
    }
    // The position is compared with the requested offset so that a name is refused if the reader
    // does not stand where the field points.
    ByteReader reader(tree_, nameField & ~kHighBit);
    std::uint16_t length = 0;
    if (reader.Position() != (nameField & ~kHighBit) || !reader.ReadU16(length) ||
        length > ResourceTable::kMaxNameLength || !reader.ReadCountedUtf16(length, key.name))
      return false;
    // Names are stored in upper case, as the .res reader does, so both sources give the same form.
    key.name = AnsiToUpper(key.name);
    return true;
  }

  bool AddLeaf(std::uint32_t offset, const ResourceEntry& path, std::vector<ResourceEntry>& entries) {
    std::uint32_t rva = 0, size = 0;
    if (!ReadU32At(tree_, offset, rva) || !ReadU32At(tree_, std::size_t{offset} + 4, size))
      return false;
    // The data is looked up through the whole section list, so it may lie outside the section that
    // holds the tree.
    const std::optional<std::size_t> at = map_.FileOffset(rva, size);
    if (!at || entries.size() >= ResourceTable::kMaxEntries) return false;
    // Copied, because the walk goes on changing the path for later siblings.
    ResourceEntry entry = path;
    entry.offset = *at;
    entry.size = size;
    entries.push_back(entry);
    return true;
  }

  std::span<const std::uint8_t> tree_;
  const AddressMap& map_;
  std::set<std::uint32_t> visited_;
};

}  // namespace

// Tests the two-byte mark alone; ReadHeaders judges the rest.
bool LooksLikePeImage(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z';
}

std::optional<std::vector<ResourceEntry>> ReadPeResources(std::span<const std::uint8_t> bytes) {
  const std::optional<Headers> headers = ReadHeaders(bytes);
  if (!headers) return std::nullopt;
  std::vector<ResourceEntry> entries;
  // An empty list means no resources, which callers can tell from the nullopt of a malformed
  // image.
  if (headers->resources.rva == 0) return entries;
  const AddressMap map(bytes, headers->sections);
  // The tree may be smaller than the directory size claims, never larger than
  // what the file holds of its section; take what is there from the start.
  std::optional<std::size_t> start = map.FileOffset(headers->resources.rva, 16);
  // The 16 bytes asked for are the root directory's fixed header.
  if (!start) return std::nullopt;
  std::size_t length = 0;
  for (const Section& s : headers->sections) {
    if (headers->resources.rva >= s.virtualAddress &&
        headers->resources.rva - s.virtualAddress < s.rawSize) {
      // For a section at 0x3000 with raw size 0x400 and a directory at 0x3100, 0x300 bytes remain.
      length = s.rawSize - (headers->resources.rva - s.virtualAddress);
      break;
    }
  }
  // Cuts the length to what the file holds; `start` came from FileOffset and so lies within the
  // file.
  length = std::min(length, bytes.size() - *start);
  TreeWalker walker(bytes.subspan(*start, length), map);
  if (!walker.Walk(entries)) return std::nullopt;
  return entries;
}

}  // namespace platform
