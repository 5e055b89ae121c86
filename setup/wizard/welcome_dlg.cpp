/*
 * Greets the user with the product name and moves on to the mode page. Continue makes the new page
 * current before this one deletes itself, so the object must come from new.
 */
#include "setup/wizard/welcome_dlg.h"

#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/product_name.h"
#include "setup/wizard/setup_mode_dlg.h"

CWelcomeDlg::CWelcomeDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_WELCOME, pParentWnd) {
  Create(IDD_WELCOME, pParentWnd);
}

bool CWelcomeDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  // Comes before the product name is formatted below, so that a name changed by this call is the
  // one shown.
  SetDlgItemText(IDC_NOTICE, RefreshProductName());
  wizard::FormatItem(*this, IDC_PRODUCT_TEXT, {wizard::State().m_strProductName});
  wizard::HideItems(*this, {IDC_CHANGES_TEXT});
  return true;
}

void CWelcomeDlg::OnOK() {
  CSetupDlg::OnOK();
  wizard::MakeCurrent(new CSetupModeDlg());
  delete this;
}
