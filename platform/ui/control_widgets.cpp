/*
 * Paints the dialog widgets in the Windows 95 manner and handles the few events where Qt behaves
 * differently. The push button's frame depends on which widget of the window has the focus, so
 * focus events have to repaint other buttons as well. Static text is wrapped and drawn by
 * WrappedText, and list items are drawn by the style first and then by TabStopDelegate, piece by
 * piece. The owner-drawn button and the up-down control hand their work to callbacks, which are
 * tested before each call and may be left unset.
 */
#include "platform/ui/control_widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolButton>

#include "platform/ui/wrapped_text.h"

namespace platform {
namespace {

// The other push buttons of the window show or drop their default frame
// when the focus moves between buttons.
void RepaintPushButtons(QWidget* button) {
  // The search covers everything below the window, the button itself included. update() only
  // schedules a repaint, so several calls in one focus change are merged.
  for (DialogPushButton* other : button->window()->findChildren<DialogPushButton*>()) other->update();
}

// Draws with the painter's current pen, so the caller sets the colour first. QRect's right() and
// bottom() are the last pixels inside, which is why both loops include them.
void DrawDottedRect(QPainter& painter, const QRect& rect) {
  // The focus rectangle of Windows: every other pixel, black on the face.
  for (int x = rect.left(); x <= rect.right(); x += 2) {
    painter.drawPoint(x, rect.top());
    painter.drawPoint(x, rect.bottom());
  }
  for (int y = rect.top(); y <= rect.bottom(); y += 2) {
    painter.drawPoint(rect.left(), y);
    painter.drawPoint(rect.right(), y);
  }
}

}  // namespace

// At most the focused push button or the default one shows the frame. With the focus in an edit or
// a check box, the default button keeps it; once another visible DialogPushButton has the focus,
// the default button gives it up.
bool DialogPushButton::ShowsDefaultFrame() const {
  if (!isEnabled()) return false;
  if (hasFocus()) return true;
  const QWidget* focus = window()->focusWidget();
  // DialogPushButton has no Q_OBJECT, so qobject_cast can only tell that the widget is a
  // QPushButton. The dynamic_cast narrows it down, so a focused OwnerDrawButton does not take the
  // frame away.
  const bool buttonFocused = focus != nullptr && focus != this && qobject_cast<const QPushButton*>(focus) != nullptr &&
                             dynamic_cast<const DialogPushButton*>(focus) != nullptr && focus->isVisible();
  return isDefault() && !buttonFocused;
}

void DialogPushButton::focusInEvent(QFocusEvent* event) {
  QPushButton::focusInEvent(event);
  RepaintPushButtons(this);
}

// Needed as well as focusInEvent: when the focus moves on to an edit, no push button gets a
// focus-in event, yet the default button has to show its frame again.
void DialogPushButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  RepaintPushButtons(this);
}

void DialogPushButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  QRect r = rect();
  painter.fillRect(r, pal.color(QPalette::Button));
  // A checked button looks held down, so a checkable push button shows its state this way.
  const bool pressed = isDown() || isChecked();
  if (ShowsDefaultFrame()) {
    painter.setPen(pal.color(QPalette::Shadow));
    // With a one-pixel pen, drawRect reaches one pixel past the rectangle's size, so the size is
    // reduced by 1 to keep the right and bottom lines inside the widget.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    // The rest is drawn inside the black frame, so the edges and the text area shrink by one pixel
    // on each side while it shows.
    r.adjust(1, 1, -1, -1);
  }
  if (pressed) {
    // A pushed button is one flat shadow line inside the frame.
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  } else {
    // Outer edge: light top-left (the face colour in this scheme), black
    // bottom-right; inner edge: white top-left, grey bottom-right.
    painter.setPen(pal.color(QPalette::Midlight));
    // The light lines stop one pixel short of the bottom and right edges, leaving those corners to
    // the dark lines.
    painter.drawLine(r.left(), r.bottom() - 1, r.left(), r.top());
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.setPen(pal.color(QPalette::Shadow));
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(r.left() + 1, r.bottom() - 2, r.left() + 1, r.top() + 1);
    painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
  }
  QRect textRect = r.adjusted(2, 2, -2, -2);
  // The label moves one pixel down and right with a pressed button, and the focus rectangle below
  // moves with it.
  if (pressed) textRect.translate(1, 1);
  painter.setFont(font());
  const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
  if (!isEnabled()) {
    // Disabled text is embossed: white one pixel down-right, grey on top.
    painter.setPen(pal.color(QPalette::Light));
    painter.drawText(textRect.translated(1, 1), flags, text());
    painter.setPen(pal.color(QPalette::Disabled, QPalette::ButtonText));
  } else {
    // The Active group is named outright, so the label keeps its colour when the window is not the
    // active one.
    painter.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
  }
  painter.drawText(textRect, flags, text());
  if (hasFocus()) {
    painter.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
    DrawDottedRect(painter, r.adjusted(3, 3, -4, -4).translated(pressed ? 1 : 0, pressed ? 1 : 0));
  }
}

// The base class does not paint, so the callback has to draw the background, label and pressed
// look itself.
void OwnerDrawButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (draw) draw(painter, rect());
}

void DialogStaticText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect box = contentsRect();
  // Text that does not fit is cut at the frame's inner edge, and so is the shifted white copy of
  // disabled text.
  painter.setClipRect(box);
  // The text is wrapped again at each paint, so a change of text, font or width needs no stored
  // layout to be renewed.
  const WrappedText wrapped(font(), text(), box.width());
  if (!isEnabled()) {
    // Disabled text is embossed, as Windows 95 drew it: white one pixel
    // down-right, grey on top.
    painter.setPen(palette().color(QPalette::Light));
    wrapped.Draw(painter, box.translated(1, 1), alignment());
  }
  QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  painter.setPen(palette().color(group, QPalette::WindowText));
  wrapped.Draw(painter, box, alignment());
}

void DialogPlainTextEdit::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // An ignored key event goes on to the parent widget, which lets the dialog act on Enter. With
  // Ctrl held, the key goes to the edit even without wantReturn_.
  if (enter && !wantReturn_ && !(event->modifiers() & Qt::ControlModifier)) {
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

UpDownWidget::UpDownWidget(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  // Holding an arrow down sends clicked again and again, so the position keeps stepping.
  up_->setAutoRepeat(true);
  down_->setAutoRepeat(true);
  // Clicking an arrow must not take the focus away from the edit beside it.
  up_->setFocusPolicy(Qt::NoFocus);
  down_->setFocusPolicy(Qt::NoFocus);
  // The callback is looked up at each click, so step can be set or replaced after construction.
  QObject::connect(up_, &QToolButton::clicked, this, [this] {
    if (step) step(+1);
  });
  QObject::connect(down_, &QToolButton::clicked, this, [this] {
    if (step) step(-1);
  });
}

void UpDownWidget::resizeEvent(QResizeEvent*) {
  int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  // The lower button takes the odd pixel: a height of 17 gives 8 and 9.
  down_->setGeometry(0, half, width(), height() - half);
}

void TabStopDelegate::SetStops(std::vector<int> stops, int defaultSpacing) {
  stops_ = std::move(stops);
  // NextStop divides by this spacing, so zero and negative values become 1.
  defaultSpacing_ = defaultSpacing > 0 ? defaultSpacing : 1;
}

// Returns the first stop beyond x, which relies on the stops being in ascending order. Text that
// ends exactly on a stop moves to the next one. With stops 105 and 240 and a spacing of 48, x =
// 105 gives 240, and x = 250 is past the last stop and gives (250 / 48 + 1) * 48 = 288.
int TabStopDelegate::NextStop(int x) const {
  if (stops_.size() == 1 && stops_[0] > 0) return (x / stops_[0] + 1) * stops_[0];  // one value repeats
  for (int stop : stops_) {
    if (stop > x) return stop;
  }
  return (x / defaultSpacing_ + 1) * defaultSpacing_;
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  QString text = opt.text;
  // With the text removed, the style draws only the background, selection and focus, and the
  // tabbed text is not drawn twice.
  opt.text.clear();
  QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
  painter->save();
  painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(opt.font);
  const int left = opt.rect.left() + 2;
  int x = 0;
  const QStringList parts = text.split(QLatin1Char('\t'));
  for (int i = 0; i < parts.size(); ++i) {
    // Each part after the first follows a tab. Two tabs in a row give an empty part of no width,
    // which still moves x on by one stop.
    if (i > 0) x = NextStop(x);
    painter->drawText(QRect(left + x, opt.rect.top(), opt.rect.width(), opt.rect.height()),
                      Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, parts[i]);
    x += opt.fontMetrics.horizontalAdvance(parts[i]);
  }
  painter->restore();
}

}  // namespace platform
