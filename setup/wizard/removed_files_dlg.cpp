#include "setup/wizard/removed_files_dlg.h"

#include "langdefault/app_language.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/wizard/default_language_dlg.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

int RemovalOutcomeOfRun() {
  const CSetupAppState* state = CurrentSetupAppSlot();
  return state ? state->m_nRemovalOutcome : 0;
}

}  // namespace

CRemovedFilesDlg::CRemovedFilesDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_REMOVED_FILES, pParentWnd) {
  Create(IDD_REMOVED_FILES, pParentWnd);
}

bool CRemovedFilesDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  // Nothing follows this page when no other spelling tool remains.
  if (RemovalOutcomeOfRun() == 0) SetDlgItemText(platform::IDOK, "OK");
  return true;
}

void CRemovedFilesDlg::OnOK() {
  CSetupDlg::OnOK();
  if (CSetupAppState* state = CurrentSetupAppSlot()) state->m_bDefaultLanguageStep = true;
  CSetupWizardApp* app = CSetupWizardApp::Current();
  switch (RemovalOutcomeOfRun()) {
    case 2: {
      CDefaultLanguageDlg* next = new CDefaultLanguageDlg();
      if (app != nullptr) app->SetCurrentDialog(next);
      break;
    }
    case 1:
      RefreshAppLanguages();
      [[fallthrough]];
    default:
      if (app != nullptr) app->Finish();
      break;
  }
  delete this;
}
