// The Qt widgets that stand for controls whose behaviour Qt's own widgets do
// not have: buttons whose check state only the dialog changes (so that plain
// and auto check boxes and radio buttons behave as their styles say),
// owner-drawn buttons, the up-down control, the list box's tab stops and
// static text placed by Windows' font metrics.
#pragma once

#include <functional>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>

class QToolButton;

namespace platform {

class Control;

// A click reports to the control; the check state stays until the control sets it.
class DialogCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {}
};

class DialogRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override {}
};

// A push button drawn as Windows 95 drew one: a raised edge with a black
// outer shadow; the button that Enter would press (the focused push
// button, else the dialog's default one) has an extra black frame; the
// focused one a dotted focus rectangle; pressed, a flat grey edge.
class DialogPushButton : public QPushButton {
 public:
  explicit DialogPushButton(QWidget* parent) : QPushButton(parent) {}
  // Whether the extra black frame is drawn now.
  bool ShowsDefaultFrame() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

class OwnerDrawButton : public QPushButton {
 public:
  explicit OwnerDrawButton(QWidget* parent) : QPushButton(parent) {}
  // Paints the whole control; null leaves it blank.
  std::function<void(QPainter&, const QRect&)> draw;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A static text control: the text wrapped and drawn as DrawText does it
// (lines tmHeight apart, the first baseline tmAscent below the top), so
// accented capitals are not cut off at the top and measured text fits.
class DialogStaticText : public QLabel {
 public:
  explicit DialogStaticText(QWidget* parent) : QLabel(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A multi-line edit without ES_WANTRETURN leaves Enter to its dialog.
class DialogPlainTextEdit : public QPlainTextEdit {
 public:
  DialogPlainTextEdit(QWidget* parent, bool wantReturn) : QPlainTextEdit(parent), wantReturn_(wantReturn) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool wantReturn_;
};

// "msctls_updown32": two arrow buttons that step a position within a range.
class UpDownWidget : public QWidget {
 public:
  explicit UpDownWidget(QWidget* parent);
  // Called with +1 or -1 when an arrow is pressed.
  std::function<void(int)> step;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

// Draws list items with '\t' expanded to tab stops in pixels.
class TabStopDelegate : public QStyledItemDelegate {
 public:
  explicit TabStopDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  void SetStops(std::vector<int> stops, int defaultSpacing);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int NextStop(int x) const;

  std::vector<int> stops_;
  int defaultSpacing_ = 48;
};

}  // namespace platform
