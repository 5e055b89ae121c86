// The resource tree of a PE32 or PE32+ image: located through data directory
// entry 2 and the section table, then walked Type -> Name -> Language.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/res/resource_table.h"

namespace platform {

bool LooksLikePeImage(std::span<const std::uint8_t> bytes);

// The entries of the tree, with data offsets into `bytes`. An image without a
// resource directory has none. Empty (nullopt) when a header, directory,
// entry or data range lies outside the file, when the tree is deeper than
// three levels or a directory is reached twice (a loop).
std::optional<std::vector<ResourceEntry>> ReadPeResources(std::span<const std::uint8_t> bytes);

}  // namespace platform
