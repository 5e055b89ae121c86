/*
 * Breaks text into lines once, in the constructor, and draws them later at Windows line spacing.
 * Text is first cut at line breaks, then each non-empty paragraph gets a QTextLayout that wraps
 * it; `lines_` lists the results in order as paragraph and line indexes. Draw walks that list and
 * steps down by `lineHeight_`, the same value that Height multiplies.
 */
#include "platform/ui/wrapped_text.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QTextLayout>

#include "platform/ui/fonts.h"

namespace platform {
namespace {

// The paragraphs between line breaks; a break at the end adds no empty paragraph.
std::vector<QString> Paragraphs(const QString& text) {
  std::vector<QString> paragraphs;
  QString current;
  for (int i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
      current += c;
      continue;
    }
    // CR LF counts as one break: "a\r\nb" gives two paragraphs, whereas "a\n\nb" gives three with
    // an empty one between.
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    paragraphs.push_back(current);
    current.clear();
  }
  if (!current.isEmpty()) paragraphs.push_back(current);
  return paragraphs;
}

}  // namespace

WrappedText::WrappedText(const QFont& font, const QString& text, int width)
    : font_(font), lineHeight_(WindowsFontHeight(font)), ascent_(WindowsFontAscent(font)) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // A zero or negative width is raised to 1.
  const qreal lineWidth = std::max(width, 1);
  for (const QString& paragraph : Paragraphs(text)) {
    if (paragraph.isEmpty()) {
      // An empty paragraph has no layout, but its entry still takes up one line height.
      lines_.push_back(Line{-1, 0});
      continue;
    }
    auto layout = std::make_unique<QTextLayout>(paragraph, font_);
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLineWidth(lineWidth);
      // Every line stays at the origin because Draw works out the positions itself.
      line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    const int index = static_cast<int>(paragraphs_.size());
    for (int i = 0; i < layout->lineCount(); ++i) lines_.push_back(Line{index, i});
    paragraphs_.push_back(std::move(layout));
  }
}

WrappedText::~WrappedText() = default;

void WrappedText::Draw(QPainter& painter, const QRect& box, Qt::Alignment alignment) const {
  painter.save();
  painter.setFont(font_);
  int top = box.top();
  for (const Line& entry : lines_) {
    if (entry.paragraph >= 0) {
      QTextLine line = paragraphs_[static_cast<std::size_t>(entry.paragraph)]->lineAt(entry.line);
      const int textWidth = static_cast<int>(std::lround(line.naturalTextWidth()));
      int x = box.left();
      if (alignment & Qt::AlignHCenter) x += (box.width() - textWidth) / 2;
      if (alignment & Qt::AlignRight) x += box.width() - textWidth;
      // Qt puts the baseline at its own ascent below the point; Windows at tmAscent.
      line.draw(&painter, QPointF(x, top + ascent_ - line.ascent()));
    }
    top += lineHeight_;
  }
  painter.restore();
}

}  // namespace platform
