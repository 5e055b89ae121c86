/*
 * Turns an icon group directory and its separately stored images into IconImage values, and turns
 * such values back into the bytes of a .ico file. FindIconGroup walks the directory with a
 * ByteReader and fetches the images from the same ResourceTable. BuildIcoFile works from its
 * result alone and computes sizes and offsets afresh, so images left out by the lookup leave no
 * gap.
 */
#include "platform/res/icon_group.h"

#include "platform/res/byte_reader.h"

namespace platform {
namespace {

constexpr std::size_t kDirectoryHeaderSize = 6;
// A group entry ends in a 2-byte image id where a file entry has a 4-byte offset, hence 14 bytes
// against 16.
constexpr std::size_t kGroupEntrySize = 14;
constexpr std::size_t kFileEntrySize = 16;

// Low byte first, whatever the host's byte order: 0x0102 becomes 02 01.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, static_cast<std::uint16_t>(value));
  PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

std::optional<std::vector<IconImage>> FindIconGroup(const ResourceTable& table, std::uint16_t id,
                                                    std::uint16_t language) {
  const ResourceEntry* group = table.Find(RT_GROUP_ICON, id, language);
  if (group == nullptr) return std::nullopt;
  ByteReader reader(table.Data(*group));
  std::uint16_t reserved = 0, type = 0, count = 0;
  // Once the count is known to fit, the reads in the loop cannot run out of bytes, so their
  // results are ignored. With 28 bytes left, 28 / 14 allows a count of up to 2.
  if (!reader.ReadU16(reserved) || !reader.ReadU16(type) || !reader.ReadU16(count) ||
      reserved != 0 || type != 1 || reader.Remaining() / kGroupEntrySize < count)
    return std::nullopt;
  std::vector<IconImage> images;
  for (std::uint16_t i = 0; i < count; ++i) {
    IconImage image;
    std::uint8_t skipped = 0;
    std::uint32_t bytesInResource = 0;
    std::uint16_t imageId = 0;
    reader.ReadU8(image.width);
    reader.ReadU8(image.height);
    reader.ReadU8(image.colorCount);
    reader.ReadU8(skipped);
    reader.ReadU16(image.planes);
    reader.ReadU16(image.bitCount);
    // Read to move past the field; the image's real size comes from its own table entry.
    reader.ReadU32(bytesInResource);
    reader.ReadU16(imageId);
    const ResourceEntry* icon = table.Find(RT_ICON, imageId, language);
    if (icon == nullptr) continue;
    const std::span<const std::uint8_t> bytes = table.Data(*icon);
    image.bytes.assign(bytes.begin(), bytes.end());
    images.push_back(std::move(image));
  }
  return images;
}

std::vector<std::uint8_t> BuildIcoFile(const std::vector<IconImage>& images) {
  std::vector<std::uint8_t> out;
  PutU16(out, 0);
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint16_t>(images.size()));
  // Two images start at 6 + 16 * 2 = 38; if the first holds 3 bytes, the second starts at 41.
  std::uint32_t offset =
      static_cast<std::uint32_t>(kDirectoryHeaderSize + kFileEntrySize * images.size());
  for (const IconImage& image : images) {
    out.push_back(image.width);
    out.push_back(image.height);
    out.push_back(image.colorCount);
    out.push_back(0);
    PutU16(out, image.planes);
    PutU16(out, image.bitCount);
    PutU32(out, static_cast<std::uint32_t>(image.bytes.size()));
    PutU32(out, offset);
    offset += static_cast<std::uint32_t>(image.bytes.size());
  }
  // The data must follow in entry order, because the offsets above were summed in that order.
  for (const IconImage& image : images) out.insert(out.end(), image.bytes.begin(), image.bytes.end());
  return out;
}

}  // namespace platform
