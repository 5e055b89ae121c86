// Whether a window manager runs on an X display: one that follows the
// desktop conventions names its check window in the root window's
// _NET_SUPPORTING_WM_CHECK property, and that window names itself again.
// Without one, nobody draws captions and borders, and nobody maximises.
#pragma once

namespace platform {

// `display` names the X display (null: $DISPLAY). False when the display
// cannot be opened.
bool WindowManagerRunning(const char* display = nullptr);

}  // namespace platform
