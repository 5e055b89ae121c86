// Text laid out as DrawText lays it out with DT_WORDBREAK: lines end at CR,
// LF or CR LF and wherever a word would cross the width (a word wider than
// the line breaks inside it); a break at the very end starts no new line.
// Every line is the font's Windows height (tmHeight) apart and the first
// baseline sits tmAscent below the top, so measuring and drawing agree with
// each other and with the layouts made for Windows.
#pragma once

#include <memory>
#include <vector>

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QTextLayout;

namespace platform {

class WrappedText {
 public:
  WrappedText(const QFont& font, const QString& text, int width);
  ~WrappedText();
  WrappedText(const WrappedText&) = delete;
  WrappedText& operator=(const WrappedText&) = delete;

  int LineCount() const { return static_cast<int>(lines_.size()); }
  // DT_CALCRECT's height: the lines times the line height (0 for no text).
  int Height() const { return LineCount() * lineHeight_; }
  int LineHeight() const { return lineHeight_; }
  int Ascent() const { return ascent_; }
  // The painter's pen and this font; `alignment`'s horizontal part places each line in `box`.
  void Draw(QPainter& painter, const QRect& box, Qt::Alignment alignment) const;

 private:
  struct Line {
    int paragraph;  // index into paragraphs_; -1 for an empty line
    int line;       // the line within that paragraph's layout
  };

  QFont font_;
  int lineHeight_;
  int ascent_;
  std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
  std::vector<Line> lines_;
};

}  // namespace platform
