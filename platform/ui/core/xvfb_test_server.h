// For tests: a private X server (Xvfb picks a free display number itself and
// writes it to a pipe once it accepts connections) holding top-level windows
// with the titles a test gives, as the desktop of a user who runs Zezivi
// applications.
#pragma once

#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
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

  const std::string& Display() const { return display_; }
  xcb_connection_t* Connection() const { return connection_; }

  // A mapped top-level window titled `title` (WM_NAME, Latin-1).
  void AddWindow(const std::string& title) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 100, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(title.size()), title.data());
    xcb_map_window(connection_, window);
    Sync();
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
    if (connection_) xcb_disconnect(connection_);
    connection_ = nullptr;
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

  pid_t pid_ = -1;
  xcb_connection_t* connection_ = nullptr;
  std::string display_;
};

}  // namespace platform::testing
