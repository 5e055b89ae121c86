// Builds DialogTemplate values in code, for tests and tools that need a
// dialog before (or without) a resource file: the same fields a resource
// script gives, in dialog units.
#pragma once

#include <cstdint>
#include <string>

#include "platform/res/dialog_template.h"
#include "platform/ui/window_styles.h"

namespace platform {

class DialogTemplateBuilder {
 public:
  // A dialog with DS_SETFONT, "Tahoma" 8 unless Font() says otherwise.
  DialogTemplateBuilder(std::uint32_t style, std::int16_t cx, std::int16_t cy, std::string caption) {
    t_.style = style | 0x40;
    t_.cx = cx;
    t_.cy = cy;
    t_.caption = std::move(caption);
    t_.pointSize = 8;
    t_.faceName = "Tahoma";
  }
  DialogTemplateBuilder& At(std::int16_t x, std::int16_t y) {
    t_.x = x;
    t_.y = y;
    return *this;
  }
  DialogTemplateBuilder& Font(std::string face, std::uint16_t points) {
    t_.faceName = std::move(face);
    t_.pointSize = points;
    return *this;
  }
  // An item of a predefined class (kClassButton ...).
  DialogTemplateBuilder& Item(std::uint16_t classOrdinal, std::uint32_t id, std::string text, std::uint32_t style,
                              std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy) {
    DialogItemTemplate item = MakeItem(id, style, x, y, cx, cy);
    item.windowClass.isOrdinal = true;
    item.windowClass.ordinal = classOrdinal;
    item.title.name = std::move(text);
    t_.items.push_back(std::move(item));
    return *this;
  }
  // An item of a named class ("msctls_updown32", "msctls_progress32").
  DialogTemplateBuilder& Item(std::string className, std::uint32_t id, std::string text, std::uint32_t style,
                              std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy) {
    DialogItemTemplate item = MakeItem(id, style, x, y, cx, cy);
    item.windowClass.name = std::move(className);
    item.title.name = std::move(text);
    t_.items.push_back(std::move(item));
    return *this;
  }
  // A static icon naming icon resource `iconId`.
  DialogTemplateBuilder& Icon(std::uint32_t id, std::uint16_t iconId, std::int16_t x, std::int16_t y) {
    DialogItemTemplate item = MakeItem(id, WS_CHILD | WS_VISIBLE | SS_ICON, x, y, 21, 20);
    item.windowClass.isOrdinal = true;
    item.windowClass.ordinal = kClassStatic;
    item.title.isOrdinal = true;
    item.title.ordinal = iconId;
    t_.items.push_back(std::move(item));
    return *this;
  }
  DialogTemplate Build() const { return t_; }

 private:
  static DialogItemTemplate MakeItem(std::uint32_t id, std::uint32_t style, std::int16_t x, std::int16_t y,
                                     std::int16_t cx, std::int16_t cy) {
    DialogItemTemplate item;
    item.id = id;
    item.style = style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
  }

  DialogTemplate t_;
};

}  // namespace platform
