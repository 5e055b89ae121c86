// The frame's painted background: a blue vertical gradient in 64 strips
// crossed by a red band (y 37 to 73) in 64 columns, each strip and column
// four levels darker than the one before. Only the part asked for is
// painted, rounded outwards to whole strips and columns.
#pragma once

#include <functional>

#include <QColor>

#include "platform/ui/core/rect.h"

inline constexpr int kBandTop = 37;
inline constexpr int kBandBottom = 73;

// Fills one rectangle with one colour.
using FillRectWithColor = std::function<void(const platform::Rect&, const QColor&)>;

// Strip height and column width for a client area: a 64th, at least 1.
int GradientStep(int clientExtent);

// Paints the update rectangle `update` of a client area `client` through `fill`.
void PaintFrameBackground(const platform::Rect& client, const platform::Rect& update, const FillRectWithColor& fill);
