// A popup under a real window manager (openbox on a private X server): what
// the program asks for and what the manager then allows. The windows are
// shown by this test program itself, run again as a child on that server
// (one process has one QApplication, and this one is offscreen).
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "platform/ui/core/xvfb_test_server.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/test_driver.h"

namespace platform {
namespace {

using platform::testing::XvfbTestServer;

constexpr const char* kChildVariable = "LEX_UI_POPUP_CHILD";
constexpr std::uint32_t kPopup = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// The child: the maximised frame and a popup over it, their X windows
// printed on one line, shown until the parent closes the child's input.
TEST(PopupUnderAWindowManager, ChildShowsAFrameAndItsPopup) {
  if (std::getenv(kChildVariable) == nullptr) GTEST_SKIP() << "run by the window manager test on its X server";
  test_driver::EnsureApplication();
  FrameWindow frame;
  ASSERT_TRUE(frame.Create("Proofing Tools Setup", WS_OVERLAPPEDWINDOW));
  frame.ShowWindow(SW_SHOWMAXIMIZED);
  const DialogTemplate popupTemplate =
      DialogTemplateBuilder(kPopup, 235, 60, "Zezivi Proofing Tools")
          .Item(kClassButton, 1, "Continue", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 60, 38, 50, 14)
          .Item(kClassButton, 2, "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 125, 38, 50, 14)
          .Item(kClassStatic, -1, "A popup over the frame.", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 200, 10)
          .Build();
  Dialog popup;
  ASSERT_TRUE(popup.CreateIndirect(popupTemplate, &frame));
  popup.CenterWindow();
  popup.ShowWindow(SW_SHOW);
  test_driver::ProcessEvents();
  std::printf("WINDOWS %llu %llu\n", static_cast<unsigned long long>(frame.GetSafeHwnd()->winId()),
              static_cast<unsigned long long>(popup.GetSafeHwnd()->winId()));
  std::fflush(stdout);
  pollfd input{STDIN_FILENO, POLLIN, 0};
  for (int look = 0; look < 3000; ++look) {  // at most a minute
    test_driver::ProcessEvents();
    char byte;
    if (poll(&input, 1, 20) > 0 && read(STDIN_FILENO, &byte, 1) <= 0) break;
  }
}

struct Child {
  pid_t pid = -1;
  int input = -1;   // the child's standard input
  int output = -1;  // its standard output
};

Child StartChild(const std::string& display) {
  int toChild[2];
  int fromChild[2];
  Child child;
  if (pipe(toChild) != 0) return child;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return child;
  }
  child.pid = fork();
  if (child.pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    close(toChild[1]);
    close(fromChild[0]);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv(kChildVariable, "1", 1);
    // Qt's X connection reads the keyboard map through xkbcommon, whose
    // strndup of a name that has no NUL within the given length the strict
    // string check of the address sanitizer reports as an overflow.
    if (const char* asan = std::getenv("ASAN_OPTIONS")) {
      setenv("ASAN_OPTIONS", (std::string(asan) + ":strict_string_checks=0").c_str(), 1);
    }
    execl("/proc/self/exe", "lexui_tests", "--gtest_filter=PopupUnderAWindowManager.ChildShowsAFrameAndItsPopup",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  child.input = toChild[1];
  child.output = fromChild[0];
  return child;
}

// The two windows the child prints; false when it ends without them.
bool ReadWindows(const Child& child, xcb_window_t* frame, xcb_window_t* popup) {
  std::string text;
  char buffer[256];
  for (;;) {
    const ssize_t n = read(child.output, buffer, sizeof buffer);
    if (n <= 0) return false;
    text.append(buffer, static_cast<std::size_t>(n));
    const std::size_t at = text.find("WINDOWS ");
    if (at == std::string::npos || text.find('\n', at) == std::string::npos) continue;
    unsigned long long f = 0;
    unsigned long long p = 0;
    if (std::sscanf(text.c_str() + at, "WINDOWS %llu %llu", &f, &p) != 2) return false;
    *frame = static_cast<xcb_window_t>(f);
    *popup = static_cast<xcb_window_t>(p);
    return true;
  }
}

std::vector<std::uint32_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  std::vector<std::uint32_t> values;
  auto* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ANY, 0, 1024), nullptr);
  if (reply != nullptr && reply->format == 32) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

bool Holds(const std::vector<std::uint32_t>& values, std::uint32_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The whole screen as the user sees it.
QImage ScreenPicture(xcb_connection_t* c) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  auto* reply = xcb_get_image_reply(c,
                                    xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                                  screen->width_in_pixels, screen->height_in_pixels, ~0u),
                                    nullptr);
  QImage picture;
  if (reply != nullptr && reply->depth == 24) {
    const QImage view(xcb_get_image_data(reply), screen->width_in_pixels, screen->height_in_pixels,
                      QImage::Format_RGB32);
    picture = view.copy();
  }
  std::free(reply);
  return picture;
}

TEST(PopupUnderAWindowManager, GetsACloseBoxNoMaximiseAndStaysAboveTheFrame) {
  if (!XvfbTestServer::Available() || !XvfbTestServer::WindowManagerAvailable()) {
    GTEST_SKIP() << "Xvfb or openbox is not installed";
  }
  XvfbTestServer server;
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(server.StartWindowManager());
  Child child = StartChild(server.Display());
  ASSERT_GT(child.pid, 0);
  xcb_window_t frame = 0;
  xcb_window_t popup = 0;
  const bool shown = ReadWindows(child, &frame, &popup);
  xcb_connection_t* c = server.Connection();
  const xcb_atom_t allowedActions = server.Atom("_NET_WM_ALLOWED_ACTIONS");
  const xcb_atom_t closeAction = server.Atom("_NET_WM_ACTION_CLOSE");
  // The manager sets the allowed actions once it has taken the window.
  const bool managed = shown && XvfbTestServer::WaitFor([&] {
    return server.WindowState(popup) != -1 && Holds(Property(c, popup, allowedActions), closeAction);
  });
  if (managed) {
    const std::vector<std::uint32_t> actions = Property(c, popup, allowedActions);
    // A fixed-size dialog: no maximise, no resize. (Openbox keeps minimise
    // for every dialog: it iconifies with its owner, and it lets no hint
    // take that button away.)
    EXPECT_FALSE(Holds(actions, server.Atom("_NET_WM_ACTION_MAXIMIZE_HORZ")));
    EXPECT_FALSE(Holds(actions, server.Atom("_NET_WM_ACTION_MAXIMIZE_VERT")));
    EXPECT_FALSE(Holds(actions, server.Atom("_NET_WM_ACTION_RESIZE")));
    EXPECT_FALSE(Holds(actions, server.Atom("_NET_WM_ACTION_FULLSCREEN")) &&
                 Holds(actions, server.Atom("_NET_WM_ACTION_RESIZE")));
    // A dialog, transient for the frame: the manager keeps it above it.
    const std::vector<std::uint32_t> types = Property(c, popup, server.Atom("_NET_WM_WINDOW_TYPE"));
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), server.Atom("_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_EQ(Property(c, popup, XCB_ATOM_WM_TRANSIENT_FOR), std::vector<std::uint32_t>{frame});
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::vector<std::uint32_t> stacking = Property(c, root, server.Atom("_NET_CLIENT_LIST_STACKING"));
    const auto framePlace = std::find(stacking.begin(), stacking.end(), frame);
    const auto popupPlace = std::find(stacking.begin(), stacking.end(), popup);
    ASSERT_NE(framePlace, stacking.end());
    ASSERT_NE(popupPlace, stacking.end());
    EXPECT_GT(popupPlace, framePlace);  // bottom to top
    // A picture of the decorated popup, to look at.
    if (const char* folder = std::getenv("LEX_UI_SCREENSHOT_DIR")) {
      server.Sync();
      const QImage picture = ScreenPicture(c);
      EXPECT_FALSE(picture.isNull());
      picture.save(QString::fromStdString((std::filesystem::path(folder) / "lexui-popup-openbox.png").string()));
    }
  }
  close(child.input);
  int status = 0;
  waitpid(child.pid, &status, 0);
  close(child.output);
  ASSERT_TRUE(shown) << "the child showed no windows";
  ASSERT_TRUE(managed) << "openbox did not take the popup";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace platform
