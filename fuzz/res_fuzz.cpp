// Resource modules from an installation medium are untrusted: any bytes, read
// as a PE image or a .res file, must give a table or nothing, and every
// string, dialog and icon in a table must decode or be refused, never crash.
#include <cstddef>
#include <cstdint>

#include "platform/res/dialog_template_reader.h"
#include "platform/res/icon_group.h"
#include "platform/res/resource_table.h"
#include "platform/res/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform;
  const std::optional<ResourceTable> table = ResourceTable::FromBytes(data, size);
  if (!table) return 0;
  for (const ResourceEntry& entry : table->Entries()) {
    if (!entry.type.isOrdinal || !entry.name.isOrdinal) continue;
    switch (entry.type.ordinal) {
      case RT_STRING:
        for (unsigned slot = 0; slot < 16; ++slot) {
          FindString(*table, (entry.name.ordinal - 1u) * 16u + slot, entry.language);
        }
        break;
      case RT_DIALOG:
        DecodeDialogTemplate(table->Data(entry));
        break;
      case RT_GROUP_ICON:
        if (const auto images = FindIconGroup(*table, entry.name.ordinal, entry.language)) {
          BuildIcoFile(*images);
        }
        break;
      default:
        break;
    }
  }
  return 0;
}
