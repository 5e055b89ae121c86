// The frame's logical palette (version 0x300, 128 entries, no flags): 64
// blues 0, 4, ..., 252 followed by 64 reds 0, 4, ..., 252. Colours asked for
// through the palette (PALETTERGB) show as the entry nearest to them.
#pragma once

#include <array>
#include <cstdint>

#include <QColor>

class CGradientPalette {
 public:
  static constexpr std::uint16_t kVersion = 0x300;
  static constexpr int kEntries = 128;

  struct Entry {
    std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
    bool operator==(const Entry&) const = default;
  };

  CGradientPalette();

  const std::array<Entry, kEntries>& Entries() const { return m_entries; }
  // The colour the display shows for a palette-relative colour: the nearest
  // entry (least squared distance, the first of equals).
  QColor NearestColor(const QColor& wanted) const;

 private:
  std::array<Entry, kEntries> m_entries;
};
