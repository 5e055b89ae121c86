// Measures the texts of dialog controls in the font the window layer draws
// them with ("Tahoma" 8 at 96 dpi, sized as Windows sizes it), to tell
// whether a text fits the box its template gives it. Used by the resource
// checks; the window layer itself never asks.
#pragma once

#include <string>

#include <QFont>
#include <QFontMetrics>

#include "platform/res/dialog_template.h"

namespace resources {

struct TextFit {
  bool fits = true;
  int neededWidth = 0;   // pixels the text takes on its widest line
  int neededHeight = 0;  // pixels the wrapped text takes
  int width = 0;         // pixels the control leaves for its text
  int height = 0;
};

class TextFitter {
 public:
  explicit TextFitter(const QFont& font);

  // Dialog base units of the font: the average width of A-Z and a-z and the
  // font height, as the dialog manager computes them.
  int BaseX() const { return baseX_; }
  int BaseY() const { return baseY_; }

  // Whether `text` (ANSI, with '&' marking the mnemonic unless the control
  // has SS_NOPREFIX) fits control `item`. Static texts wrap at words within
  // the control's width and must fit its height; buttons, check boxes, radio
  // buttons and group boxes hold one line. Other kinds always fit.
  TextFit Measure(const platform::DialogItemTemplate& item, const std::string& text) const;

 private:
  int Pixels(int dialogUnits, int base, int per) const;

  QFont font_;
  QFontMetrics metrics_;
  int baseX_;
  int baseY_;
};

}  // namespace resources
