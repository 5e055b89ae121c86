#include "platform/ui/control_widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolButton>

#include "platform/ui/wrapped_text.h"

namespace platform {

void OwnerDrawButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (draw) draw(painter, rect());
}

void DialogStaticText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  painter.setPen(palette().color(group, QPalette::WindowText));
  const QRect box = contentsRect();
  painter.setClipRect(box);
  WrappedText(font(), text(), box.width()).Draw(painter, box, alignment());
}

void DialogPlainTextEdit::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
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
  up_->setAutoRepeat(true);
  down_->setAutoRepeat(true);
  up_->setFocusPolicy(Qt::NoFocus);
  down_->setFocusPolicy(Qt::NoFocus);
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
  down_->setGeometry(0, half, width(), height() - half);
}

void TabStopDelegate::SetStops(std::vector<int> stops, int defaultSpacing) {
  stops_ = std::move(stops);
  defaultSpacing_ = defaultSpacing > 0 ? defaultSpacing : 1;
}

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
    if (i > 0) x = NextStop(x);
    painter->drawText(QRect(left + x, opt.rect.top(), opt.rect.width(), opt.rect.height()),
                      Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, parts[i]);
    x += opt.fontMetrics.horizontalAdvance(parts[i]);
  }
  painter->restore();
}

}  // namespace platform
