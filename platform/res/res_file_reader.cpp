/*
 * Reads a .res file as a chain of records and lists where their data lies. ReadResFile checks the
 * opening empty record, then steps from record to record by the two sizes at the front of each.
 * ReadRecordHeader parses type, name and language from the header's bytes alone, so a bad name
 * cannot run on into the data.
 */
#include "platform/res/res_file_reader.h"

#include <algorithm>
#include <array>

#include "platform/res/byte_reader.h"
#include "platform/text/ansi.h"

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 16> kEmptyRecordStart = {
    0, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
constexpr std::size_t kEmptyRecordSize = 32;
constexpr std::size_t kFixedHeaderTail = 16;  // DataVersion .. Characteristics

// A first word of 0xFFFF announces a number in the next word. Any other value is already the first
// character, so it is handed on to the string read.
bool ReadNameOrOrdinal(ByteReader& reader, NameOrOrdinal& value) {
  std::uint16_t first = 0;
  if (!reader.ReadU16(first)) return false;
  if (first == 0xFFFF) {
    value.isOrdinal = true;
    return reader.ReadU16(value.ordinal);
  }
  if (!reader.ReadZeroTerminatedUtf16(first, value.name) ||
      value.name.size() > ResourceTable::kMaxNameLength)
    return false;
  value.name = AnsiToUpper(value.name);
  return true;
}

// One record's header, read within the header's own bytes.
bool ReadRecordHeader(std::span<const std::uint8_t> header, ResourceEntry& entry) {
  // Starts past the two 4-byte sizes, which ReadResFile has already used.
  ByteReader reader(header, 8);
  std::uint16_t memoryFlags = 0;
  // The order follows the file: names, padding to 4 bytes, 4 bytes skipped, flags, language. The
  // last 8 bytes of the fixed tail are required but not read.
  return ReadNameOrOrdinal(reader, entry.type) && ReadNameOrOrdinal(reader, entry.name) &&
         reader.Align(4) && reader.Remaining() >= kFixedHeaderTail && reader.Skip(4) &&
         reader.ReadU16(memoryFlags) && reader.ReadU16(entry.language);
}

bool IsEmptyRecord(const ResourceEntry& entry) {
  return entry.type.isOrdinal && entry.type.ordinal == 0 && entry.size == 0;
}

}  // namespace

bool LooksLikeResFile(std::span<const std::uint8_t> bytes) {
  // Compares the first 16 bytes of the empty record; the other 16 need only be present.
  return bytes.size() >= kEmptyRecordSize &&
         std::equal(kEmptyRecordStart.begin(), kEmptyRecordStart.end(), bytes.begin());
}

std::optional<std::vector<ResourceEntry>> ReadResFile(std::span<const std::uint8_t> bytes) {
  if (!LooksLikeResFile(bytes)) return std::nullopt;
  std::vector<ResourceEntry> entries;
  std::size_t at = kEmptyRecordSize;
  // Fewer than 8 bytes left is the padding of the last record, not a record.
  while (bytes.size() - at >= 8) {
    std::uint32_t dataSize = 0, headerSize = 0;
    ReadU32At(bytes, at, dataSize);
    ReadU32At(bytes, at + 4, headerSize);
    const std::size_t left = bytes.size() - at;
    // The header size is tested against `left` first, so the subtraction cannot wrap. Its minimum
    // of 8 also guarantees that the loop moves forward.
    if (headerSize < 8 || headerSize > left || dataSize > left - headerSize) return std::nullopt;
    ResourceEntry entry;
    if (!ReadRecordHeader(bytes.subspan(at, headerSize), entry)) return std::nullopt;
    entry.offset = at + headerSize;
    entry.size = dataSize;
    // Empty records are passed over wherever they occur and do not count towards the limit.
    if (!IsEmptyRecord(entry)) {
      if (entries.size() >= ResourceTable::kMaxEntries) return std::nullopt;
      entries.push_back(entry);
    }
    const std::size_t end = entry.offset + dataSize;
    // Records start on 4-byte boundaries: an end of 45 moves on to 48. The minimum covers a last
    // record without padding and keeps the loop's subtraction from wrapping.
    at = std::min(bytes.size(), (end + 3) & ~std::size_t{3});
  }
  return entries;
}

}  // namespace platform
