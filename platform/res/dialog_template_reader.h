// Dialog resources: RT_DIALOG data as DLGTEMPLATE or DLGTEMPLATEEX (told apart
// by the 0xFFFF signature of the extended form), decoded into DialogTemplate.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/res/dialog_template.h"
#include "platform/res/resource_table.h"

namespace platform {

inline constexpr std::uint32_t DS_SETFONT = 0x40;

// Empty when the template is cut short anywhere, including an item count that
// promises more items than the bytes hold.
std::optional<DialogTemplate> DecodeDialogTemplate(std::span<const std::uint8_t> data);

std::optional<DialogTemplate> FindDialog(const ResourceTable& table, std::uint16_t id,
                                         std::uint16_t language = LANG_NEUTRAL);

}  // namespace platform
