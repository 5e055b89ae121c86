// A dialog template as the resource reader hands it to the window layer: the
// fields of DLGTEMPLATE / DLGTEMPLATEEX and their items, decoded, with texts
// converted to ANSI. Positions and sizes are in dialog units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A name that a template may give as a 16-bit ordinal instead of a string
// (window class, menu, an item's title when it names an icon resource).
struct NameOrOrdinal {
  bool isOrdinal = false;
  std::uint16_t ordinal = 0;
  std::string name;  // ANSI; meaningful when !isOrdinal

  bool empty() const { return !isOrdinal && name.empty(); }
};

// Predefined control classes by their ordinal.
inline constexpr std::uint16_t kClassButton = 0x0080;
inline constexpr std::uint16_t kClassEdit = 0x0081;
inline constexpr std::uint16_t kClassStatic = 0x0082;
inline constexpr std::uint16_t kClassListBox = 0x0083;
inline constexpr std::uint16_t kClassScrollBar = 0x0084;
inline constexpr std::uint16_t kClassComboBox = 0x0085;

struct DialogItemTemplate {
  std::uint32_t id = 0;  // 16 bits in DLGTEMPLATE, 32 in DLGTEMPLATEEX
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t helpId = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal windowClass;  // ordinal kClass*, or a class name such as "msctls_updown32"
  NameOrOrdinal title;        // text, or an ordinal naming a resource (an icon)
  std::vector<std::uint8_t> creationData;
};

struct DialogTemplate {
  bool extended = false;  // read from a DLGTEMPLATEEX
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t helpId = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal windowClass;
  std::string caption;
  // Present when style has DS_SETFONT (0x40).
  std::uint16_t pointSize = 0;
  std::uint16_t weight = 0;
  bool italic = false;
  std::uint8_t charset = 0;
  std::string faceName;
  std::vector<DialogItemTemplate> items;
};

}  // namespace platform
