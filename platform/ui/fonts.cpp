#include "platform/ui/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <QGuiApplication>

#include "platform/ui/core/rect.h"

namespace platform {
namespace {

// Where Debian's fonts-wine and a Wine installation keep their Tahoma.
const char* const kFontFolders[] = {
    "/usr/share/wine/fonts",
    "/usr/lib/wine/fonts",
    "/usr/share/fonts/truetype/wine",
    "/opt/wine-stable/share/wine/fonts",
};
const char* const kTahomaFiles[] = {"tahoma.ttf", "tahomabd.ttf"};

// The screen resolution the dialog layouts were made for.
constexpr int kLayoutDpi = 96;

bool HaveTahoma() { return QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive); }

}  // namespace

bool LoadDialogFonts() {
  static bool tried = false;
  if (!tried && QGuiApplication::instance() != nullptr) {
    tried = true;
    if (!HaveTahoma()) {
      for (const char* folder : kFontFolders) {
        for (const char* file : kTahomaFiles) {
          QString path = QString::fromLatin1(folder) + QLatin1Char('/') + QString::fromLatin1(file);
          if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
        }
      }
    }
  }
  return QGuiApplication::instance() != nullptr && HaveTahoma();
}

QFont DialogFont(const std::string& faceName, int pointSize) {
  QString face = QString::fromStdString(faceName);
  // The dialog manager's logical face names stand for Tahoma.
  if (face.isEmpty() || face.startsWith(QStringLiteral("MS Shell Dlg"), Qt::CaseInsensitive)) face = "Tahoma";
  if (pointSize <= 0) pointSize = 8;
  QFont font(face);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(MulDiv(pointSize, kLayoutDpi, 72));
  // Windows 95 drew dialog text without smoothing.
  font.setStyleStrategy(QFont::NoAntialias);
  // Whole-pixel glyph advances, as GDI places them: unsmoothed glyphs at
  // fractional positions leave uneven gaps inside words.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

namespace {

// tmAscent and tmDescent from the font file's own OS/2 table.
struct WinMetrics {
  int ascent = 0;
  int descent = 0;
};

WinMetrics WinMetricsOf(const QFont& font) {
  QFontMetrics qt(font);
  WinMetrics fallback{qt.ascent(), qt.descent()};
  QRawFont raw = QRawFont::fromFont(font);
  QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  QByteArray head = raw.isValid() ? raw.fontTable("head") : QByteArray();
  auto word = [](const QByteArray& table, int offset) {
    return (static_cast<unsigned>(static_cast<unsigned char>(table[offset])) << 8) |
           static_cast<unsigned char>(table[offset + 1]);
  };
  // usWinAscent and usWinDescent sit at bytes 74 and 76 of OS/2, unitsPerEm at 18 of head.
  if (os2.size() < 78 || head.size() < 20) return fallback;
  int unitsPerEm = static_cast<int>(word(head, 18));
  if (unitsPerEm == 0) return fallback;
  int pixels = font.pixelSize() > 0 ? font.pixelSize() : qt.height();
  return WinMetrics{MulDiv(static_cast<int>(word(os2, 74)), pixels, unitsPerEm),
                    MulDiv(static_cast<int>(word(os2, 76)), pixels, unitsPerEm)};
}

}  // namespace

int WindowsFontHeight(const QFont& font) {
  WinMetrics metrics = WinMetricsOf(font);
  return metrics.ascent + metrics.descent;
}

int WindowsFontAscent(const QFont& font) { return WinMetricsOf(font).ascent; }

}  // namespace platform
