#include "setup/wizard/setup_end_dlg.h"

#include <initializer_list>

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

CSetupEndDlg::CSetupEndDlg(platform::Window* pParentWnd) : CManualOfferDlg(IDD_SETUP_END, pParentWnd) {
  Create(IDD_SETUP_END, pParentWnd);
}

bool CSetupEndDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  const CSetupAppState* state = CurrentSetupAppSlot();
  if (state != nullptr && state->m_bDefaultLanguageStep) {
    Hide(*this, {IDC_END_RUN_AGAIN, IDC_END_INTERRUPTED, IDC_END_NOT_REMOVED});
    BuildManualCommand();
  } else if (state != nullptr && state->m_bRemoving) {
    Hide(*this, {IDC_END_HOW_TO_CHANGE, IDC_END_NOT_CHANGED, IDC_END_RUN_AGAIN, IDC_END_INTERRUPTED});
    SetDlgItemText(IDC_END_NOT_REMOVED,
                   platform::FormatText(GetDlgItemText(IDC_END_NOT_REMOVED), {state->m_strProductName}));
    Hide(*this, {IDC_OPEN_MANUAL_YES, IDC_OPEN_MANUAL_NO, IDC_OPEN_MANUAL_QUESTION, IDC_MANUALS_FOLDER});
  } else {
    Hide(*this, {IDC_END_HOW_TO_CHANGE, IDC_END_NOT_CHANGED, IDC_END_NOT_REMOVED, IDC_OPEN_MANUAL_YES,
                 IDC_OPEN_MANUAL_NO, IDC_OPEN_MANUAL_QUESTION, IDC_MANUALS_FOLDER});
  }
  return true;
}
