// The welcome page (155): greets the user with the product name, advises
// closing other programs and shows the notice of the kit's language.
// "Continue" goes on to the mode page.
#pragma once

#include "setup/wizard/setup_dlg.h"

class CWelcomeDlg : public CSetupDlg {
 public:
  explicit CWelcomeDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  void OnOK() override;
};
