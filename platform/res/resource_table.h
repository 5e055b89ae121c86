// The resources of one module, as read from its bytes: a PE32 or PE32+ image
// (the tree below the resource data directory) or a 32-bit .res file (a run of
// RESOURCEHEADER records). The table owns the bytes; every entry's data lies
// inside them, checked when the table was built, so lookups never re-check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/res/dialog_template.h"

namespace platform {

// Resource types by their ordinal.
inline constexpr std::uint16_t RT_ICON = 3;
inline constexpr std::uint16_t RT_DIALOG = 5;
inline constexpr std::uint16_t RT_STRING = 6;
inline constexpr std::uint16_t RT_GROUP_ICON = 14;

// Languages: a LANGID is a 10-bit primary language and a 6-bit sublanguage.
inline constexpr std::uint16_t LANG_NEUTRAL = 0;
inline constexpr std::uint16_t PrimaryLanguage(std::uint16_t langId) { return langId & 0x3FF; }

struct ResourceEntry {
  NameOrOrdinal type;   // a name is kept upper-cased: names compare without case
  NameOrOrdinal name;
  std::uint16_t language = 0;
  std::size_t offset = 0;  // of the data within the module's bytes
  std::size_t size = 0;
};

class ResourceTable {
 public:
  // Files larger than this are refused unread: no resource module comes close.
  static constexpr std::size_t kMaxModuleBytes = 64u << 20;
  // Limits that keep a hostile module from costing more memory than its
  // bytes: the programs' modules hold a few hundred resources with short or
  // numeric names. A module beyond them is refused.
  static constexpr std::size_t kMaxEntries = 16384;
  static constexpr std::size_t kMaxNameLength = 256;

  // Reads a PE image or a .res file, told apart by their first bytes. Empty
  // when the bytes are neither or their resource structures are malformed
  // (an offset or a length outside the bytes, a loop in the directory tree,
  // more entries or longer names than the limits above).
  static std::optional<ResourceTable> FromBytes(std::vector<std::uint8_t> bytes);
  static std::optional<ResourceTable> FromBytes(const std::uint8_t* data, std::size_t size);
  // Reads a host file, refusing one over kMaxModuleBytes.
  static std::optional<ResourceTable> FromFile(const std::string& hostPath);

  // The resource of this type and id in the best language: exactly `language`,
  // else a neutral one (primary language 0), else the first stored. Null when
  // the module has no resource of that type and id.
  const ResourceEntry* Find(std::uint16_t type, std::uint16_t id,
                            std::uint16_t language = LANG_NEUTRAL) const;
  const ResourceEntry* Find(std::uint16_t type, const NameOrOrdinal& name,
                            std::uint16_t language = LANG_NEUTRAL) const;

  std::span<const std::uint8_t> Data(const ResourceEntry& entry) const {
    return std::span<const std::uint8_t>(bytes_).subspan(entry.offset, entry.size);
  }
  const std::vector<ResourceEntry>& Entries() const { return entries_; }

  // Used by the two readers.
  ResourceTable(std::vector<std::uint8_t> bytes, std::vector<ResourceEntry> entries)
      : bytes_(std::move(bytes)), entries_(std::move(entries)) {}

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<ResourceEntry> entries_;
};

}  // namespace platform
