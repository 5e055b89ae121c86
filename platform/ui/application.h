// The application object: one per program. Run makes the Qt application,
// calls InitInstance (false ends the program at once) and then runs the
// message loop until the main window is destroyed or PostQuitMessage.
//
// Idle processing as the framework does it: once the queue is empty, OnIdle
// is called with a count that starts at 0; while it returns true it is called
// again with the count increased, and once it returns false it rests until
// the next message. "Again" does not spin: with nothing in the queue the
// next call waits for the next event or for a coarse tick of about 10 ms,
// whichever comes first, so a program polling a worker costs next to no
// processor time. Workers call PostWakeUp to get the next call at once.
#pragma once

#include <atomic>
#include <memory>

class QApplication;

namespace platform {

class Window;

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application object (null when none exists).
  static Application* Current();

  // Makes the Qt application when there is none (Qt's "Windows" style, the
  // dialog fonts), runs InitInstance, the loop when it returned true, and
  // ExitInstance; returns the exit code.
  int Run(int argc, char** argv);
  // The loop alone (the application must already exist).
  int RunMessageLoop();

  virtual bool InitInstance();
  // `count` is 0 for the first call after a message and grows while true is returned.
  virtual bool OnIdle(long count);
  // Returns the exit code; by default PostQuitMessage's code (0 when none).
  virtual int ExitInstance();

  // The main window: when it is destroyed, the loop ends.
  Window* m_pMainWnd = nullptr;

  // Ends the loop with `code` after the current message.
  void PostQuitMessage(int code);
  // Thread-safe: makes the user-interface thread's loop run its idle
  // processing again at once (with count 0).
  static void PostWakeUp();
  // Removes every keyboard event waiting for the main window (for any window
  // of the program when there is no main window) without handling it.
  void FlushKeyboardInput();

  // Calls of OnIdle so far (for measurements and tests).
  long IdleCalls() const { return idleCalls_; }

  // The main window's widget went (DestroyWindow, or the object itself was
  // deleted): the loop ends and m_pMainWnd is cleared, as the framework does.
  void MainWindowGone();

 private:
  class IdleDriver;
  std::unique_ptr<IdleDriver> idle_;
  int exitCode_ = 0;
  bool quit_ = false;
  long idleCalls_ = 0;
};

// Makes a QApplication when there is none (for tools and tests), with the
// offscreen platform when QT_QPA_PLATFORM is unset and no display exists,
// Qt's "Windows" style and the dialog fonts. Never destroyed.
QApplication& EnsureQtApplication();

}  // namespace platform
