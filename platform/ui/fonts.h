// The dialog font. Dialog templates name "Tahoma" at 8 points; Debian's
// fonts-wine ships a Tahoma that fontconfig does not index, so it is added to
// the application's font database from the folders it is known to live in.
// Without it a sans-serif stands in and layouts still fit, because dialog
// units follow the font actually used.
#pragma once

#include <string>

#include <QFont>

namespace platform {

// Adds the Tahoma faces once per process (needs a QGuiApplication). Returns
// true when a face named "Tahoma" is available afterwards.
bool LoadDialogFonts();

// The font a template's face name and point size give, sized as Windows
// does: pixel height MulDiv(points, 96, 72) for the 96-dpi screen the layouts
// were made for. An empty face gives "MS Shell Dlg"'s stand-in at 8 points.
QFont DialogFont(const std::string& faceName, int pointSize);

// The font's height as Windows reports it (tmHeight): the OS/2 table's
// usWinAscent and usWinDescent scaled to the pixel size, each rounded. Fonts
// without that table fall back to Qt's ascent + descent. Windows also uses it
// as the line spacing of DrawText.
int WindowsFontHeight(const QFont& font);

// The font's ascent as Windows reports it (tmAscent): usWinAscent scaled to
// the pixel size, rounded; Qt's ascent for fonts without the OS/2 table.
// Windows draws a line's baseline this far below its top, which leaves room
// for accented capitals that reach above Qt's smaller ascent.
int WindowsFontAscent(const QFont& font);

}  // namespace platform
