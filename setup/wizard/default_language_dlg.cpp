#include "setup/wizard/default_language_dlg.h"

#include "resources/resource_ids.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/setup_wizard_app.h"

CDefaultLanguageDlg::CDefaultLanguageDlg(platform::Window* pParentWnd)
    : CSetupDlg(IDD_DEFAULT_LANGUAGE, pParentWnd) {
  Create(IDD_DEFAULT_LANGUAGE, pParentWnd);
}

bool CDefaultLanguageDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  if (CSetupWizardApp* app = CSetupWizardApp::Current()) app->SetCurrentDialog(this);
  return true;
}

void CDefaultLanguageDlg::OnOK() {
  CSetupDlg::OnOK();
  CSetupDlg* next = new CSetupEndDlg();
  if (CSetupWizardApp* app = CSetupWizardApp::Current()) app->SetCurrentDialog(next);
  delete this;
}
