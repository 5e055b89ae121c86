// The interruption dialog (141) that ends every path of the wizard that did
// not change a default language: an exit the user confirmed, a fatal error.
// This first form shows the text of the case at hand and ends the program on
// OK; the manual offer comes with the completion dialogs.
#pragma once

#include "setup/wizard/setup_dlg.h"

class CSetupEndDlg : public CSetupDlg {
 public:
  // Shows the dialog in `pParentWnd` (null: the frame window).
  explicit CSetupEndDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  // Closes the dialog and ends the program; the object deletes itself.
  void OnOK() override;
};
