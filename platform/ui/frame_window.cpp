/*
 * Creates the host window hidden, lets OnCreate fill it or refuse it, and shows it only after
 * that.
 */
#include "platform/ui/frame_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/window_styles.h"

namespace platform {

FrameWindow::FrameWindow() = default;
FrameWindow::~FrameWindow() = default;

bool FrameWindow::Create(std::string_view ansiTitle, std::uint32_t style, const Rect* rect, Window* parent) {
  Rect area = rect ? *rect : Rect{0, 0, 800, 600};
  // Holding back WS_VISIBLE keeps the window hidden while OnCreate runs; dropping WS_CHILD keeps a
  // frame top-level even with a parent.
  if (!CreateHost(parent, style & ~(WS_CHILD | WS_VISIBLE), ansiTitle, area, false)) return false;
  if (!OnCreate()) {
    DestroyWindow();
    return false;
  }
  if (style & WS_VISIBLE) ShowWindow((style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  return true;
}

bool FrameWindow::OnCreate() { return true; }

}  // namespace platform
