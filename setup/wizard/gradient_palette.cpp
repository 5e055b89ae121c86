/*
 * Builds the colour table and scans it from front to back for the entry closest to a colour.
 */
#include "setup/wizard/gradient_palette.h"

CGradientPalette::CGradientPalette() {
  for (int i = 0; i < 64; ++i) {
    m_entries[static_cast<std::size_t>(i)].blue = static_cast<std::uint8_t>(4 * i);
    // Channels not set here stay 0, so entries 0 and 64 are both black.
    m_entries[static_cast<std::size_t>(i + 64)].red = static_cast<std::uint8_t>(4 * i);
  }
}

QColor CGradientPalette::NearestColor(const QColor& wanted) const {
  const Entry* best = &m_entries[0];
  long bestDistance = -1;
  for (const Entry& entry : m_entries) {
    const long dr = entry.red - wanted.red();
    const long dg = entry.green - wanted.green();
    const long db = entry.blue - wanted.blue();
    const long distance = dr * dr + dg * dg + db * db;
    // Strictly less keeps the first of equals: black gives entry 0, not 64.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = &entry;
    }
  }
  return QColor(best->red, best->green, best->blue);
}
