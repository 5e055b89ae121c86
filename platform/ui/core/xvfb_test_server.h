// For tests: a private X server (Xvfb picks a free display number itself and
// writes it to a pipe once it accepts connections) holding top-level windows
// with the titles a test gives, as the desktop of a user who runs Zezivi
// applications; optionally with a real window manager (Debian's openbox)
// managing them.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace platform::testing {

class XvfbTestServer {
 public:
  XvfbTestServer() = default;
  XvfbTestServer(const XvfbTestServer&) = delete;
  XvfbTestServer& operator=(const XvfbTestServer&) = delete;
  ~XvfbTestServer() { Stop(); }

  static bool Available() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

  // Servers started by tests running side by side can race for one display
  // number, and the loser gives up; a few more tries always get one.
  bool Start() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (StartOnce()) return true;
      Stop();
      usleep(100000 * (attempt + 1));
    }
    return false;
  }

  static bool WindowManagerAvailable() { return std::system("command -v openbox >/dev/null 2>&1") == 0; }

  // Starts openbox on the server, with its settings and caches in a scratch
  // folder of its own (not the user's home), and waits until it manages
  // windows (it has set _NET_SUPPORTING_WM_CHECK on the root).
  bool StartWindowManager() {
    char pattern[] = "/tmp/lexwm-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return false;
    wmHome_ = pattern;
    wmPid_ = fork();
    if (wmPid_ == 0) {
      setenv("DISPLAY", display_.c_str(), 1);
      setenv("HOME", wmHome_.c_str(), 1);
      setenv("XDG_CONFIG_HOME", (wmHome_ + "/config").c_str(), 1);
      setenv("XDG_CACHE_HOME", (wmHome_ + "/cache").c_str(), 1);
      setenv("XDG_DATA_HOME", (wmHome_ + "/data").c_str(), 1);
      unsetenv("SESSION_MANAGER");
      const int null = open("/dev/null", O_RDWR);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (wmPid_ < 0) return false;
    const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // Managing means holding the root's substructure redirection, which no
    // other client can then select (the server refuses with BadAccess).
    auto managing = [&] {
      auto* reply = xcb_get_property_reply(
          connection_, xcb_get_property(connection_, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
      const bool set = reply != nullptr && reply->type != XCB_ATOM_NONE;
      std::free(reply);
      if (!set) return false;
      const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
      xcb_generic_error_t* refused = xcb_request_check(
          connection_, xcb_change_window_attributes_checked(connection_, root, XCB_CW_EVENT_MASK, &mask));
      const bool held = refused != nullptr && refused->error_code == 10;  // BadAccess
      std::free(refused);
      if (!held) {
        const std::uint32_t none = 0;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &none);
      }
      return held;
    };
    auto exited = [&] {
      if (wmPid_ > 0 && waitpid(wmPid_, nullptr, WNOHANG) == wmPid_) wmPid_ = -1;
      return wmPid_ < 0;
    };
    if (!WaitFor([&] { return managing() || exited(); }) || exited()) return false;
    return ManagesACanary(root);
  }

  // Right after taking the root, openbox may still pass over a window that
  // is mapped: a canary window is mapped again until the manager has taken
  // it (given it WM_STATE), so the test's own windows are all managed.
  bool ManagesACanary(xcb_window_t root) {
    const xcb_window_t canary = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, canary, root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    int looks = 0;
    const bool managed = WaitFor([&] {
      if (looks++ % 50 == 0) {  // once a second
        xcb_unmap_window(connection_, canary);
        xcb_map_window(connection_, canary);
        xcb_flush(connection_);
      }
      return WindowState(canary) != -1;
    });
    xcb_destroy_window(connection_, canary);
    Sync();
    return managed;
  }

  // Waits until `done` holds, looking again every 20 ms, for at most 60 s
  // (a loaded machine may be slow; the condition, not the time, is tested).
  static bool WaitFor(const std::function<bool()>& done) {
    for (int look = 0; look < 3000; ++look) {
      if (done()) return true;
      usleep(20000);
    }
    return done();
  }

  xcb_atom_t Atom(const char* name) const {
    auto* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }

  const std::string& Display() const { return display_; }
  xcb_connection_t* Connection() const { return connection_; }

  // A mapped top-level window titled `title` (WM_NAME, Latin-1). Under a
  // window manager it is managed (it has WM_STATE) when this returns.
  xcb_window_t AddWindow(const std::string& title) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 100, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(title.size()), title.data());
    xcb_map_window(connection_, window);
    Sync();
    if (wmPid_ > 0) WaitFor([&] { return WindowState(window) == kNormalState; });
    return window;
  }

  static constexpr long kWithdrawnState = 0;
  static constexpr long kNormalState = 1;
  static constexpr long kIconicState = 3;

  // The window's WM_STATE as its manager keeps it, or -1 when it has none.
  long WindowState(xcb_window_t window) const {
    const xcb_atom_t wmState = Atom("WM_STATE");
    auto* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, wmState, wmState, 0, 2), nullptr);
    long state = -1;
    if (reply != nullptr && reply->type != XCB_ATOM_NONE && xcb_get_property_value_length(reply) >= 4) {
      state = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return state;
  }

  // Asks the window manager to iconify the window, as a client does (ICCCM
  // WM_CHANGE_STATE), and waits until it is.
  bool Iconify(xcb_window_t window) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("WM_CHANGE_STATE");
    event.data.data32[0] = kIconicState;
    xcb_send_event(connection_, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
    return WaitFor([&] { return WindowState(window) == kIconicState; });
  }

  // Withdraws the window (unmaps it) and waits until its manager lets it go.
  bool Withdraw(xcb_window_t window) {
    xcb_unmap_window(connection_, window);
    xcb_flush(connection_);
    return WaitFor([&] {
      const long state = WindowState(window);
      return state == -1 || state == kWithdrawnState;
    });
  }

  // A round trip: the server has handled everything sent so far.
  void Sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

 private:
  bool StartOnce() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return false;
    }
    char buffer[32] = {};
    std::size_t used = 0;
    while (used + 1 < sizeof buffer) {
      const ssize_t n = read(fds[0], buffer + used, sizeof buffer - 1 - used);
      if (n <= 0) break;
      used += static_cast<std::size_t>(n);
      if (std::memchr(buffer, '\n', used)) break;
    }
    close(fds[0]);
    if (used == 0) return false;
    display_ = ":" + std::string(buffer, std::strcspn(buffer, "\n"));
    connection_ = xcb_connect(display_.c_str(), nullptr);
    return !xcb_connection_has_error(connection_);
  }

  void Stop() {
    if (wmPid_ > 0) {
      kill(wmPid_, SIGTERM);
      waitpid(wmPid_, nullptr, 0);
    }
    wmPid_ = -1;
    if (!wmHome_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(wmHome_, ignored);
      wmHome_.clear();
    }
    if (connection_) xcb_disconnect(connection_);
    connection_ = nullptr;
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

  pid_t pid_ = -1;
  pid_t wmPid_ = -1;
  std::string wmHome_;
  xcb_connection_t* connection_ = nullptr;
  std::string display_;
};

}  // namespace platform::testing
