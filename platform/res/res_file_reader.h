// A 32-bit .res file: the 32-byte empty record that marks it, then
// RESOURCEHEADER records, each header and each data block DWORD aligned.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/res/resource_table.h"

namespace platform {

bool LooksLikeResFile(std::span<const std::uint8_t> bytes);

// The records, with data offsets into `bytes` (empty records are skipped).
// Empty (nullopt) when the marker is missing or a record's header or data
// runs past the end.
std::optional<std::vector<ResourceEntry>> ReadResFile(std::span<const std::uint8_t> bytes);

}  // namespace platform
