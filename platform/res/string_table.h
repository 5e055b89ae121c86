// String resources: RT_STRING blocks of 16 counted UTF-16 strings. String id N
// lives in block N / 16 + 1 at slot N % 16; an absent string has count 0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/res/resource_table.h"

namespace platform {

inline constexpr std::uint16_t StringBlockId(std::uint32_t stringId) {
  return static_cast<std::uint16_t>((stringId >> 4) + 1);
}

// The text at `slot` (0..15) of one block, converted to ANSI. Empty when the
// block ends before the slot or the slot's count runs past the block.
std::optional<std::string> DecodeStringBlockEntry(std::span<const std::uint8_t> block, unsigned slot);

// String `id` of a module, in the best language (see ResourceTable::Find).
// Empty when absent; an empty text counts as absent, as Windows cannot tell them apart.
std::optional<std::string> FindString(const ResourceTable& table, std::uint32_t id,
                                      std::uint16_t language = LANG_NEUTRAL);

}  // namespace platform
