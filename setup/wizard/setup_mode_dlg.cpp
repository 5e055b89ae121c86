/*
 * Lets the user choose between installing, removing and changing the default language, and opens
 * the page for that choice. While the page is set up, the two static checks decide whether Remove
 * and Change Default are enabled. Each choice then runs the base class's OnOK, makes the next page
 * current and deletes this one, so a page must be created with new and not be used after a choice.
 */
#include "setup/wizard/setup_mode_dlg.h"

#include <string>

#include "langdefault/app_language.h"
#include "platform/ui/window_styles.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/product_name.h"
#include "setup/wizard/default_language_dlg.h"
#include "setup/wizard/remove_dlg.h"
#include "setup/wizard/select_tools_dlg.h"

CSetupModeDlg::CSetupModeDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_SETUP_MODE, pParentWnd) {
  // Created here and not in the base constructor: while that one runs, virtual calls do not yet
  // reach this class's overrides, such as OnInitDialog.
  Create(IDD_SETUP_MODE, pParentWnd);
}

bool CSetupModeDlg::AnyToolRegistered() {
  const CSetupAppState& state = wizard::State();
  // The list holds pointers so that the four names are not copied.
  for (const std::string* name : {&state.m_strSpelling, &state.m_strThesaurus, &state.m_strHyphenation,
                                  &state.m_strGrammar}) {
    if (state.m_kit.IsPackageInstalled(*name)) return true;
  }
  return false;
}

bool CSetupModeDlg::AnyAppLanguageReadable() {
  for (ZeziviApp app : {ZeziviApp::PowerPoint, ZeziviApp::Excel, ZeziviApp::Access, ZeziviApp::Outlook}) {
    std::string name;
    int lcid = 0, variant = -1;
    // The values read are dropped; it only matters that one application's language can be read.
    if (ReadAppLanguage(app, name, lcid, variant)) return true;
  }
  return false;
}

bool CSetupModeDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  wizard::EnableItem(*this, IDC_REMOVE, AnyToolRegistered());
  wizard::EnableItem(*this, IDC_CHANGE_DEFAULT, AnyAppLanguageReadable());
  // Runs before m_strProductName is read, so a change it makes to the name shows in both texts
  // below.
  SetDlgItemText(IDC_NOTICE, RefreshProductName());
  const std::string& product = wizard::State().m_strProductName;
  wizard::FormatItem(*this, IDC_PRODUCT_TEXT, {product});
  wizard::FormatItem(*this, IDC_INSTALL_LABEL, {product});
  // With this kit the success page ends the run as well (CSetupSuccessDlg::EndsHere), so neither
  // way leads to the default-language step.
  if (wizard::KitHas("CompleteThes")) {
    wizard::HideItems(*this, {IDC_CHANGE_DEFAULT, IDC_CHANGE_DEFAULT_LABEL, IDC_CHANGES_TEXT});
  }
  wizard::HideItems(*this, {IDC_NOTICE});
  return true;
}

void CSetupModeDlg::OnOK() {
  CSetupDlg::OnOK();
  wizard::MakeCurrent(new CSelectToolsDlg());
  delete this;
}

bool CSetupModeDlg::OnCommand(std::uint16_t id, std::uint16_t notifyCode) {
  // Everything else, the Install button included, takes the base class's route.
  if (notifyCode != platform::BN_CLICKED || (id != IDC_REMOVE && id != IDC_CHANGE_DEFAULT)) {
    return CSetupDlg::OnCommand(id, notifyCode);
  }
  // The base version is named explicitly: a plain OnOK() would run this class's own, which opens
  // the tool selection and deletes the page.
  CSetupDlg::OnOK();
  if (id == IDC_REMOVE) {
    wizard::MakeCurrent(new CRemoveDlg());
  } else {
    // Set before the page opens; from here on ConfirmExitTextId picks the exit question for the
    // default-language step.
    wizard::State().m_bDefaultLanguageStep = true;
    wizard::MakeCurrent(new CDefaultLanguageDlg());
  }
  // No member may be touched after this, and the caller must not use the page again either.
  delete this;
  return true;
}
