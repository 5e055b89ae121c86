/*
 * Loads the language chooser, shows it in the page's rows and feeds selections back to it, until
 * OK writes the settings and moves on.
 */
#include "setup/wizard/default_language_dlg.h"

#include "langdefault/dialog/chooser_rows.h"
#include "resources/resource_ids.h"
#include "setup/wizard/language_changed_dlg.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/setup_end_dlg.h"

CDefaultLanguageDlg::CDefaultLanguageDlg(platform::Window* pParentWnd)
    : CSetupDlg(IDD_DEFAULT_LANGUAGE, pParentWnd) {
  Create(IDD_DEFAULT_LANGUAGE, pParentWnd);
}

bool CDefaultLanguageDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  m_chooser.Load();
  FillChooserRows(*this, m_chooser);
  wizard::MakeCurrent(this);
  return true;
}

bool CDefaultLanguageDlg::OnCommand(std::uint16_t id, std::uint16_t notifyCode) {
  return FollowChooserSelection(*this, m_chooser, id, notifyCode);
}

void CDefaultLanguageDlg::OnOK() {
  CSetupDlg::OnOK();
  m_chooser.Write();
  // Write has run either way by now; IsChanged decides only which closing page follows.
  if (m_chooser.IsChanged()) {
    wizard::MakeCurrent(new CLanguageChangedDlg());
  } else {
    wizard::MakeCurrent(new CSetupEndDlg());
  }
  delete this;
}
