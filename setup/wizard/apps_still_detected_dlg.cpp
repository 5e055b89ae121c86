/*
 * Lists the running applications in two columns and, on OK, reads that list again through
 * GetRunningApps to choose between a new copy of this page and the welcome page.
 */
#include "setup/wizard/apps_still_detected_dlg.h"

#include "platform/ui/beep.h"
#include "resources/resource_ids.h"
#include "setup/app/running_apps.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/setup_wizard_app.h"
#include "setup/wizard/welcome_dlg.h"

// Outputs are cleared first, so without a current application object the caller gets empty
// columns, a count of 0 and false.
bool GetRunningApps(int& count, std::string& first, std::string& second) {
  first.clear();
  second.clear();
  count = 0;
  CSetupWizardApp* app = CSetupWizardApp::Current();
  if (app == nullptr) return false;
  count = RunningAppColumns(app->RunningAppsMask(), first, second);
  return count != 0;
}

CAppsStillDetectedDlg::CAppsStillDetectedDlg(platform::Window* pParentWnd)
    : CSetupDlg(IDD_APPS_STILL_DETECTED, pParentWnd) {
  Create(IDD_APPS_STILL_DETECTED, pParentWnd);
}

bool CAppsStillDetectedDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  platform::Beep(1500, 100);
  int count = 0;
  std::string first, second;
  GetRunningApps(count, first, second);
  SetDlgItemText(IDC_APPS_COLUMN1, first);
  SetDlgItemText(IDC_APPS_COLUMN2, second);
  return true;
}

void CAppsStillDetectedDlg::OnOK() {
  int count = 0;
  std::string first, second;
  const bool running = GetRunningApps(count, first, second);
  if (running) {
    SetDlgItemText(IDC_APPS_COLUMN1, first);
    SetDlgItemText(IDC_APPS_COLUMN2, second);
  }
  CSetupDlg::OnOK();
  CSetupDlg* next = nullptr;
  if (running) {
    // A new page is opened instead of keeping this one, so that OnInitDialog beeps again and fills
    // the columns afresh.
    next = new CAppsStillDetectedDlg();
  } else {
    next = new CWelcomeDlg();
  }
  wizard::MakeCurrent(next);
  delete this;
}
