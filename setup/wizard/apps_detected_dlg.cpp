/*
 * Shows the warning page and, on OK, checks again for running applications, opening either the
 * repeated warning or the welcome page before deleting itself.
 */
#include "setup/wizard/apps_detected_dlg.h"

#include "resources/resource_ids.h"
#include "setup/wizard/apps_still_detected_dlg.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/welcome_dlg.h"

CAppsDetectedDlg::CAppsDetectedDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_APPS_DETECTED, pParentWnd) {
  Create(IDD_APPS_DETECTED, pParentWnd);
}

void CAppsDetectedDlg::OnOK() {
  CSetupDlg::OnOK();
  CSetupDlg* next = nullptr;
  if (wizard::AnyZeziviAppRunning()) {
    next = new CAppsStillDetectedDlg();
  } else {
    next = new CWelcomeDlg();
  }
  wizard::MakeCurrent(next);
  // Must stay last, and the page must come from new.
  delete this;
}
