/*
 * Connects a Window to Qt: the host, a QDialog, and its client area turn Qt events into calls on
 * the owning Window. Painting, close requests, system-menu commands, activation and dialog keys
 * all go through `window_`, which is null once Detach has run, so the handlers check it first. A
 * host that draws its own caption adds a frame, a caption strip and a close box around the client
 * area; otherwise both metrics are 0 and the same geometry code still holds. Painting and mouse
 * tracking share CloseBoxRect, so the box drawn and the box clicked are the same.
 */
#include "platform/ui/window_host.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

#include "platform/ui/dialog.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/win95_palette.h"
#include "platform/ui/window.h"

namespace platform {

namespace {

// One pixel of a 3-D edge: `topLeft` along the top and left, `bottomRight`
// along the bottom and right.
void DrawEdge(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  painter.setPen(topLeft);
  // Both top-left lines stop one pixel short, which leaves the bottom-left and top-right corner
  // pixels to the bottom-right colour.
  painter.drawLine(r.left(), r.bottom() - 1, r.left(), r.top());
  painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
  painter.setPen(bottomRight);
  painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

}  // namespace

ClientArea::ClientArea(WindowHost* host) : QWidget(host), host_(host) {}

void ClientArea::paintEvent(QPaintEvent* event) {
  Window* window = host_->Owner();
  if (window == nullptr) return;
  QPainter painter(this);
  QRect r = event->rect();
  // QRect's right() and bottom() are the last pixels inside, while this Rect takes the edges just
  // past them: a 10-pixel-wide area at 0 has right() 9 and is passed as 0 to 10.
  window->OnPaint(painter, Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
}

void ClientArea::contextMenuEvent(QContextMenuEvent* event) { host_->ShowSystemMenu(event->globalPos()); }

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (WindowHost* child : findChildren<WindowHost*>(Qt::FindDirectChildrenOnly)) {
    // Skips hosts that are windows of their own, those without the centring mark, and those
    // already detached, which have no Window left to centre.
    if (child->isWindow() || !child->property(kCentredProperty).toBool() || child->Owner() == nullptr) continue;
    child->Owner()->CenterWindow();
  }
}

WindowHost::WindowHost(Window* window, QWidget* parent, Qt::WindowFlags flags, bool drawsCaption)
    : QDialog(parent, flags), window_(window), client_(new ClientArea(this)), drawsCaption_(drawsCaption) {
  setSizeGripEnabled(false);
}

WindowHost::~WindowHost() {
  // After Detach the pointer is null, so a Window that is itself going away is not called back
  // from here.
  if (window_) window_->HostGone();
}

int WindowHost::FrameWidth() const { return drawsCaption_ ? GetSystemMetrics(SM_CXDLGFRAME) : 0; }
int WindowHost::CaptionHeight() const { return drawsCaption_ ? GetSystemMetrics(SM_CYCAPTION) : 0; }

void WindowHost::SetClientSize(int width, int height) {
  const int outerWidth = width + 2 * FrameWidth();
  // The frame counts twice and the caption once: with a frame of 3 and a caption height of 18, a
  // 200 x 100 client area needs a 206 x 124 host.
  const int outerHeight = height + 2 * FrameWidth() + CaptionHeight();
  if (fixedFrame_) {
    // SetFixedFrame only stores the flag, so it has to be set before this call to have an effect
    // on the size limits.
    setFixedSize(outerWidth, outerHeight);
  } else {
    resize(outerWidth, outerHeight);
  }
  // A hidden widget gets its resize event only when first shown; the client
  // area must have its size before then (a dialog's OnInitDialog lays out by it).
  PlaceClient();
}

void WindowHost::PlaceClient() {
  int frame = FrameWidth();
  client_->setGeometry(frame, frame + CaptionHeight(), width() - 2 * frame, height() - 2 * frame - CaptionHeight());
}

void WindowHost::SetCaptionActive(bool active) {
  captionActive_ = active;
  if (drawsCaption_) update(0, 0, width(), FrameWidth() + CaptionHeight());
}

QMenu* WindowHost::SystemMenu() {
  // Made on first use and owned by this host as its Qt parent, so it needs no delete.
  if (systemMenu_ == nullptr) systemMenu_ = new QMenu(this);
  return systemMenu_;
}

void WindowHost::ShowSystemMenu(const QPoint& globalPos) {
  if (systemMenu_ == nullptr || systemMenu_->isEmpty()) return;
  // exec() runs its own event loop, in which this host can be destroyed; the guarded pointer must
  // be tested before any member is read again.
  QPointer<WindowHost> self(this);
  QAction* chosen = systemMenu_->exec(globalPos);
  if (!self || chosen == nullptr || window_ == nullptr) return;
  window_->OnSysCommand(chosen->data().toUInt());
}

void WindowHost::reject() {
  // Qt's own ways of dismissing a dialog become the close box's command.
  if (window_) {
    // The dialog is not finished here: the Window decides what closing means, and QDialog's own
    // reject runs only for a detached host.
    window_->OnClose();
  } else {
    QDialog::reject();
  }
}

void WindowHost::paintEvent(QPaintEvent* event) {
  if (!drawsCaption_) {
    QDialog::paintEvent(event);
    return;
  }
  QPainter painter(this);
  qDrawWinPanel(&painter, rect(), palette(), false);
  int frame = FrameWidth();
  // One pixel row less than the caption height, so a row of the panel's face shows between the
  // coloured strip and the client area.
  QRect caption(frame, frame, width() - 2 * frame, CaptionHeight() - 1);
  // Windows 95 captions are one solid colour.
  painter.fillRect(caption, captionActive_ ? kActiveCaption : kInactiveCaption);
  QFont bold = font();
  bold.setBold(true);
  bold.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(bold);
  painter.setPen(captionActive_ ? kCaptionText : kInactiveCaptionText);
  const QRect closeBox = CloseBoxRect();
  // An offset from the caption's right edge that ends the title 3 pixels left of the box: if
  // caption.right() is 196 and the box starts at 179, it is -20 and the text stops at 176.
  const int textRight = closeBox.isEmpty() ? -2 : closeBox.left() - caption.right() - 3;
  painter.drawText(caption.adjusted(4, 0, textRight, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   windowTitle());
  if (!closeBox.isEmpty()) DrawCloseBox(painter);
}

QRect WindowHost::CloseBoxRect() const {
  // An empty rectangle contains no point, so the mouse handlers need no separate test for a
  // missing box.
  if (!drawsCaption_ || !closeBox_) return QRect();
  // Windows 95's caption buttons: 16 x 14 pixels, 2 pixels in from the
  // caption's top and right edges.
  const int frame = FrameWidth();
  const int boxHeight = CaptionHeight() - 4;
  // The size follows the caption: a height of 18 gives a box 14 high and 16 wide.
  const int boxWidth = boxHeight + 2;
  return QRect(width() - frame - 2 - boxWidth, frame + 2, boxWidth, boxHeight);
}

void WindowHost::DrawCloseBox(QPainter& painter) const {
  const QRect box = CloseBoxRect();
  const QPalette& pal = palette();
  painter.fillRect(box, pal.color(QPalette::Button));
  // Raised: face and black outside, white and grey inside; pushed, the
  // other way round.
  const QColor outerTopLeft = pal.color(closeBoxPushed_ ? QPalette::Dark : QPalette::Midlight);
  const QColor outerBottomRight = pal.color(closeBoxPushed_ ? QPalette::Light : QPalette::Shadow);
  const QColor innerTopLeft = pal.color(closeBoxPushed_ ? QPalette::Shadow : QPalette::Light);
  const QColor innerBottomRight = pal.color(closeBoxPushed_ ? QPalette::Midlight : QPalette::Dark);
  DrawEdge(painter, box, outerTopLeft, outerBottomRight);
  DrawEdge(painter, box.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
  // The cross: two diagonals two pixels wide, 8 x 7 pixels, centred.
  painter.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
  // The cross moves one pixel right and down while the box is pushed, along with the reversed
  // edges.
  const int shift = closeBoxPushed_ ? 1 : 0;
  const int left = box.left() + (box.width() - 8) / 2 + shift;
  const int top = box.top() + (box.height() - 7) / 2 + shift;
  for (int i = 0; i < 7; ++i) {
    // Each row gets two pixels from either diagonal: row 0 covers columns 0-1 and 6-7, row 3 has
    // both on 3-4, and row 6 is row 0 with the diagonals exchanged.
    painter.drawLine(left + i, top + i, left + i + 1, top + i);
    painter.drawLine(left + 6 - i, top + i, left + 7 - i, top + i);
  }
}

void WindowHost::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && CloseBoxRect().contains(event->position().toPoint())) {
    // Held lasts until the left button is released; pushed follows the pointer. Qt keeps sending
    // moves to the pressed widget, even from outside it.
    closeBoxHeld_ = closeBoxPushed_ = true;
    update(CloseBoxRect());
    return;
  }
  QDialog::mousePressEvent(event);
}

void WindowHost::mouseMoveEvent(QMouseEvent* event) {
  if (closeBoxHeld_) {
    const bool over = CloseBoxRect().contains(event->position().toPoint());
    if (over != closeBoxPushed_) {
      closeBoxPushed_ = over;
      update(CloseBoxRect());
    }
    return;
  }
  QDialog::mouseMoveEvent(event);
}

void WindowHost::mouseReleaseEvent(QMouseEvent* event) {
  if (closeBoxHeld_ && event->button() == Qt::LeftButton) {
    const bool chosen = CloseBoxRect().contains(event->position().toPoint());
    // The state is cleared and the repaint requested before OnClose, since a window may destroy
    // itself there and no member may be touched afterwards.
    closeBoxHeld_ = closeBoxPushed_ = false;
    update(CloseBoxRect());
    // Released outside the box, the click is taken back, as on Windows.
    if (chosen && window_ != nullptr) window_->OnClose();
    return;
  }
  QDialog::mouseReleaseEvent(event);
}

void WindowHost::keyPressEvent(QKeyEvent* event) {
  // The cast of a null `window_` is null too, so a detached host falls into the plain widget path
  // below.
  auto* dialog = dynamic_cast<Dialog*>(window_);
  if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::AltModifier)) {
    ShowSystemMenu(mapToGlobal(QPoint(FrameWidth(), FrameWidth() + CaptionHeight())));
    return;
  }
  if (dialog == nullptr) {
    // QWidget's handler is called instead of QDialog's, which would act on Enter and Escape by
    // itself.
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      dialog->PressEnter();
      return;
    case Qt::Key_Escape:
      dialog->PressEscape();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void WindowHost::closeEvent(QCloseEvent* event) {
  if (window_ == nullptr) {
    event->accept();
    return;
  }
  // The window decides: a dialog sends IDCANCEL, a frame destroys itself.
  event->ignore();
  window_->OnClose();
}

void WindowHost::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceClient();
}

void WindowHost::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // A host embedded in another window does not report activation; its caption changes only through
  // SetCaptionActive.
  if (event->type() == QEvent::ActivationChange && isWindow()) {
    // A popup that draws its own caption shows whether it is active.
    if (drawsCaption_) SetCaptionActive(isActiveWindow());
    if (window_) window_->OnActivate(isActiveWindow());
  }
}

void WindowHost::contextMenuEvent(QContextMenuEvent* event) { ShowSystemMenu(event->globalPos()); }

}  // namespace platform
