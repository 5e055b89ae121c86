/*
 * Checks the background painter by recording its fills: Paint hands PaintFrameBackground a
 * callback that stores each rectangle and colour, and the tests compare positions, sizes, levels
 * and order. Client sizes are chosen so that strip height and column width come out as small whole
 * numbers, which makes the expected level a plain formula of the position. The last two tests
 * check the palette's table and its nearest-colour search on their own, without painting.
 */
#include "setup/wizard/frame_background.h"

#include <gtest/gtest.h>

#include <vector>

#include "setup/wizard/gradient_palette.h"

namespace {

using platform::Rect;

struct Fill {
  Rect rect;
  QColor color;
};

std::vector<Fill> Paint(const Rect& client, const Rect& update) {
  std::vector<Fill> fills;
  PaintFrameBackground(client, update, [&](const Rect& r, const QColor& c) { fills.push_back({r, c}); });
  return fills;
}

// Black passes both tests, so a strip or column that has faded to 0 still counts as blue and as
// red.
bool IsBlue(const QColor& c) { return c.red() == 0 && c.green() == 0; }
bool IsRed(const QColor& c) { return c.green() == 0 && c.blue() == 0; }

TEST(FrameBackground, StepIsASixtyFourthAndAtLeastOnePixel) {
  EXPECT_EQ(GradientStep(0), 1);
  EXPECT_EQ(GradientStep(50), 1);
  EXPECT_EQ(GradientStep(127), 1);
  EXPECT_EQ(GradientStep(128), 2);
  EXPECT_EQ(GradientStep(600), 9);
}

TEST(FrameBackground, ShortClientAreaDarkensByOneStripPerPixelDownToBlack) {
  const Rect client{0, 0, 20, 30};  // strips 1 pixel high
  // The update reaches row 100, far past the 30-pixel client area, so rows beyond the 64 levels
  // are asked for too.
  auto fills = Paint(client, Rect{0, 0, 20, 100});
  for (const Fill& f : fills) {
    if (!IsBlue(f.color)) continue;
    EXPECT_EQ(f.rect.Height(), 1);
    // Row 10 gives 255 - 40 = 215 and row 63 gives 3; from row 64 on the formula would fall below
    // zero, so black is expected.
    const int expected = f.rect.top < 64 ? 255 - 4 * f.rect.top : 0;
    EXPECT_EQ(f.color.blue(), expected) << f.rect.top;
  }
  // 37..72 are the band's rows: no blue strip is painted there.
  for (const Fill& f : fills) {
    if (IsBlue(f.color)) {
      EXPECT_TRUE(f.rect.bottom <= kBandTop || f.rect.top >= kBandBottom) << f.rect.top;
    }
  }
}

TEST(FrameBackground, UpdateInsideTheBandPaintsOnlyRedColumns) {
  const Rect client{0, 0, 320, 200};  // strips 3 high, columns 5 wide
  auto fills = Paint(client, Rect{12, 40, 50, 70});
  ASSERT_FALSE(fills.empty());
  for (const Fill& f : fills) {
    EXPECT_TRUE(IsRed(f.color));
    // The update covers rows 40 to 70 only, yet columns are expected at the band's full height.
    EXPECT_EQ(f.rect.top, kBandTop);
    EXPECT_EQ(f.rect.bottom, kBandBottom);
    EXPECT_EQ(f.rect.Width(), 5);
    EXPECT_EQ(f.color.red(), 255 - 4 * (f.rect.left / 5));
  }
  EXPECT_EQ(fills.front().rect.left, 10);  // rounded out to a whole column
  // Column 10 starts exactly at the update's right edge and is still painted: the far edge counts
  // as inside.
  EXPECT_EQ(fills.back().rect.left, 50);
}

TEST(FrameBackground, UpdateBelowTheBandPaintsOnlyBlueStrips) {
  const Rect client{0, 0, 320, 200};
  auto fills = Paint(client, Rect{0, 100, 320, 150});
  ASSERT_FALSE(fills.empty());
  for (const Fill& f : fills) {
    EXPECT_TRUE(IsBlue(f.color));
    EXPECT_EQ(f.rect.left, 0);
    EXPECT_EQ(f.rect.right, 320);
    EXPECT_EQ(f.color.blue(), 255 - 4 * (f.rect.top / 3));
  }
  // Row 100 rounds down to strip 33, which starts at 99 with blue 255 - 132 = 123.
  EXPECT_EQ(fills.front().rect.top, 99);
  EXPECT_EQ(fills.back().rect.top, 150);
}

TEST(FrameBackground, StripsStraddlingTheBandAreLeftToTheBand) {
  const Rect client{0, 0, 640, 640};  // strips and columns 10 wide
  auto fills = Paint(client, Rect{0, 30, 640, 80});
  std::vector<int> blueTops;
  int red = 0;
  for (const Fill& f : fills) {
    // Sorted by shape, not by colour, so that the colour checks below can still fail.
    const bool column = f.rect.top == kBandTop && f.rect.bottom == kBandBottom && f.rect.Width() == 10;
    if (column) {
      EXPECT_TRUE(IsRed(f.color));
      ++red;
    } else {
      EXPECT_TRUE(IsBlue(f.color));
      blueTops.push_back(f.rect.top);
    }
  }
  // 30..40 and 70..80 reach past the band; 40..70 lie in it.
  EXPECT_EQ(blueTops, (std::vector<int>{30, 70, 80}));
  EXPECT_EQ(red, 65);  // 0 to 640 inclusive, rounded out
  // The band is painted after the strips, over them.
  EXPECT_TRUE(IsRed(fills.back().color));
}

TEST(FrameBackground, RectangleOutsideTheClientAreaKeepsLevelsInRange) {
  const Rect client{0, 0, 320, 200};
  // Strip or column -1 would give 255 + 4 = 259, which makes a QColor invalid; the level has to
  // stop at 255.
  for (const Fill& f : Paint(client, Rect{-7, -5, 10, 50})) {
    EXPECT_TRUE(f.color.isValid());
    EXPECT_LE(std::max(f.color.red(), f.color.blue()), 255);
  }
  EXPECT_EQ(Paint(client, Rect{0, -5, 10, 0}).front().color, QColor(0, 0, 255));
}

TEST(GradientPalette, SixtyFourBluesThenSixtyFourReds) {
  CGradientPalette palette;
  const auto& entries = palette.Entries();
  ASSERT_EQ(entries.size(), 128u);
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(entries[i], (CGradientPalette::Entry{0, 0, static_cast<std::uint8_t>(4 * i), 0}));
    EXPECT_EQ(entries[i + 64], (CGradientPalette::Entry{static_cast<std::uint8_t>(4 * i), 0, 0, 0}));
  }
  EXPECT_EQ(CGradientPalette::kVersion, 0x300);
}

TEST(GradientPalette, ColoursShowAsTheNearestEntry) {
  CGradientPalette palette;
  struct Case {
    QColor wanted, shown;
  } cases[] = {
      {QColor(0, 0, 255), QColor(0, 0, 252)},
      {QColor(0, 0, 123), QColor(0, 0, 124)},
      {QColor(175, 0, 0), QColor(176, 0, 0)},
      {QColor(0, 0, 0), QColor(0, 0, 0)},
  };
  // Blue 123 lies 1 from 124 and 3 from 120, so 124 wins; 255 lies past the last blue and falls
  // back to 252.
  for (const Case& c : cases) EXPECT_EQ(palette.NearestColor(c.wanted), c.shown) << c.wanted.name().toStdString();
}

}  // namespace
