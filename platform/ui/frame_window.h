// A frame window: a top-level window with a caption whose client area holds
// child dialogs. The program's main frame is one; destroying it ends the
// program's message loop (see Application).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/window.h"
#include "platform/ui/window_styles.h"

namespace platform {

class FrameWindow : public Window {
 public:
  FrameWindow();
  ~FrameWindow() override;

  // Creates the window with `style` (WS_OVERLAPPEDWINDOW etc.); a null rect
  // takes a default size. Calls OnCreate before it is shown; a false OnCreate
  // fails the creation. Nothing is shown until ShowWindow unless style has WS_VISIBLE.
  virtual bool Create(std::string_view ansiTitle, std::uint32_t style, const Rect* rect = nullptr,
                      Window* parent = nullptr);

  // WM_CREATE: the window exists, not yet shown.
  virtual bool OnCreate();
};

}  // namespace platform
