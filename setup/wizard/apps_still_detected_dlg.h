// The repeated running-application warning (153): names the applications
// still running in two columns, with a beep, until none is left.
#pragma once

#include <string>

#include "setup/wizard/setup_dlg.h"

class CAppsStillDetectedDlg : public CSetupDlg {
 public:
  explicit CAppsStillDetectedDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  void OnOK() override;
};

// The running applications in the page's two columns; false when none runs.
bool GetRunningApps(int& count, std::string& first, std::string& second);
