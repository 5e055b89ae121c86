#include "setup/wizard/default_language_dlg.h"

#include "langdefault/chooser_controls.h"
#include "platform/ui/window_styles.h"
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
  for (ZeziviApp app : kChooserRowOrder) FillRow(app);
  wizard::MakeCurrent(this);
  return true;
}

void CDefaultLanguageDlg::FillRow(ZeziviApp app) {
  const ChooserControls ids = GetChooserControls(app);
  platform::Control* edit = GetDlgItem(ids.edit);
  platform::Control* combo = GetDlgItem(ids.combo);
  // The edit and up-down pair of each row is never shown and has no effect.
  if (edit != nullptr) edit->ShowWindow(platform::SW_HIDE);
  if (platform::Control* spin = GetDlgItem(ids.spin)) spin->ShowWindow(platform::SW_HIDE);
  if (combo == nullptr) return;
  for (const std::string& name : m_chooser.Choices(app)) combo->AddString(name);
  if (m_chooser.IsAvailable(app)) {
    const std::string& name = m_chooser.Current(app).name;
    if (edit != nullptr) edit->SetWindowText(name);
    combo->SelectString(-1, name);
    return;
  }
  for (int id : {ids.edit, ids.label, ids.combo}) wizard::EnableItem(*this, id, false);
}

bool CDefaultLanguageDlg::OnCommand(std::uint16_t id, std::uint16_t notifyCode) {
  if (notifyCode != platform::CBN_SELCHANGE) return false;
  for (ZeziviApp app : kChooserRowOrder) {
    if (GetChooserControls(app).combo != id) continue;
    const platform::Control* combo = GetDlgItem(id);
    if (combo != nullptr && combo->GetCurSel() >= 0) m_chooser.Choose(app, combo->GetItemText(combo->GetCurSel()));
    return true;
  }
  return false;
}

void CDefaultLanguageDlg::OnOK() {
  CSetupDlg::OnOK();
  m_chooser.Write();
  if (m_chooser.IsChanged()) {
    wizard::MakeCurrent(new CLanguageChangedDlg());
  } else {
    wizard::MakeCurrent(new CSetupEndDlg());
  }
  delete this;
}
