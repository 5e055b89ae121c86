// Icon resources: an RT_GROUP_ICON directory names the RT_ICON images of one
// icon in several sizes; together they are the contents of a .ico file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/res/resource_table.h"

namespace platform {

struct IconImage {
  std::uint8_t width = 0;   // 0 means 256
  std::uint8_t height = 0;  // 0 means 256
  std::uint8_t colorCount = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  std::vector<std::uint8_t> bytes;  // a DIB with its AND mask, or a PNG, as in a .ico
};

// The images of group icon `id` whose RT_ICON resources are present (an entry
// naming a missing image is left out). Empty when the group is absent or malformed.
std::optional<std::vector<IconImage>> FindIconGroup(const ResourceTable& table, std::uint16_t id,
                                                    std::uint16_t language = LANG_NEUTRAL);

// A .ico file image of the given images (header, 16-byte entries, image data).
std::vector<std::uint8_t> BuildIcoFile(const std::vector<IconImage>& images);

}  // namespace platform
