/*
 * Gives a dialog item its Windows behaviour on top of a Qt widget. Text, style, range and
 * selection are kept here in Windows terms and pushed to the widget, whose class follows from
 * kind_; the static casts rely on that match. Text is ANSI on the caller's side and is converted
 * on its way to and from Qt. The widget can go before the control does, so code that touches it
 * tests widget_ first. User actions come back through NotifyCommand, which updates the selection
 * and then tells the dialog.
 */
#include "platform/ui/control.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/text/ansi.h"
#include "platform/ui/control_widgets.h"
#include "platform/ui/dialog.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/wrapped_text.h"

namespace platform {
namespace {

QString ToQt(std::string_view ansi) { return QString::fromStdString(Utf8FromAnsi(ansi)); }
// A character that the active code page lacks is lost here: under 932 a typed euro sign comes back
// as "?".
std::string FromQt(const QString& text) { return AnsiFromUtf8(text.toStdString()); }

// A static shows "&x" as an underlined x and "&&" as "&", unless SS_NOPREFIX.
std::string WithoutMnemonics(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      // A doubled ampersand gives one and skips the second; a single one is dropped, also at the
      // very end: "R&&D &x&" becomes "R&D x". Scanning bytes cannot split a double-byte character,
      // because '&' lies below the range of trail bytes.
      if (i + 1 < text.size() && text[i + 1] == '&') {
        shown.push_back('&');
        ++i;
      }
      continue;
    }
    shown.push_back(text[i]);
  }
  return shown;
}

// Multi-line edits separate lines with CR LF; Qt's text uses LF alone.
std::string ToCrLf(const std::string& text) {
  // Expects text with LF alone, as Qt returns it: "a\nb" becomes "a\r\nb", but a CR LF already
  // there would get a second CR.
  std::string out;
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

std::string WithoutCr(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out.push_back(c);
  }
  return out;
}

}  // namespace

int NormalisedControlId(int id) {
  // A template's 16-bit 0xFFFF is IDC_STATIC (-1); every other id, 57670 for
  // the Help button included, keeps its unsigned value.
  return (id == 0xFFFF || id == -1) ? -1 : id;
}

Control::Control(Dialog& dialog, const DialogItemTemplate& item, ControlKind kind)
    : dialog_(dialog), id_(NormalisedControlId(static_cast<int>(item.id))), style_(item.style), kind_(kind) {
  // Button types are numbers within BS_TYPEMASK, not separate flags, so the masked value is
  // compared as a whole.
  defaultButton_ = kind == ControlKind::PushButton && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

Control::~Control() {
  if (!widget_) return;
  // The widget may outlive this object until the event loop deletes it: it
  // must not report to a control that is gone.
  QObject::disconnect(widget_, nullptr, nullptr, nullptr);
  // draw and step are called directly by the widget and are not signal connections, so the
  // disconnect above does not cover them.
  if (auto* owner = dynamic_cast<OwnerDrawButton*>(widget_.data())) owner->draw = nullptr;
  if (auto* updown = dynamic_cast<UpDownWidget*>(widget_.data())) updown->step = nullptr;
  if (auto* list = dynamic_cast<QListWidget*>(widget_.data())) list->blockSignals(true);
}

// Only the link to the widget goes. Position and range can still be read, while GetWindowText
// returns an empty string from now on.
void Control::WidgetGone() { widget_.clear(); }

void Control::SetWindowText(std::string_view ansiText) {
  text_ = std::string(ansiText);
  ShowDisplayText();
}

void Control::ShowDisplayText() {
  if (!widget_) return;
  switch (kind_) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::OwnerDrawButton:
      static_cast<QAbstractButton*>(widget_.data())->setText(ToQt(text_));
      break;
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(widget_.data())->setTitle(ToQt(text_));
      break;
    case ControlKind::Static:
      // A QLabel without a buddy would show the ampersand itself, whereas buttons and group boxes
      // turn it into a mnemonic. Only the shown copy is stripped: text_ keeps what the caller set.
      static_cast<QLabel*>(widget_.data())->setText(ToQt((style_ & SS_NOPREFIX) ? text_ : WithoutMnemonics(text_)));
      break;
    case ControlKind::Edit:
      if (auto* line = dynamic_cast<QLineEdit*>(widget_.data())) {
        line->setText(ToQt(text_));
      } else {
        static_cast<QPlainTextEdit*>(widget_.data())->setPlainText(ToQt(WithoutCr(text_)));
      }
      break;
    case ControlKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(widget_.data());
      // Without an edit field, a combo box shows its selected item, so the text set here changes
      // nothing on screen.
      if (combo->isEditable()) combo->setEditText(ToQt(text_));
      break;
    }
    default:
      break;
  }
}

// Edits and editable combo boxes are asked for their text, since the user may have typed since
// text_ was set. Other combo boxes answer with the selected item, or an empty string when curSel_
// is -1.
std::string Control::GetWindowText() const {
  if (!widget_) return {};
  switch (kind_) {
    case ControlKind::Edit:
      if (auto* line = dynamic_cast<QLineEdit*>(widget_.data())) return FromQt(line->text());
      return ToCrLf(FromQt(static_cast<QPlainTextEdit*>(widget_.data())->toPlainText()));
    case ControlKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(widget_.data());
      if (combo->isEditable()) return FromQt(combo->currentText());
      return curSel_ >= 0 ? items_[static_cast<std::size_t>(curSel_)].text : std::string();
    }
    default:
      return text_;
  }
}

bool Control::ShowWindow(int command) {
  if (!widget_) return false;
  // isHidden is the widget's own state; isVisible would also be false while the dialog around it
  // is not shown.
  bool wasVisible = !widget_->isHidden();
  widget_->setVisible(command != SW_HIDE);
  return wasVisible;
}

bool Control::IsWindowVisible() const { return widget_ && !widget_->isHidden(); }

bool Control::EnableWindow(bool enable) {
  if (!widget_) return false;
  // The result is the earlier state, not success: true means the control was disabled. Qt also
  // counts a widget as disabled while its parent is.
  bool wasDisabled = !widget_->isEnabled();
  widget_->setEnabled(enable);
  return wasDisabled;
}

bool Control::IsWindowEnabled() const { return widget_ && widget_->isEnabled(); }

void Control::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::HasFocus() const {
  if (!widget_) return false;
  // The window remembers its focus widget even while inactive. The ancestor test covers controls
  // whose focus sits in an inner widget, such as the line edit of a combo box.
  QWidget* focus = widget_->window()->focusWidget();
  return focus != nullptr && (focus == widget_ || widget_->isAncestorOf(focus));
}

bool Control::MoveWindow(const Rect& rect) {
  if (!widget_) return false;
  widget_->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  return true;
}

Rect Control::GetWindowRect() const {
  if (!widget_) return {};
  QRect r = widget_->geometry();
  // The right and bottom edges are exclusive: left 10 and width 50 give 60, where QRect::right()
  // would give 59. Passing the result to MoveWindow thus leaves the control where it is.
  return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void Control::Invalidate() {
  if (widget_) widget_->update();
}

void Control::UpdateWindow() {
  // repaint draws before it returns, while the update in Invalidate waits for the event loop.
  if (widget_) widget_->repaint();
}

int Control::MeasureTextHeight(int width) const {
  if (!widget_) return 0;
  // Measures the text as it is shown: a hidden ampersand would add width and could wrap a line too
  // early.
  std::string shown = (kind_ == ControlKind::Static && !(style_ & SS_NOPREFIX)) ? WithoutMnemonics(text_) : text_;
  return WrappedText(widget_->font(), ToQt(shown), width).Height();
}

// --- buttons ---------------------------------------------------------------

void Control::SetCheck(int state) {
  if (!widget_) return;
  if (kind_ == ControlKind::CheckBox) {
    auto* box = static_cast<QCheckBox*>(widget_.data());
    // Qt makes a check box tristate when it is given PartiallyChecked, so a two-state box gets
    // Unchecked for BST_INDETERMINATE instead.
    box->setCheckState(state == BST_CHECKED         ? Qt::Checked
                       : state == BST_INDETERMINATE && box->isTristate() ? Qt::PartiallyChecked
                                                                         : Qt::Unchecked);
  } else if (kind_ == ControlKind::RadioButton) {
    static_cast<QAbstractButton*>(widget_.data())->setChecked(state == BST_CHECKED);
  }
}

int Control::GetCheck() const {
  if (!widget_) return BST_UNCHECKED;
  if (kind_ == ControlKind::CheckBox) {
    switch (static_cast<QCheckBox*>(widget_.data())->checkState()) {
      case Qt::Checked:
        return BST_CHECKED;
      case Qt::PartiallyChecked:
        return BST_INDETERMINATE;
      default:
        return BST_UNCHECKED;
    }
  }
  if (kind_ == ControlKind::RadioButton) {
    return static_cast<QAbstractButton*>(widget_.data())->isChecked() ? BST_CHECKED : BST_UNCHECKED;
  }
  return BST_UNCHECKED;
}

bool Control::SetButtonStyle(std::uint32_t style) {
  if (kind_ != ControlKind::PushButton || !widget_) return false;
  std::uint32_t type = style & BS_TYPEMASK;
  // Only the change between plain and default is possible; the other types are refused before
  // style_ is touched.
  if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) return false;
  style_ = (style_ & ~BS_TYPEMASK) | type;
  defaultButton_ = type == BS_DEFPUSHBUTTON;
  static_cast<QPushButton*>(widget_.data())->setDefault(defaultButton_);
  return true;
}

bool Control::IsDefaultButton() const { return defaultButton_; }

void Control::SetDrawItem(std::function<void(QPainter&, const Rect&)> draw) {
  drawItem_ = std::move(draw);
  Invalidate();
}

bool Control::SetIcon(const QIcon& icon) {
  if (kind_ != ControlKind::IconStatic || !widget_) return false;
  icon_ = icon;
  static_cast<QLabel*>(widget_.data())->setPixmap(icon.pixmap(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
  return true;
}

// --- up-down and progress -------------------------------------------------

bool Control::SetRange(int lower, int upper) {
  if (kind_ != ControlKind::UpDown && kind_ != ControlKind::Progress) return false;
  lower_ = lower;
  upper_ = upper;
  // A range may run backwards, but std::clamp needs its lower bound first. SetRange(10, 1) with
  // position 0 therefore moves the position to 1.
  pos_ = std::clamp(pos_, std::min(lower_, upper_), std::max(lower_, upper_));
  SyncRangeWidget();
  return true;
}

bool Control::GetRange(int& lower, int& upper) const {
  if (kind_ != ControlKind::UpDown && kind_ != ControlKind::Progress) return false;
  lower = lower_;
  upper = upper_;
  return true;
}

int Control::SetPos(int position) {
  if (kind_ != ControlKind::UpDown && kind_ != ControlKind::Progress) return 0;
  int previous = pos_;
  // Out-of-range positions stop at the nearer end: with range 1 to 10 and position 5, SetPos(20)
  // stores 10 and returns 5.
  pos_ = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
  SyncRangeWidget();
  return previous;
}

int Control::GetPos() const { return pos_; }

bool Control::SetBuddy(Control* buddy) {
  if (kind_ != ControlKind::UpDown) return false;
  buddy_ = buddy;
  if (buddy_ && buddy_->widget_ && widget_ && (style_ & UDS_ALIGNRIGHT)) {
    // The up-down control takes its width from the buddy's right edge.
    QRect b = buddy_->widget_->geometry();
    int width = widget_->width();
    // With a buddy at 10, 60 wide, and an up-down 16 wide, the buddy shrinks to 44 and the up-down
    // goes to 54, so the right edge stays at 70. A second call would take the width again.
    buddy_->widget_->setGeometry(b.left(), b.top(), std::max(b.width() - width, 0), b.height());
    widget_->setGeometry(b.left() + std::max(b.width() - width, 0), b.top(), width, b.height());
  }
  SyncRangeWidget();
  return true;
}

Control* Control::GetBuddy() const { return buddy_; }

void Control::SyncRangeWidget() {
  if (!widget_) return;
  if (kind_ == ControlKind::Progress) {
    auto* bar = static_cast<QProgressBar*>(widget_.data());
    // The range goes first, because QProgressBar ignores a value outside its current range.
    bar->setRange(std::min(lower_, upper_), std::max(lower_, upper_));
    bar->setValue(pos_);
  } else if (kind_ == ControlKind::UpDown && buddy_ && (style_ & UDS_SETBUDDYINT)) {
    buddy_->SetWindowText(std::to_string(pos_));
  }
}

// --- notifications ----------------------------------------------------------

void Control::NotifyCommand(std::uint16_t notifyCode) {
  // While updating_ is set, changes are neither recorded in curSel_ nor reported to the dialog.
  if (updating_ || !widget_) return;
  if (kind_ == ControlKind::ComboBox) {
    // Recorded before the dialog is told, so a handler that calls GetWindowText gets the newly
    // chosen item.
    curSel_ = static_cast<QComboBox*>(widget_.data())->currentIndex();
  } else if (kind_ == ControlKind::ListBox) {
    curSel_ = static_cast<QListWidget*>(widget_.data())->currentRow();
    if (!(style_ & LBS_NOTIFY)) return;  // list boxes tell their dialog only with LBS_NOTIFY
  }
  dialog_.ControlNotified(*this, notifyCode);  // may delete this control: nothing may follow
}

}  // namespace platform
