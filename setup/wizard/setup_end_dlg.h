// The dialog (141) that ends every path of the wizard that did not change a
// default language, in one of three variants chosen from the wizard state:
// default language unchanged with setup complete (and the manual offer),
// removal interrupted, installation interrupted. OK, and "Yes" or "No" to
// the manual question, end the program.
#pragma once

#include "setup/wizard/manual_offer_dlg.h"

class CSetupEndDlg : public CManualOfferDlg {
 public:
  // Shows the dialog in `pParentWnd` (null: the frame window).
  explicit CSetupEndDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
};
