#include "setup/wizard/setup_mode_dlg.h"

#include <string>

#include "langdefault/app_language.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/product_name.h"
#include "setup/wizard/select_tools_dlg.h"

namespace {

// The removal and default-language pages come with the removal dialogs and
// the default-language chooser; until they exist, "Remove" and "Change
// Default" stay disabled whatever the machine holds.
constexpr bool kRemovePageBuilt = false;
constexpr bool kDefaultLanguagePageBuilt = false;

}  // namespace

CSetupModeDlg::CSetupModeDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_SETUP_MODE, pParentWnd) {
  Create(IDD_SETUP_MODE, pParentWnd);
}

bool CSetupModeDlg::AnyToolRegistered() {
  const CSetupAppState& state = wizard::State();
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
    if (ReadAppLanguage(app, name, lcid, variant)) return true;
  }
  return false;
}

bool CSetupModeDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  wizard::EnableItem(*this, IDC_REMOVE, kRemovePageBuilt && AnyToolRegistered());
  wizard::EnableItem(*this, IDC_CHANGE_DEFAULT, kDefaultLanguagePageBuilt && AnyAppLanguageReadable());
  SetDlgItemText(IDC_NOTICE, RefreshProductName());
  const std::string& product = wizard::State().m_strProductName;
  wizard::FormatItem(*this, IDC_PRODUCT_TEXT, {product});
  wizard::FormatItem(*this, IDC_INSTALL_LABEL, {product});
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
  // "Remove" (1040) and "Change Default" (1041) are disabled until their
  // pages exist (see kRemovePageBuilt); the dialog manager never sends them.
  return CSetupDlg::OnCommand(id, notifyCode);
}
