// The colours of Windows 95's default scheme ("Windows Standard"), for every
// window of the programs: grey button faces with white highlights, grey
// shadows and black dark shadows, white edit and list backgrounds, a navy
// selection and solid captions (navy when active, grey when not).
#pragma once

#include <QColor>
#include <QPalette>

namespace platform {

inline const QColor kButtonFace(192, 192, 192);       // COLOR_BTNFACE, COLOR_3DLIGHT
inline const QColor kButtonHighlight(255, 255, 255);  // COLOR_BTNHIGHLIGHT
inline const QColor kButtonShadow(128, 128, 128);     // COLOR_BTNSHADOW, COLOR_GRAYTEXT
inline const QColor kDarkShadow(0, 0, 0);             // COLOR_3DDKSHADOW
inline const QColor kWindowBackground(255, 255, 255); // COLOR_WINDOW
inline const QColor kHighlight(0, 0, 128);            // COLOR_HIGHLIGHT
inline const QColor kActiveCaption(0, 0, 128);        // COLOR_ACTIVECAPTION
inline const QColor kInactiveCaption(128, 128, 128);  // COLOR_INACTIVECAPTION
inline const QColor kCaptionText(255, 255, 255);      // COLOR_CAPTIONTEXT
inline const QColor kInactiveCaptionText(192, 192, 192);

// Qt's roles filled from that scheme (Light is the white highlight, Dark the
// grey shadow, Shadow the black one; disabled text is grey).
QPalette Windows95Palette();

}  // namespace platform
