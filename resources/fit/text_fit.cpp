#include "resources/fit/text_fit.h"

#include <QRect>
#include <QString>

#include "platform/text/ansi.h"
#include "platform/ui/fonts.h"
#include "platform/ui/wrapped_text.h"

namespace resources {
namespace {

constexpr std::uint16_t kButton = 0x0080;
constexpr std::uint16_t kStatic = 0x0082;
constexpr std::uint32_t kSsNoPrefix = 0x80;

// Room the control's own drawing takes beside the text, in pixels: a push
// button's frame and focus rectangle, the box or circle of a check box or a
// radio button and the gap after it, a group box's indent on both sides.
constexpr int kPushButtonFrame = 8;
constexpr int kCheckMark = 17;
constexpr int kGroupIndent = 16;

// The shown text: "&x" underlines x and "&&" is one ampersand.
QString ShownText(const std::string& ansi, bool prefixes) {
  QString text = QString::fromStdString(platform::Utf8FromAnsi(ansi));
  if (!prefixes) return text;
  QString shown;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

}  // namespace

TextFitter::TextFitter(const QFont& font) : font_(font), metrics_(font) {
  int extent = metrics_.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  baseX_ = (extent / 26 + 1) / 2;
  baseY_ = platform::WindowsFontHeight(font);
}

int TextFitter::Pixels(int dialogUnits, int base, int per) const {
  return (dialogUnits * base + per / 2) / per;
}

TextFit TextFitter::Measure(const platform::DialogItemTemplate& item, const std::string& text) const {
  TextFit fit;
  if (!item.windowClass.isOrdinal || text.empty()) return fit;
  fit.width = Pixels(item.cx, baseX_, 4);
  fit.height = Pixels(item.cy, baseY_, 8);
  std::uint32_t kind = item.style & 0x0F;
  if (item.windowClass.ordinal == kStatic) {
    if ((item.style & 0x1F) > 0x02) return fit;  // icons, frames and rectangles have no text to wrap
    QString shown = ShownText(text, (item.style & kSsNoPrefix) == 0);
    // Laid out exactly as the static control draws it, in the Windows line height.
    const platform::WrappedText wrapped(font_, shown, fit.width);
    QRect needed = metrics_.boundingRect(QRect(0, 0, fit.width, 100000), Qt::TextWordWrap | Qt::AlignLeft, shown);
    fit.neededWidth = needed.width();
    fit.neededHeight = wrapped.Height();
    fit.fits = fit.neededWidth <= fit.width && fit.neededHeight <= fit.height;
    return fit;
  }
  if (item.windowClass.ordinal != kButton) return fit;
  int room = fit.width;
  if (kind == 0x00 || kind == 0x01) {
    room -= kPushButtonFrame;
  } else if (kind == 0x02 || kind == 0x03 || kind == 0x04 || kind == 0x09) {
    room -= kCheckMark;
  } else if (kind == 0x07) {
    room -= kGroupIndent;
  } else {
    return fit;  // owner-drawn buttons draw what they like
  }
  fit.neededWidth = metrics_.horizontalAdvance(ShownText(text, true));
  fit.neededHeight = metrics_.height();
  fit.fits = fit.neededWidth <= room;
  fit.width = room;
  return fit;
}

}  // namespace resources
