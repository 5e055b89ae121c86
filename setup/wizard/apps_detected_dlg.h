// The running-application warning (134): Zezivi applications are running
// and must be closed. "Continue" checks again.
#pragma once

#include "setup/wizard/setup_dlg.h"

class CAppsDetectedDlg : public CSetupDlg {
 public:
  explicit CAppsDetectedDlg(platform::Window* pParentWnd = nullptr);

  void InitControls() override {}
  void OnOK() override;
};
