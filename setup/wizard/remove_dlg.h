// The "Remove" page (150): asks whether to remove the kit's tools and, before
// the user answers, tells what the removal will leave behind (see
// removal_outcome.h). "Yes" removes the four tools, and the language
// selector when fewer than two spelling tools remain, at once on this
// thread; "No" is the exit question, which from here on speaks of the
// removal.
#pragma once

#include "setup/wizard/setup_dlg.h"

class CRemoveDlg : public CSetupDlg {
 public:
  // Shows the page in `pParentWnd` (null: the frame window).
  explicit CRemoveDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  // Removes, then opens the "Removed Files" page; the object deletes itself.
  void OnOK() override;
};
