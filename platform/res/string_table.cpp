/*
 * Finds a string by turning its id into a block resource and a slot, then walking the counted
 * strings of that block.
 */
#include "platform/res/string_table.h"

#include "platform/res/byte_reader.h"

namespace platform {

std::optional<std::string> DecodeStringBlockEntry(std::span<const std::uint8_t> block, unsigned slot) {
  ByteReader reader(block);
  std::uint16_t length = 0;
  for (unsigned i = 0; i < slot; ++i) {
    // Strings vary in length, so reaching a slot means stepping over each one before it.
    if (!reader.ReadU16(length) || !reader.Skip(std::size_t{length} * 2)) return std::nullopt;
  }
  std::string text;
  if (!reader.ReadU16(length) || !reader.ReadCountedUtf16(length, text)) return std::nullopt;
  return text;
}

std::optional<std::string> FindString(const ResourceTable& table, std::uint32_t id,
                                      std::uint16_t language) {
  // Without this check, 0x100001 would narrow to block 1, slot 1 and return string 1.
  if (id > 0xFFFF) return std::nullopt;  // string ids are 16-bit
  const ResourceEntry* block = table.Find(RT_STRING, StringBlockId(id), language);
  if (block == nullptr) return std::nullopt;
  std::optional<std::string> text = DecodeStringBlockEntry(table.Data(*block), id & 15);
  if (!text || text->empty()) return std::nullopt;
  return text;
}

}  // namespace platform
