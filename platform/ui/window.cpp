#include "platform/ui/window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "platform/text/ansi.h"
#include "platform/ui/core/window_manager.h"
#include "platform/ui/application.h"
#include "platform/ui/window_host.h"
#include "platform/ui/window_styles.h"

namespace platform {
namespace {

QString ToQt(std::string_view ansi) { return QString::fromStdString(Utf8FromAnsi(ansi)); }

}  // namespace

const char* const kCentredProperty = "lexCentred";

bool HaveWindowManager() {
  // Asked once: the programs do not outlive a window manager's start or end.
  static const bool running = [] {
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("xcb")) return WindowManagerRunning();
    // Wayland compositors decorate their windows; the offscreen and minimal
    // platforms have nobody to do it.
    return platform.startsWith(QStringLiteral("wayland"));
  }();
  return running;
}

namespace {

}  // namespace

Window::Window() = default;

Window::~Window() {
  if (host_) {
    host_->Detach();
    host_->hide();
    host_->deleteLater();
    host_.clear();
  }
  if (auto* app = Application::Current(); app && app->m_pMainWnd == this) app->MainWindowGone();
}

QWidget* Window::GetSafeHwnd() const { return host_.data(); }
QWidget* Window::ClientWidget() const { return host_ ? host_->Client() : nullptr; }
bool Window::IsWindow() const { return !host_.isNull(); }
WindowHost* Window::Host() const { return host_.data(); }

Window* Window::FromWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto* host = dynamic_cast<const WindowHost*>(w)) return host->Owner();
    if (w->isWindow()) break;
  }
  return nullptr;
}

bool Window::CreateHost(Window* parent, std::uint32_t style, std::string_view ansiTitle, const Rect& clientRect,
                        bool modal) {
  if (host_) return false;
  bool child = (style & WS_CHILD) != 0 && !modal;
  QWidget* parentWidget = parent ? (child ? parent->ClientWidget() : parent->GetSafeHwnd()) : nullptr;
  if (child && parentWidget == nullptr) return false;
  Qt::WindowFlags flags;
  if (child) {
    // Qt::Widget would make QDialog a top-level dialog; a sub-window stays inside its parent.
    flags = Qt::SubWindow;
  } else if (modal || parentWidget != nullptr) {
    // A popup gets a title and at most a close box: never minimise or maximise.
    flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  } else {
    flags = Qt::Window;
  }
  bool drawsCaption = child && (style & WS_CAPTION) == WS_CAPTION;
  // Without a window manager a popup draws its own caption and border.
  const bool popup = !child && (modal || parentWidget != nullptr);
  if (popup && (style & WS_CAPTION) == WS_CAPTION && !HaveWindowManager()) {
    // Only the frameless hint: with a title hint Qt would drop it again.
    flags = Qt::Dialog | Qt::FramelessWindowHint;
    drawsCaption = true;
  }
  parent_ = parent;
  title_ = std::string(ansiTitle);
  host_ = new WindowHost(this, parentWidget, flags, drawsCaption);
  host_->SetFixedFrame(popup);
  host_->SetCloseBox((style & WS_SYSMENU) != 0);
  host_->setAttribute(Qt::WA_DeleteOnClose, false);
  host_->setWindowTitle(ToQt(ansiTitle));
  host_->SetClientSize(clientRect.Width(), clientRect.Height());
  host_->move(clientRect.left, clientRect.top);
  host_->setModal(modal);
  if (style & WS_DISABLED) host_->setEnabled(false);
  return true;
}

void Window::HostGone() {
  host_.clear();
  if (auto* app = Application::Current(); app && app->m_pMainWnd == this) app->MainWindowGone();
}

bool Window::DestroyWindow() {
  if (!host_) return false;
  OnDestroy();
  WindowHost* host = host_.data();
  host->Detach();
  host->hide();
  // Later: the call may come from one of the widget's own event handlers.
  host->deleteLater();
  host_.clear();
  if (auto* app = Application::Current(); app && app->m_pMainWnd == this) app->MainWindowGone();
  return true;
}

void Window::SetWindowText(std::string_view ansiText) {
  title_ = std::string(ansiText);
  if (host_) {
    host_->setWindowTitle(ToQt(ansiText));
    host_->update();
  }
}

std::string Window::GetWindowText() const { return host_ ? title_ : std::string(); }

bool Window::ShowWindow(int command) {
  if (!host_) return false;
  bool wasVisible = host_->isVisible();
  switch (command) {
    case SW_HIDE:
      host_->hide();
      break;
    case SW_SHOWMAXIMIZED:
      if (host_->isWindow()) {
        // Without a window manager nobody maximises the window: give it the
        // screen's work area first, so its client area has its final size
        // before anything is centred in it.
        if (QScreen* screen = host_->screen() ? host_->screen() : QGuiApplication::primaryScreen()) {
          host_->setGeometry(screen->availableGeometry());
        }
        host_->showMaximized();
      } else if (host_->parentWidget()) {
        host_->setGeometry(host_->parentWidget()->rect());
        host_->show();
      }
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      if (host_->isWindow()) host_->showMinimized();
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      host_->showNormal();
      break;
    default:
      host_->show();
      // SW_SHOW activates a top-level window, as a popup that opens takes
      // the keyboard from its owner.
      if (host_->isWindow()) host_->activateWindow();
      break;
  }
  return wasVisible;
}

bool Window::IsWindowVisible() const { return host_ && host_->isVisible(); }
bool Window::IsIconic() const { return host_ && host_->isMinimized(); }

bool Window::EnableWindow(bool enable) {
  if (!host_) return false;
  bool wasDisabled = !host_->isEnabled();
  host_->setEnabled(enable);
  return wasDisabled;
}

bool Window::IsWindowEnabled() const { return host_ && host_->isEnabled(); }

void Window::SetFocus() {
  if (!host_) return;
  host_->activateWindow();
  host_->setFocus(Qt::OtherFocusReason);
}

void Window::UpdateWindow() {
  // Paints what is invalid now, and only that: Qt keeps the pending region
  // with its window's update request.
  if (host_) QCoreApplication::sendPostedEvents(host_->window(), QEvent::UpdateRequest);
}

void Window::Invalidate() {
  if (host_) {
    host_->update();
    host_->Client()->update();
  }
}

void Window::InvalidateRect(const Rect& clientArea) {
  if (host_) host_->Client()->update(clientArea.left, clientArea.top, clientArea.Width(), clientArea.Height());
}

Rect Window::GetWindowRect() const {
  if (!host_) return {};
  QRect r = host_->isWindow() ? host_->frameGeometry() : host_->geometry();
  return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Rect Window::GetClientRect() const {
  if (!host_) return {};
  return Rect{0, 0, host_->Client()->width(), host_->Client()->height()};
}

bool Window::MoveWindow(const Rect& rect) {
  if (!host_) return false;
  if (host_->FixedFrame()) host_->setFixedSize(rect.Width(), rect.Height());
  host_->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  return true;
}

bool Window::SetClientSize(int width, int height) {
  if (!host_) return false;
  host_->SetClientSize(width, height);
  return true;
}

void Window::CenterWindow() {
  if (!host_) return;
  QRect area;
  if (!host_->isWindow()) {
    // Kept centred when the parent's client area changes size (a window
    // manager maximises the frame after the pages are shown).
    host_->setProperty(kCentredProperty, true);
    area = host_->parentWidget()->rect();
  } else if (host_->parentWidget()) {
    // A popup is centred where the pages are: over its owner's client area.
    QWidget* owner = host_->parentWidget()->window();
    auto* ownerHost = dynamic_cast<WindowHost*>(owner);
    QWidget* client = ownerHost != nullptr ? ownerHost->Client() : owner;
    area = QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  QSize size = host_->size();
  host_->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

Window* Window::GetParent() const { return host_ ? parent_ : nullptr; }

void Window::SetIcon(const QIcon& icon) {
  if (host_) host_->setWindowIcon(icon);
}

QIcon Window::GetIcon() const { return host_ ? host_->windowIcon() : QIcon(); }

bool Window::AppendSystemMenuSeparator() {
  if (!host_) return false;
  host_->SystemMenu()->addSeparator();
  return true;
}

bool Window::AppendSystemMenuItem(std::uint32_t commandId, std::string_view ansiText) {
  if (!host_) return false;
  QAction* action = host_->SystemMenu()->addAction(ToQt(ansiText));
  action->setData(QVariant::fromValue(commandId));
  return true;
}

void Window::SendNcActivate(bool active) {
  if (host_) host_->SetCaptionActive(active);
}

bool Window::IsCaptionActive() const { return host_ && host_->CaptionActive(); }

void Window::OnPaint(QPainter&, const Rect&) {}
void Window::OnActivate(bool) {}

void Window::OnSysCommand(std::uint32_t commandId) {
  if ((commandId & 0xFFF0) == SC_CLOSE) OnClose();
}

void Window::OnClose() { DestroyWindow(); }
void Window::OnDestroy() {}

}  // namespace platform
