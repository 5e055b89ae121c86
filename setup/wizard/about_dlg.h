// The frame's "About Setup" box (dialog 100), opened from its system menu.
#pragma once

#include "platform/ui/dialog.h"

class CAboutDlg : public platform::Dialog {
 public:
  explicit CAboutDlg(platform::Window* pParentWnd = nullptr);

  // Centres the box over the frame.
  bool OnInitDialog() override;
};
