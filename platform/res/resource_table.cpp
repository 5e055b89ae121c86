/*
 * Builds a module's resource table from bytes and looks entries up in it. FromFile and the pointer
 * overload of FromBytes both end in the vector overload, which picks a reader by the leading bytes
 * and moves bytes and entries together into the table. Entries hold offsets rather than pointers,
 * so that move leaves them valid. Find scans the entries in stored order, so that order decides
 * ties.
 */
#include "platform/res/resource_table.h"

#include <fstream>

#include "platform/res/pe_resource_reader.h"
#include "platform/res/res_file_reader.h"
#include "platform/text/ansi.h"

namespace platform {
namespace {

// An ordinal and a name never match, even when the name spells the same digits.
bool SameName(const NameOrOrdinal& a, const NameOrOrdinal& b) {
  if (a.isOrdinal != b.isOrdinal) return false;
  return a.isOrdinal ? a.ordinal == b.ordinal : AnsiEqualNoCase(a.name, b.name);
}

}  // namespace

std::optional<ResourceTable> ResourceTable::FromBytes(std::vector<std::uint8_t> bytes) {
  if (bytes.size() > kMaxModuleBytes) return std::nullopt;
  std::optional<std::vector<ResourceEntry>> entries;
  if (LooksLikePeImage(bytes)) {
    entries = ReadPeResources(bytes);
  } else if (LooksLikeResFile(bytes)) {
    entries = ReadResFile(bytes);
  }
  if (!entries) return std::nullopt;
  return ResourceTable(std::move(bytes), std::move(*entries));
}

std::optional<ResourceTable> ResourceTable::FromBytes(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size > kMaxModuleBytes) return std::nullopt;
  return FromBytes(std::vector<std::uint8_t>(data, data + size));
}

std::optional<ResourceTable> ResourceTable::FromFile(const std::string& hostPath) {
  // Opening at the end makes tellg give the length, so the size limit is checked before the buffer
  // is allocated.
  std::ifstream in(hostPath, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff length = in.tellg();
  if (length < 0 || static_cast<std::uint64_t>(length) > kMaxModuleBytes) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) return std::nullopt;
  return FromBytes(std::move(bytes));
}

const ResourceEntry* ResourceTable::Find(std::uint16_t type, std::uint16_t id,
                                         std::uint16_t language) const {
  NameOrOrdinal name;
  name.isOrdinal = true;
  name.ordinal = id;
  return Find(type, name, language);
}

const ResourceEntry* ResourceTable::Find(std::uint16_t type, const NameOrOrdinal& name,
                                         std::uint16_t language) const {
  const ResourceEntry* neutral = nullptr;
  const ResourceEntry* first = nullptr;
  for (const ResourceEntry& entry : entries_) {
    if (!entry.type.isOrdinal || entry.type.ordinal != type || !SameName(entry.name, name)) continue;
    if (entry.language == language) return &entry;
    // Only an exact language ends the scan: with entries 0x0409, 0x0400 and 0x0410 and a request
    // for 0x0816, the whole list is read and 0x0400 is returned.
    if (neutral == nullptr && PrimaryLanguage(entry.language) == LANG_NEUTRAL) neutral = &entry;
    if (first == nullptr) first = &entry;
  }
  return neutral != nullptr ? neutral : first;
}

}  // namespace platform
