/*
 * Runs the scan of top-level windows against a private Xvfb server. The fixture creates windows
 * and sets their title properties over its own xcb connection, and the scan then reaches the same
 * server by display name. What the fixture sends must therefore be handled by the server before a
 * scan starts, which is what Sync is for. Tests that need the server or the window manager skip
 * themselves where it is not installed. The tests of title decoding and of a missing display need
 * neither.
 */
#include "platform/ui/core/window_scan.h"
#include "platform/ui/core/xvfb_test_server.h"
#include "platform/text/code_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

using testing::XvfbTestServer;

bool HaveXvfb() { return XvfbTestServer::Available(); }

class WindowScanTest : public ::testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running, but TearDown still runs.
  // That is why connection_ starts as null and TearDown checks it.
  void SetUp() override {
    if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(server_.Start());
    connection_ = xcb_connect(server_.Display().c_str(), nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and
    // TearDown must disconnect in that case too.
    ASSERT_FALSE(xcb_connection_has_error(connection_));
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    netWmName_ = Atom("_NET_WM_NAME");
    utf8_ = Atom("UTF8_STRING");
  }
  void TearDown() override {
    if (connection_) xcb_disconnect(connection_);
  }

  // The 0 passed for only_if_exists makes the server create the atom if no client has named it
  // yet. Each call waits for a reply, so SetUp keeps the two atoms the tests use.
  xcb_atom_t Atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
  }

  // The requests may stay in xcb's output buffer when this returns. Neither the window nor its
  // mapping is certain to exist for other clients until Sync.
  xcb_window_t MakeWindow(xcb_window_t parent, bool map) {
    xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, parent, 10, 10, 100, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
    if (map) xcb_map_window(connection_, window);
    return window;
  }
  // Format 8 makes the length a count of bytes, so a value may hold any bytes, Latin-1 or UTF-8.
  // `type` tells a reader which encoding was meant.
  void SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::string& value) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<std::uint32_t>(value.size()), value.data());
  }
  // Waiting for a reply flushes the buffer, and the server handles one client's requests in order,
  // so everything sent earlier has taken effect. Without this a scan could miss windows just
  // created.
  void Sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const auto& window : ListTopLevelWindows(server_.Display().c_str())) titles.push_back(window.title);
    return titles;
  }

  XvfbTestServer server_;
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  xcb_atom_t netWmName_ = XCB_ATOM_NONE;
  xcb_atom_t utf8_ = XCB_ATOM_NONE;
};

// Seven windows are created and five titles expected. The unmapped one is left out, and the frame
// and its client count as one window.
TEST_F(WindowScanTest, ListsTheTitlesOfMappedTopLevelWindows) {
  xcb_window_t word = MakeWindow(screen_->root, true);
  SetProperty(word, netWmName_, utf8_, "Document1 - Zivuduvad Word");
  xcb_window_t excel = MakeWindow(screen_->root, true);
  SetProperty(excel, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Classeur1 - Zivuduvad Excel \xE9t\xE9");
  xcb_window_t both = MakeWindow(screen_->root, true);
  // With both properties set, _NET_WM_NAME has to win. Its UTF-8 is converted, so the three bytes
  // of the euro sign come back as the single byte \x80.
  SetProperty(both, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "old name");
  SetProperty(both, netWmName_, utf8_, "Caf\xC3\xA9 \xE2\x82\xAC - Outlook");  // UTF-8 é and the euro sign
  xcb_window_t hidden = MakeWindow(screen_->root, false);
  SetProperty(hidden, netWmName_, utf8_, "Hidden - Zivuduvad Access");
  // The frame has no title of its own, so the scan must look at its child to find one.
  xcb_window_t frame = MakeWindow(screen_->root, true);  // a reparenting manager's frame
  xcb_window_t client = MakeWindow(frame, true);
  SetProperty(client, netWmName_, utf8_, "Presentation1 - Zivuduvad PowerPoint");
  MakeWindow(screen_->root, true);  // no title at all
  Sync();

  // The order is that of creation: a new window goes on top of its siblings, and the server lists
  // children from the bottom up. The untitled window is still listed, with an empty title.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Document1 - Zivuduvad Word",
                                                 "Classeur1 - Zivuduvad Excel \xE9t\xE9",
                                                 "Caf\xE9 \x80 - Outlook",
                                                 "Presentation1 - Zivuduvad PowerPoint", ""}));
}

TEST_F(WindowScanTest, TitlesAreCutTo254Characters) {
  xcb_window_t window = MakeWindow(screen_->root, true);
  SetProperty(window, netWmName_, utf8_, std::string(600, 'W'));
  Sync();
  auto windows = ListTopLevelWindows(server_.Display().c_str());
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].title, std::string(kWindowTitleMaxChars, 'W'));
  std::string text;
  // The size counts a terminating zero, so 11 leaves room for 10 characters. A size of 0 returns 0
  // and must also empty the text left by the call before.
  EXPECT_EQ(GetWindowTextA(windows[0], text, 11), 10);
  EXPECT_EQ(text, std::string(10, 'W'));
  EXPECT_EQ(GetWindowTextA(windows[0], text, 0), 0);
  EXPECT_EQ(text, "");
}

TEST_F(WindowScanTest, VisitStopsWhenTheCallbackSaysSo) {
  for (int i = 0; i < 3; ++i) MakeWindow(screen_->root, true);
  Sync();
  int visits = 0;
  // The callback returns true on the first visit and false on the second, so the third window is
  // not visited. Stopping early still counts as a successful scan.
  EXPECT_TRUE(EnumWindows([&](const TopLevelWindow&) { return ++visits < 2; }, server_.Display().c_str()));
  EXPECT_EQ(visits, 2);
}

// Under a real window manager an iconified window is unmapped, frame and
// all, yet it is one of the desktop's windows, as Windows lists minimised
// ones; a withdrawn window is not.
TEST(WindowScanUnderAWindowManager, CountsIconifiedWindowsButNotWithdrawnOnes) {
  if (!XvfbTestServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
  if (!XvfbTestServer::WindowManagerAvailable()) GTEST_SKIP() << "openbox is not installed";
  XvfbTestServer server;
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(server.StartWindowManager());
  const xcb_window_t word = server.AddWindow("Document1 - Zivuduvad Word");
  server.AddWindow("Presentation1 - Zivuduvad PowerPoint");
  const xcb_window_t excel = server.AddWindow("Book1 - Zivuduvad Excel");
  // AddWindow waits for this state but does not report a wait that ran out, so it is checked here
  // before the test relies on it.
  ASSERT_EQ(server.WindowState(word), XvfbTestServer::kNormalState);
  ASSERT_TRUE(server.Iconify(word));
  auto* attributes = xcb_get_window_attributes_reply(server.Connection(),
                                                     xcb_get_window_attributes(server.Connection(), word), nullptr);
  ASSERT_NE(attributes, nullptr);
  EXPECT_NE(attributes->map_state, XCB_MAP_STATE_VIEWABLE);  // what a scan of shown windows alone misses
  std::free(attributes);
  // The withdrawn window is not destroyed. It still exists on the server, so it is its state that
  // has to keep it off the list.
  ASSERT_TRUE(server.Withdraw(excel));

  std::vector<std::string> titles;
  for (const auto& window : ListTopLevelWindows(server.Display().c_str())) {
    // The manager has windows of its own.
    if (window.title.find("Zivuduvad") != std::string::npos) titles.push_back(window.title);
  }
  // Sorted because the window manager decides the stacking, so the order of the scan is not fixed
  // here.
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Document1 - Zivuduvad Word", "Presentation1 - Zivuduvad PowerPoint"}));
}

TEST(WindowTitleFromProperty, DecodesAndBoundsTheName) {
  // A malformed or unmappable sequence becomes one question mark, however many bytes it has: E4 B8
  // AD gives "?" and the cut pair E2 82 also gives one. The zero-byte case passes its length, 4 +
  // 1 + 6 = 11, because a plain literal would end at the zero before the function saw it.
  struct Case {
    const char* what;
    std::string bytes;
    bool utf8;
    std::string expected;
  } cases[] = {
      {"UTF-8 name", "Document1 - Zivuduvad Word", true, "Document1 - Zivuduvad Word"},
      {"UTF-8 accents and euro", "Caf\xC3\xA9 \xE2\x82\xAC", true, "Caf\xE9 \x80"},
      {"character outside the code page", "\xE4\xB8\xAD", true, "?"},
      {"cut UTF-8 sequence", "ab\xE2\x82", true, "ab?"},
      {"Latin-1 name", "\xC9t\xE9", false, "\xC9t\xE9"},
      {"ends at a zero byte", std::string("Word\0hidden", 11), true, "Word"},
      {"empty", "", false, ""},
      {"overlong zero is malformed, not an end", "Word\xC0\x80hidden", true, "Word?hidden"},
      {"long UTF-8 name is cut", std::string(3000, 'x'), true, std::string(kWindowTitleMaxChars, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowTitleFromProperty(c.bytes, c.utf8), c.expected) << c.what;
}

// A title in a double-byte code page is cut between characters, never
// between the two bytes of one.
TEST(WindowTitleFromProperty, CutsTwoByteTitlesBetweenCharacters) {
  ASSERT_TRUE(SetAnsiCodePage(932));
  std::string name = "x";
  for (int i = 0; i < 200; ++i) name += "\xe3\x82\xbd";  // ソ, two bytes in 932
  // The limit of 254 counts bytes. "x" and 126 characters take 1 + 2 * 126 = 253, and one more
  // character would need 255.
  const std::string title = WindowTitleFromProperty(name, true);
  EXPECT_EQ(title.size(), kWindowTitleMaxChars - 1);  // "x" and 126 whole characters
  std::string text;
  // A size of 5 leaves 4 bytes beside the terminator. "x" and one character take 3, and a second
  // character would need 5.
  EXPECT_EQ(GetWindowTextA(TopLevelWindow{1, title}, text, 5), 3);  // "x" and one character
  // The code page is shared by the whole process, so it is put back for the tests that run after
  // this one.
  SetAnsiCodePage(kDefaultAnsiCodePage);
}

TEST(WindowScanWithoutDisplay, MeansNoWindows) {
  int visits = 0;
  // It would let a scan go on, so a count of 0 at the end shows that it was not called at all.
  auto count = [&](const TopLevelWindow&) { return ++visits, true; };
  EXPECT_FALSE(EnumWindows(count, ":4095"));  // nothing listens there
  EXPECT_FALSE(EnumWindows(count, ""));
  const char* saved = std::getenv("DISPLAY");
  // Copied because unsetenv may invalidate the pointer getenv returned. After that `saved` is only
  // tested for null.
  std::string keep = saved ? saved : "";
  unsetenv("DISPLAY");
  EXPECT_FALSE(EnumWindows(count));
  if (saved) setenv("DISPLAY", keep.c_str(), 1);
  EXPECT_EQ(visits, 0);
}

}  // namespace
}  // namespace platform
