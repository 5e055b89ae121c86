#include "setup/wizard/remove_dlg.h"

#include <initializer_list>

#include "platform/ui/core/text_format.h"
#include "platform/ui/window_styles.h"
#include "proofreg/proof_tool_inventory.h"
#include "resources/resource_ids.h"
#include "setup/wizard/removal_outcome.h"
#include "setup/wizard/removed_files_dlg.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

void Show(platform::Dialog& dialog, std::initializer_list<int> ids, int command) {
  for (int id : ids) {
    if (platform::Control* control = dialog.GetDlgItem(id)) control->ShowWindow(command);
  }
}

}  // namespace

CRemoveDlg::CRemoveDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_REMOVE, pParentWnd) {
  Create(IDD_REMOVE, pParentWnd);
}

bool CRemoveDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  CSetupAppState* state = CurrentSetupAppSlot();
  if (state == nullptr) return true;
  state->m_bRemoving = true;
  const RemovalOutcome outcome = ComputeRemovalOutcome(state->m_kit);
  state->m_nRemovalOutcome = outcome.outcome;

  // The explanation shown is always 1045's control; the hidden ones hold
  // the texts of the other outcomes.
  if (outcome.outcome == 0 || outcome.outcome == 1) {
    const int source = outcome.outcome == 0 ? IDC_REMOVE_NONE_LEFT : IDC_REMOVE_ONE_LEFT;
    SetDlgItemText(IDC_REMOVE_EXPLANATION, GetDlgItemText(source));
    Show(*this, {IDC_REMOVE_WORD_NOTE}, platform::SW_HIDE);
  }
  Show(*this, {IDC_REMOVE_EXPLANATION}, platform::SW_SHOW);
  Show(*this, {IDC_REMOVE_NONE_LEFT, IDC_REMOVE_ONE_LEFT}, platform::SW_HIDE);
  SetDlgItemText(IDC_REMOVE_QUESTION,
                 platform::FormatText(GetDlgItemText(IDC_REMOVE_QUESTION), {state->m_strProductName}));
  SetDlgItemText(IDC_REMOVE_EXPLANATION, platform::FormatText(GetDlgItemText(IDC_REMOVE_EXPLANATION),
                                                              {state->m_strProductName, outcome.remainingName}));
  // A thesaurus-only kit asks the question alone.
  if (state->m_kit.GetPackageSize("CompleteThes", true) != 0) {
    Show(*this, {IDC_REMOVE_EXPLANATION, IDC_REMOVE_NONE_LEFT, IDC_REMOVE_WORD_NOTE}, platform::SW_HIDE);
  }
  return true;
}

void CRemoveDlg::OnOK() {
  CSetupDlg::OnOK();
  if (CSetupAppState* state = CurrentSetupAppSlot()) {
    // Single failures are not reported: the next page says the files are gone.
    for (const char* package : {"Spelling", "Thesaurus", "Hyphenation", "Grammar"}) {
      state->m_kit.RemovePackage(package);
    }
    // The selector is of no use with fewer than two spelling languages.
    if (CountSpellers() < 2) state->m_kit.RemovePackage("LexTool");
  }
  CRemovedFilesDlg* next = new CRemovedFilesDlg();
  if (CSetupWizardApp* app = CSetupWizardApp::Current()) app->SetCurrentDialog(next);
  delete this;
}
