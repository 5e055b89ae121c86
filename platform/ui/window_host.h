// The Qt widgets behind a Window: the host (a QDialog, so that modal
// dialogs get Qt's modal loop) and the client area inside it. A child window
// with a caption draws its own frame and caption strip, as a window manager
// would for a top-level one.
#pragma once

#include <QDialog>
#include <QPointer>

class QMenu;

namespace platform {

class Window;
class WindowHost;

// Set on a child window that CenterWindow placed: it follows its parent's
// client area when that is resized.
extern const char* const kCentredProperty;

// Whether a window manager decorates and places the top-level windows.
bool HaveWindowManager();

class ClientArea : public QWidget {
 public:
  ClientArea(WindowHost* host);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  WindowHost* host_;
};

class WindowHost : public QDialog {
 public:
  // `drawsCaption`: a child window with WS_CAPTION, whose frame this widget paints.
  WindowHost(Window* window, QWidget* parent, Qt::WindowFlags flags, bool drawsCaption);
  ~WindowHost() override;

  Window* Owner() const { return window_; }
  // The Window object is going: the widget stops calling it.
  void Detach() { window_ = nullptr; }
  ClientArea* Client() const { return client_; }

  // Frame thickness and caption height this widget draws (0 for top-level windows).
  int FrameWidth() const;
  int CaptionHeight() const;
  void SetClientSize(int width, int height);
  // A popup dialog keeps the size the program gives it: a window manager
  // then offers neither a maximise button nor resize handles.
  void SetFixedFrame(bool fixed) { fixedFrame_ = fixed; }
  bool FixedFrame() const { return fixedFrame_; }

  void SetCaptionActive(bool active);
  bool CaptionActive() const { return captionActive_; }
  // A window with a system menu has a close box at the right of the caption
  // it draws; a click on it is the close command.
  void SetCloseBox(bool closeBox) { closeBox_ = closeBox; }
  // Where the close box is drawn, in this widget's coordinates; empty when
  // there is none.
  QRect CloseBoxRect() const;

  QMenu* SystemMenu();
  void ShowSystemMenu(const QPoint& globalPos);

  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void DrawCloseBox(QPainter& painter) const;

  // Fits the client area into the frame and caption this widget draws.
  void PlaceClient();

  Window* window_;
  ClientArea* client_;
  bool drawsCaption_;
  bool captionActive_ = true;
  bool fixedFrame_ = false;
  bool closeBox_ = false;
  // The close box is held down: it shows pushed while the mouse is over it.
  bool closeBoxHeld_ = false;
  bool closeBoxPushed_ = false;
  QMenu* systemMenu_ = nullptr;
};

}  // namespace platform
