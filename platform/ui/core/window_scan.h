// The desktop's top-level windows and their titles, as EnumWindows and
// GetWindowTextA report them, read from the X server the programs run on.
//
// A top-level window is a child of the root window that is, or holds, a
// client window in the Normal or Iconic state (WM_STATE, kept by the window
// manager; an iconified window is unmapped, frame and all, and still
// counts, as Windows lists minimised windows), or, where no manager gave it
// a state, a viewable child of the root. Withdrawn windows do not count.
// The title is the client's; a frame without a client is looked into one
// level down and the first titled viewable child stands for it. It is
// _NET_WM_NAME (UTF-8, converted to ANSI) when set, else WM_NAME (Latin-1).
// Without a display (DISPLAY unset, or no connection) there are no windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// GetWindowTextA's buffer in the callers: at most this many characters.
inline constexpr std::size_t kWindowTitleMaxChars = 254;

struct TopLevelWindow {
  std::uint32_t id = 0;  // the X window id
  std::string title;     // ANSI, at most kWindowTitleMaxChars characters; may be empty
};

// The ANSI title a window's name property gives: `utf8` for _NET_WM_NAME,
// else WM_NAME's Latin-1. Ends at a zero byte and keeps at most
// kWindowTitleMaxChars characters; malformed UTF-8 becomes '?'.
std::string WindowTitleFromProperty(std::string_view bytes, bool utf8);

// Calls visit for every top-level window in stacking order (bottom first)
// until it returns false. Returns false when there is no display.
// `display` names the X display; null means $DISPLAY.
bool EnumWindows(const std::function<bool(const TopLevelWindow&)>& visit, const char* display = nullptr);

// All of them at once; empty without a display.
std::vector<TopLevelWindow> ListTopLevelWindows(const char* display = nullptr);

// Copies at most maxCount - 1 characters of the window's title and returns
// the number copied, as GetWindowTextA does with a buffer of maxCount.
int GetWindowTextA(const TopLevelWindow& window, std::string& text, int maxCount);

}  // namespace platform
