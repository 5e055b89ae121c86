// A window of the programs: the frame, a dialog, a message box. The Window
// object is the program's; its on-screen part is a Qt widget that exists
// between creation and DestroyWindow. Every call is safe on a window that was
// never created or is already destroyed: it does nothing and reports false,
// an empty text or an empty rectangle.
//
// Coordinates are pixels: a child window's rectangle is in its parent's
// client coordinates, a top-level window's in screen coordinates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <QIcon>
#include <QPointer>

#include "platform/ui/core/rect.h"

class QPainter;
class QWidget;

namespace platform {

class WindowHost;

class Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window's widget; null before creation and after destruction.
  QWidget* GetSafeHwnd() const;
  // The widget child windows and controls are placed in (the client area).
  QWidget* ClientWidget() const;
  bool IsWindow() const;
  // The Window whose widget (or client widget) is `widget`, else null.
  static Window* FromWidget(const QWidget* widget);

  // Hides the window at once and releases its widget; true when it was live.
  virtual bool DestroyWindow();

  void SetWindowText(std::string_view ansiText);
  std::string GetWindowText() const;

  // SW_HIDE, SW_SHOW, SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_MINIMIZE, SW_RESTORE.
  // Returns whether the window was visible before.
  bool ShowWindow(int command);
  bool IsWindowVisible() const;
  bool IsIconic() const;
  bool EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  void SetFocus();

  // Paints pending updates now.
  void UpdateWindow();
  void Invalidate();
  void InvalidateRect(const Rect& clientArea);

  Rect GetWindowRect() const;
  Rect GetClientRect() const;  // (0, 0, width, height) of the client area
  bool MoveWindow(const Rect& rect);
  // Keeps the top-left corner and gives the client area this size.
  bool SetClientSize(int width, int height);
  // Centres the window over its parent (a top-level one over the screen).
  void CenterWindow();
  Window* GetParent() const;

  void SetIcon(const QIcon& icon);
  QIcon GetIcon() const;

  // The system menu. Linux window managers own the window menu, so the items
  // are offered in the window's context menu (right button on the caption or
  // client area, or Alt+Space); choosing one calls OnSysCommand with its id.
  bool AppendSystemMenuSeparator();
  bool AppendSystemMenuItem(std::uint32_t commandId, std::string_view ansiText);

  // WM_NCACTIVATE: draws the caption of a child window with a caption strip
  // as active or inactive (a child window is never activated itself).
  void SendNcActivate(bool active);
  bool IsCaptionActive() const;

  // Hooks.
  // Paints the client area; `update` is the part to paint. The default paints nothing
  // over the style's background.
  virtual void OnPaint(QPainter& painter, const Rect& update);
  // A top-level window became the active window (true) or lost that (false).
  virtual void OnActivate(bool active);
  // A system-menu command; the default closes on SC_CLOSE and ignores the rest.
  virtual void OnSysCommand(std::uint32_t commandId);
  // The close box; the default destroys the window.
  virtual void OnClose();
  // The widget is about to go (after DestroyWindow or when Qt closes it).
  virtual void OnDestroy();

 protected:
  // Makes the widget: with WS_CHILD (and not modal) a child of parent's
  // client area, failing without a parent; else a top-level window, owned by
  // parent when given. `clientRect` places the window and sizes its client
  // area; a child window with WS_CAPTION gets a caption strip and a frame
  // around that area. The widget is left hidden: the caller shows it.
  bool CreateHost(Window* parent, std::uint32_t style, std::string_view ansiTitle, const Rect& clientRect,
                  bool modal);
  WindowHost* Host() const;

 private:
  friend class WindowHost;
  void HostGone();

  QPointer<WindowHost> host_;
  Window* parent_ = nullptr;
  std::string title_;
};

}  // namespace platform
