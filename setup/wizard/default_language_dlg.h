// The "Set Default Language" page (149): for Excel, Access, Outlook and
// PowerPoint, the installed spelling language each uses by default. OK
// writes the four settings and ends on the changed-defaults page (154), or
// on the end page (141) when nothing changed; Exit Setup asks whether to
// leave without changing the defaults.
#pragma once

#include "setup/wizard/setup_dlg.h"

class CDefaultLanguageDlg : public CSetupDlg {
 public:
  // Shows the page in `pParentWnd` (null: the frame window).
  explicit CDefaultLanguageDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  // Writes the settings, then opens the page that ends the run; the object
  // deletes itself.
  void OnOK() override;
};
