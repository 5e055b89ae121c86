/*
 * Runs the real message loop and steers it from inside OnIdle: a test acts at a chosen idle call,
 * for example by quitting or destroying the main window, then compares the recorded calls and the
 * exit code. Other tests post keys to a dialog or choose a system menu item and look at what
 * reaches the overridden handler. An application lives only within its test, since its constructor
 * claims the place that Current reports and its destructor frees it for the next.
 */
#include "platform/ui/application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/ui/core/worker_thread.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/ui_test_environment.h"

namespace platform {
namespace {

// OnIdle answers from a script: true for the first `busyCalls` calls of each
// round; the test's own steps run at chosen calls.
class ScriptedApp : public Application {
 public:
  // The count is recorded before onCall runs, so call numbers start at 1 while counts start at 0.
  // With busyCalls at 3, counts 0, 1 and 2 return true and 3 returns false, which makes a round
  // four calls long.
  bool OnIdle(long count) override {
    counts.push_back(count);
    if (onCall) onCall(static_cast<int>(counts.size()), count);
    return count < busyCalls;
  }
  std::vector<long> counts;
  long busyCalls = 3;
  std::function<void(int call, long count)> onCall;
};

TEST(Application, IdleRunsWhileTrueAndRestsWhenFalseUntilWokenUp) {
  ScriptedApp app;
  std::atomic<bool> restDone{false};
  std::unique_ptr<WorkerThread> waker;
  app.onCall = [&](int call, long count) {
    if (call == 4) {
      // Returned false now: nothing may call again until this worker posts.
      EXPECT_EQ(count, 3);
      waker = WorkerThread::CreateSuspended(
          [](void* flag) -> std::uint32_t {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // The flag is set before the post, so the idle call that the post causes must find it
            // true.
            static_cast<std::atomic<bool>*>(flag)->store(true);
            Application::PostWakeUp();
            return 0;
          },
          &restDone);
      waker->ResumeThread();
    }
    if (call == 5) {
      EXPECT_TRUE(restDone.load()) << "idle processing ran again before the wake-up";
    }
    if (call == 6) app.PostQuitMessage(3);
  };
  EXPECT_EQ(app.RunMessageLoop(), 3);
  EXPECT_EQ(app.counts, (std::vector<long>{0, 1, 2, 3, 0, 1}));
  // The loop can end while the thread is still returning from PostWakeUp; it was given a pointer
  // to restDone, so it must finish before the locals go.
  waker->WaitForSingleObject(INFINITE);
}

TEST(Application, DestroyingTheMainWindowEndsTheLoop) {
  ScriptedApp app;
  // Far more than the test reaches: OnIdle keeps asking for more, so the loop ends here only
  // because the frame is gone.
  app.busyCalls = 1000;
  FrameWindow frame;
  ASSERT_TRUE(frame.Create("Proofing Tools Setup", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  app.m_pMainWnd = &frame;
  app.onCall = [&](int call, long) {
    if (call == 3) frame.DestroyWindow();
  };
  EXPECT_EQ(app.RunMessageLoop(), 0);
  // quit_ is tested straight after OnIdle returns, so the third call is the last although it
  // returned true.
  EXPECT_EQ(app.counts.size(), 3u);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST(Application, InitInstanceFalseEndsAtOnce) {
  class Unattended : public ScriptedApp {
    bool InitInstance() override { return false; }
    int ExitInstance() override { return 0; }
  } app;
  EXPECT_EQ(app.Run(0, nullptr), 0);
  EXPECT_TRUE(app.counts.empty());
}

class OkCounter : public Dialog {
 public:
  void OnOK() override { ++oks; }
  int oks = 0;
};

TEST(Application, FlushKeyboardInputDiscardsQueuedKeysOfTheMainWindow) {
  Application app;
  FrameWindow frame;
  ASSERT_TRUE(frame.Create("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  app.m_pMainWnd = &frame;
  DialogTemplate t =
      DialogTemplateBuilder(WS_CHILD | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME, 200, 80, "Welcome")
          .Item(kClassButton, 1, "Continue", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 50, 50, 14)
          .Build();
  // The round without a flush proves that the key does press the button; without it, a count of 0
  // after the flush would say nothing.
  for (bool flush : {false, true}) {
    OkCounter dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t, nullptr));  // a child of the main window
    QCoreApplication::postEvent(dialog.GetSafeHwnd(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    if (flush) app.FlushKeyboardInput();
    test_driver::ProcessEvents();
    EXPECT_EQ(dialog.oks, flush ? 0 : 1) << (flush ? "flushed" : "delivered");
  }
  app.m_pMainWnd = nullptr;
}

// A wizard in miniature: each page creates its successor and deletes
// itself; the last one destroys the frame, which ends the program.
class Page : public Dialog {
 public:
  Page(int number, Window& frame, std::vector<int>& shown) : number_(number), frame_(frame), shown_(shown) {
    DialogTemplate t = DialogTemplateBuilder(WS_CHILD | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME, 200, 80, "Page")
                           .Item(kClassButton, 1, "Continue", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                 10, 50, 50, 14)
                           .Build();
    CreateIndirect(t, &frame);
  }
  bool OnInitDialog() override {
    shown_.push_back(number_);
    return true;
  }
  // A page must come from new, as it deletes itself. Its members are still read after
  // DestroyWindow, which ends only the window; the object goes last and nothing may follow.
  void OnOK() override {
    DestroyWindow();
    frame_.UpdateWindow();
    if (number_ < 3) {
      new Page(number_ + 1, frame_, shown_);
    } else {
      frame_.DestroyWindow();
    }
    delete this;
  }

 private:
  int number_;
  Window& frame_;
  std::vector<int>& shown_;
};

TEST(Application, PagesHandOverUntilDestroyingTheFrameEndsTheProgram) {
  class Wizard : public Application {
   public:
    // Polls like the progress page: asks for more idle time for as long as it runs.
    bool OnIdle(long) override {
      // Enter presses the default button and so runs OnOK of the page now shown: pages 1 and 2
      // open the next one, page 3 ends the loop.
      if (Dialog* page = test_driver::ActiveDialog()) test_driver::PressEnter(*page);
      return true;
    }
  } app;
  FrameWindow frame;
  ASSERT_TRUE(frame.Create("Proofing Tools Setup", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  app.m_pMainWnd = &frame;
  std::vector<int> shown;
  new Page(1, frame, shown);
  EXPECT_EQ(app.RunMessageLoop(), 0);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(test_driver::ActiveDialog(), nullptr);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST(Application, SystemMenuItemReachesTheWindowsCommandHandler) {
  class Frame : public FrameWindow {
   public:
    bool OnCreate() override {
      AppendSystemMenuSeparator();
      return AppendSystemMenuItem(16, "&About Setup...");
    }
    void OnSysCommand(std::uint32_t id) override { commands.push_back(id); }
    std::vector<std::uint32_t> commands;
  } frame;
  ASSERT_TRUE(frame.Create("Proofing Tools Setup", WS_OVERLAPPEDWINDOW));
  auto items = test_driver::SystemMenuItems(frame);
  EXPECT_EQ(items, (std::vector<std::pair<std::uint32_t, std::string>>{{0, ""}, {16, "&About Setup..."}}));
  EXPECT_TRUE(test_driver::ChooseSystemMenuItem(frame, 16));
  // No item has id 17: the choice fails and adds nothing to commands.
  EXPECT_FALSE(test_driver::ChooseSystemMenuItem(frame, 17));
  EXPECT_EQ(frame.commands, std::vector<std::uint32_t>{16});
}

}  // namespace
}  // namespace platform
