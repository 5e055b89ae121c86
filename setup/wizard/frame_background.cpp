#include "setup/wizard/frame_background.h"

#include <algorithm>

namespace {

// Rectangles reaching above or left of the client area stay at full intensity.
int Level(int index) { return std::clamp(255 - 4 * index, 0, 255); }

bool Intersects(const platform::Rect& a, const platform::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

int GradientStep(int clientExtent) { return std::max(1, clientExtent / 64); }

void PaintFrameBackground(const platform::Rect& client, const platform::Rect& update, const FillRectWithColor& fill) {
  const int h = GradientStep(client.Height());
  for (int y = update.top - update.top % h; y <= update.bottom; y += h) {
    const platform::Rect strip{update.left, y, update.right, y + h};
    // A strip the band covers wholly is not painted twice.
    if (strip.top >= kBandTop && strip.bottom <= kBandBottom) continue;
    fill(strip, QColor(0, 0, Level(y / h)));
  }

  const platform::Rect band{0, kBandTop, client.right, kBandBottom};
  if (!Intersects(update, band)) return;
  const int w = GradientStep(client.Width());
  for (int x = update.left - update.left % w; x <= update.right; x += w) {
    fill(platform::Rect{x, kBandTop, x + w, kBandBottom}, QColor(Level(x / w), 0, 0));
  }
}
