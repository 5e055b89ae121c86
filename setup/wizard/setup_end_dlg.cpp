#include "setup/wizard/setup_end_dlg.h"

#include "platform/ui/core/text_format.h"
#include "platform/ui/window_styles.h"
#include "resources/resource_ids.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

void Hide(platform::Dialog& dialog, std::initializer_list<int> ids) {
  for (int id : ids) {
    if (platform::Control* control = dialog.GetDlgItem(id)) control->ShowWindow(platform::SW_HIDE);
  }
}

}  // namespace

CSetupEndDlg::CSetupEndDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_SETUP_END, pParentWnd) {
  Create(IDD_SETUP_END, pParentWnd);
}

bool CSetupEndDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  const CSetupAppState* state = CurrentSetupAppSlot();
  // The manual offer is not made here: OK alone ends the program.
  Hide(*this, {IDC_OPEN_MANUAL_YES, IDC_OPEN_MANUAL_NO, IDC_OPEN_MANUAL_QUESTION, IDC_MANUALS_FOLDER});
  if (state != nullptr && state->m_bDefaultLanguageStep) {
    Hide(*this, {IDC_END_RUN_AGAIN, IDC_END_INTERRUPTED, IDC_END_NOT_REMOVED});
  } else if (state != nullptr && state->m_bRemoving) {
    Hide(*this, {IDC_END_HOW_TO_CHANGE, IDC_END_NOT_CHANGED, IDC_END_RUN_AGAIN, IDC_END_INTERRUPTED});
    std::string text;
    if (platform::Control* removed = GetDlgItem(IDC_END_NOT_REMOVED)) text = removed->GetWindowText();
    SetDlgItemText(IDC_END_NOT_REMOVED, platform::FormatText(text, {state->m_strProductName}));
  } else {
    Hide(*this, {IDC_END_HOW_TO_CHANGE, IDC_END_NOT_CHANGED, IDC_END_NOT_REMOVED});
  }
  return true;
}

void CSetupEndDlg::OnOK() {
  CSetupDlg::OnOK();
  if (CSetupWizardApp* app = CSetupWizardApp::Current()) app->Finish();
  delete this;
}
