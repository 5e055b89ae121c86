#include "setup/wizard/remove_dlg.h"

#include "proofreg/proof_tool_inventory.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/engine/run_leftovers.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/removal_outcome.h"
#include "setup/wizard/removed_files_dlg.h"
#include "setup/wizard/run_refusal.h"
#include "setup/wizard/setup_end_dlg.h"

CRemoveDlg::CRemoveDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_REMOVE, pParentWnd) {
  Create(IDD_REMOVE, pParentWnd);
}

bool CRemoveDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  CSetupAppState& state = wizard::State();
  state.m_bRemoving = true;
  const RemovalOutcome outcome = ComputeRemovalOutcome(state.m_kit);
  state.m_nRemovalOutcome = outcome.outcome;

  // The explanation shown is always 1045's control; the hidden ones hold
  // the texts of the other outcomes.
  if (outcome.outcome == 0 || outcome.outcome == 1) {
    const int source = outcome.outcome == 0 ? IDC_REMOVE_NONE_LEFT : IDC_REMOVE_ONE_LEFT;
    SetDlgItemText(IDC_REMOVE_EXPLANATION, GetDlgItemText(source));
    wizard::HideItems(*this, {IDC_REMOVE_WORD_NOTE});
  }
  wizard::ShowItems(*this, {IDC_REMOVE_EXPLANATION});
  wizard::HideItems(*this, {IDC_REMOVE_NONE_LEFT, IDC_REMOVE_ONE_LEFT});
  wizard::FormatItem(*this, IDC_REMOVE_QUESTION, {state.m_strProductName});
  wizard::FormatItem(*this, IDC_REMOVE_EXPLANATION, {state.m_strProductName, outcome.remainingName});
  // A thesaurus-only kit asks the question alone.
  if (wizard::KitHas("CompleteThes")) {
    wizard::HideItems(*this, {IDC_REMOVE_EXPLANATION, IDC_REMOVE_NONE_LEFT, IDC_REMOVE_WORD_NOTE});
  }
  return true;
}

void CRemoveDlg::OnOK() {
  CSetupDlg::OnOK();
  // A kit entry the removal may not touch, or a registry that cannot be
  // written, stops it before anything is deleted; the end page then says
  // the removal did not complete.
  if (wizard::RefuseWizardRun(false)) {
    wizard::MakeCurrent(new CSetupEndDlg());
    delete this;
    return;
  }
  RemoveRunLeftovers(wizard::State().m_run, wizard::State().m_kit);
  const CSetupKit& kit = wizard::State().m_kit;
  // Single failures are not reported: the next page says the files are gone.
  for (const char* package : {"Spelling", "Thesaurus", "Hyphenation", "Grammar"}) kit.RemovePackage(package);
  // The selector is of no use with fewer than two spelling languages.
  if (CountSpellers() < 2) kit.RemovePackage("LexTool");
  wizard::MakeCurrent(new CRemovedFilesDlg());
  delete this;
}
