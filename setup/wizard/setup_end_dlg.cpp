/*
 * Turns one template into three closing messages by hiding the controls that don't belong to the
 * current wizard state. The default-language step is tested before removal, so it wins when both
 * flags are set, just as it does for the exit question.
 */
#include "setup/wizard/setup_end_dlg.h"

#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/page_support.h"

// OnInitDialog runs inside this constructor, so the state flags must be final before the dialog is
// made.
CSetupEndDlg::CSetupEndDlg(platform::Window* pParentWnd) : CManualOfferDlg(IDD_SETUP_END, pParentWnd) {
  Create(IDD_SETUP_END, pParentWnd);
}

bool CSetupEndDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  const CSetupAppState& state = wizard::State();
  if (state.m_bDefaultLanguageStep) {
    wizard::HideItems(*this, {IDC_END_RUN_AGAIN, IDC_END_INTERRUPTED, IDC_END_NOT_REMOVED});
    // Only this variant leaves the manual controls unhidden, so only it prepares the manual
    // command.
    BuildManualCommand();
  } else if (state.m_bRemoving) {
    wizard::HideItems(*this, {IDC_END_HOW_TO_CHANGE, IDC_END_NOT_CHANGED, IDC_END_RUN_AGAIN, IDC_END_INTERRUPTED});
    wizard::FormatItem(*this, IDC_END_NOT_REMOVED, {state.m_strProductName});
    wizard::HideItems(*this, {IDC_OPEN_MANUAL_YES, IDC_OPEN_MANUAL_NO, IDC_OPEN_MANUAL_QUESTION, IDC_MANUALS_FOLDER});
  } else {
    wizard::HideItems(*this, {IDC_END_HOW_TO_CHANGE, IDC_END_NOT_CHANGED, IDC_END_NOT_REMOVED, IDC_OPEN_MANUAL_YES,
                              IDC_OPEN_MANUAL_NO, IDC_OPEN_MANUAL_QUESTION, IDC_MANUALS_FOLDER});
  }
  return true;
}
