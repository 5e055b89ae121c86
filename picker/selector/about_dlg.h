// dictpick's "About Lexipicker" box (dialog 100), opened from the system menu
// of its main dialog.
#pragma once

#include "platform/ui/dialog.h"

class CAboutDlg : public platform::Dialog {
 public:
  explicit CAboutDlg(platform::Window* pParentWnd = nullptr);

  // Centres the box over the main dialog.
  bool OnInitDialog() override;
};
