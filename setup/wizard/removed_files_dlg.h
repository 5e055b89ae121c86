// The "Removed Files" page (151) after a removal. Its button ("OK" when no
// other spelling tool remains, else "Continue") ends the program, after
// setting the applications' defaults to the one remaining language when
// exactly one remains, or opens the default-language page when several do.
#pragma once

#include "setup/wizard/setup_dlg.h"

class CRemovedFilesDlg : public CSetupDlg {
 public:
  // Shows the page in `pParentWnd` (null: the frame window).
  explicit CRemovedFilesDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  // Goes on by the removal outcome; the object deletes itself.
  void OnOK() override;
};
