/*
 * Decodes dialog resources by walking the bytes once, front to back, with a ByteReader. The header
 * decides between the plain and the extended layout, then come the names, the optional font and
 * the items. The helpers pass along one reader and depend on its position, so their order is the
 * order of the format. Any failed read drops the whole template, so callers never get a partial
 * one.
 */
#include "platform/res/dialog_template_reader.h"

#include "platform/res/byte_reader.h"
#include "platform/res/string_table.h"

namespace platform {
namespace {

constexpr std::uint16_t kExtendedSignature = 0xFFFF;

// sz_Or_Ord: 0 for none, 0xFFFF and an ordinal, or zero-terminated UTF-16.
bool ReadNameOrOrdinal(ByteReader& reader, NameOrOrdinal& value) {
  std::uint16_t first = 0;
  if (!reader.ReadU16(first)) return false;
  // The value keeps its defaults here, which NameOrOrdinal::empty() reports as none.
  if (first == 0) return true;
  // The words 0xFFFF, 0x0080 give ordinal 0x80, the button class.
  if (first == 0xFFFF) {
    value.isOrdinal = true;
    return reader.ReadU16(value.ordinal);
  }
  return reader.ReadZeroTerminatedUtf16(first, value.name);
}

bool ReadGeometry(ByteReader& reader, std::int16_t& x, std::int16_t& y, std::int16_t& cx,
                  std::int16_t& cy) {
  return reader.ReadI16(x) && reader.ReadI16(y) && reader.ReadI16(cx) && reader.ReadI16(cy);
}

// The part that both item forms share: class, title, then a byte count and that many bytes of
// creation data.
bool ReadItemTail(ByteReader& reader, DialogItemTemplate& item) {
  std::uint16_t extraCount = 0;
  std::span<const std::uint8_t> extra;
  if (!ReadNameOrOrdinal(reader, item.windowClass) || !ReadNameOrOrdinal(reader, item.title) ||
      !reader.ReadU16(extraCount) || !reader.ReadBytes(extraCount, extra))
    return false;
  // Copied, because `extra` only points into the resource data.
  item.creationData.assign(extra.begin(), extra.end());
  return true;
}

bool ReadItem(ByteReader& reader, DialogItemTemplate& item) {
  std::uint16_t id = 0;
  // Items start on multiples of 4 counted from the start of the template, so the padding after the
  // previous item is skipped first.
  if (!reader.Align(4) || !reader.ReadU32(item.style) || !reader.ReadU32(item.exStyle) ||
      !ReadGeometry(reader, item.x, item.y, item.cx, item.cy) || !reader.ReadU16(id))
    return false;
  item.id = id;
  return ReadItemTail(reader, item);
}

// Differs from the plain item in more than width: a help id comes first, and the extended style
// precedes the style.
bool ReadExtendedItem(ByteReader& reader, DialogItemTemplate& item) {
  return reader.Align(4) && reader.ReadU32(item.helpId) && reader.ReadU32(item.exStyle) &&
         reader.ReadU32(item.style) && ReadGeometry(reader, item.x, item.y, item.cx, item.cy) &&
         reader.ReadU32(item.id) && ReadItemTail(reader, item);
}

bool ReadNamesAndFont(ByteReader& reader, DialogTemplate& dialog) {
  if (!ReadNameOrOrdinal(reader, dialog.menu) || !ReadNameOrOrdinal(reader, dialog.windowClass) ||
      !reader.ReadZeroTerminatedUtf16(dialog.caption))
    return false;
  // Without this bit the template has no font fields at all, and the next bytes already belong to
  // the items.
  if ((dialog.style & DS_SETFONT) == 0) return true;
  if (!reader.ReadU16(dialog.pointSize)) return false;
  // Only the extended form has weight, italic and charset between the point size and the face
  // name; a plain template leaves them at their defaults.
  if (dialog.extended) {
    std::uint8_t italic = 0;
    if (!reader.ReadU16(dialog.weight) || !reader.ReadU8(italic) || !reader.ReadU8(dialog.charset))
      return false;
    dialog.italic = italic != 0;
  }
  return reader.ReadZeroTerminatedUtf16(dialog.faceName);
}

}  // namespace

std::optional<DialogTemplate> DecodeDialogTemplate(std::span<const std::uint8_t> data) {
  ByteReader reader(data);
  DialogTemplate dialog;
  std::uint16_t signature = 0, itemCount = 0;
  // In a plain template bytes 2 and 3 are the high half of the style, so the signature is looked
  // up without moving the reader. Data under 4 bytes counts as plain and then fails on its first
  // read.
  dialog.extended = ReadU16At(data, 2, signature) && signature == kExtendedSignature;
  bool ok = false;
  if (dialog.extended) {
    // Passes the version and the signature, 2 bytes each.
    ok = reader.Skip(4) && reader.ReadU32(dialog.helpId) && reader.ReadU32(dialog.exStyle) &&
         reader.ReadU32(dialog.style);
  } else {
    ok = reader.ReadU32(dialog.style) && reader.ReadU32(dialog.exStyle);
  }
  ok = ok && reader.ReadU16(itemCount) &&
       ReadGeometry(reader, dialog.x, dialog.y, dialog.cx, dialog.cy) &&
       ReadNamesAndFont(reader, dialog);
  if (!ok) return std::nullopt;
  // Items are appended as they decode, never reserved from the count: the
  // count is not trusted until the bytes bear it out.
  for (std::uint16_t i = 0; i < itemCount; ++i) {
    DialogItemTemplate item;
    if (!(dialog.extended ? ReadExtendedItem(reader, item) : ReadItem(reader, item)))
      return std::nullopt;
    dialog.items.push_back(std::move(item));
  }
  return dialog;
}

// A missing resource and one that does not decode both give an empty result.
std::optional<DialogTemplate> FindDialog(const ResourceTable& table, std::uint16_t id,
                                         std::uint16_t language) {
  const ResourceEntry* entry = table.Find(RT_DIALOG, id, language);
  if (entry == nullptr) return std::nullopt;
  return DecodeDialogTemplate(table.Data(*entry));
}

}  // namespace platform
