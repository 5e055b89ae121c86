#include "setup/wizard/removed_files_dlg.h"

#include "langdefault/app_language.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/default_language_dlg.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/setup_wizard_app.h"

CRemovedFilesDlg::CRemovedFilesDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_REMOVED_FILES, pParentWnd) {
  Create(IDD_REMOVED_FILES, pParentWnd);
}

bool CRemovedFilesDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  // Nothing follows this page when no other spelling tool remains.
  if (wizard::State().m_nRemovalOutcome == 0) SetDlgItemText(platform::IDOK, "OK");
  return true;
}

void CRemovedFilesDlg::OnOK() {
  CSetupDlg::OnOK();
  CSetupAppState& state = wizard::State();
  state.m_bDefaultLanguageStep = true;
  if (state.m_nRemovalOutcome == 2) {
    wizard::MakeCurrent(new CDefaultLanguageDlg());
  } else {
    // With one language left, the applications' defaults fall back to it.
    if (state.m_nRemovalOutcome == 1) RefreshAppLanguages();
    if (CSetupWizardApp* app = CSetupWizardApp::Current()) app->Finish();
  }
  delete this;
}
