#include "picker/selector/selector_dlg.h"

#include <string>

#include "langdefault/chooser_controls.h"
#include "picker/selector/about_dlg.h"
#include "platform/res/module.h"
#include "platform/ui/application.h"
#include "platform/ui/icons.h"
#include "platform/ui/window_styles.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"

CSelectorDlg::CSelectorDlg(platform::Window* pParent)
    : platform::Dialog(IDD_SELECTOR, pParent), m_hIcon(platform::LoadIconResource(IDR_MAINFRAME)) {}

bool CSelectorDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  // The application's main window from now on; set here rather than before
  // DoModal, where a dialog without a parent would take itself as its owner.
  if (platform::Application* app = platform::Application::Current(); app && !app->m_pMainWnd) app->m_pMainWnd = this;
  AddAboutEntry();
  SetIcon(m_hIcon);
  if (platform::Control* help = GetDlgItem(ID_HELP)) help->ShowWindow(platform::SW_HIDE);
  FillRows();
  CenterWindow();
  return true;
}

void CSelectorDlg::AddAboutEntry() {
  std::string about;
  platform::LoadResourceString(platform::ResourceSource(), IDS_ABOUTBOX, about);
  if (about.empty()) return;
  AppendSystemMenuSeparator();
  AppendSystemMenuItem(IDM_ABOUTBOX, about);
}

void CSelectorDlg::FillRows() {
  m_chooser.Load();
  for (ZeziviApp app : kChooserRowOrder) {
    const ChooserControls ids = GetChooserControls(app);
    platform::Control* combo = GetDlgItem(ids.combo);
    platform::Control* edit = GetDlgItem(ids.edit);
    platform::Control* label = GetDlgItem(ids.label);
    if (combo == nullptr) continue;
    // Both lists are already in the combo's order; the sorted combo keeps it.
    for (const std::string& name : m_chooser.Choices(app)) combo->AddString(name);
    if (edit) edit->ShowWindow(platform::SW_HIDE);
    if (platform::Control* spin = GetDlgItem(ids.spin)) spin->ShowWindow(platform::SW_HIDE);
    if (m_chooser.IsAvailable(app)) {
      const std::string& name = m_chooser.Current(app).name;
      if (edit) edit->SetWindowText(name);
      combo->SelectString(-1, name);
    } else {
      if (edit) edit->EnableWindow(false);
      if (label) label->EnableWindow(false);
      combo->EnableWindow(false);
    }
  }
}

bool CSelectorDlg::OnCommand(std::uint16_t id, std::uint16_t notifyCode) {
  if (notifyCode != platform::CBN_SELCHANGE) return platform::Dialog::OnCommand(id, notifyCode);
  for (ZeziviApp app : kChooserRowOrder) {
    if (GetChooserControls(app).combo != id) continue;
    platform::Control* combo = GetDlgItem(id);
    const int selected = combo ? combo->GetCurSel() : platform::kListError;
    // A name no installed tool carries any more leaves the setting as it was.
    if (selected != platform::kListError) m_chooser.Choose(app, combo->GetItemText(selected));
    return true;
  }
  return platform::Dialog::OnCommand(id, notifyCode);
}

void CSelectorDlg::OnSysCommand(std::uint32_t commandId) {
  if ((commandId & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg about(this);
    about.DoModal();
    return;
  }
  platform::Dialog::OnSysCommand(commandId);
}

void CSelectorDlg::OnOK() {
  m_chooser.Write();
  platform::Dialog::OnOK();
}

void CSelectorDlg::OnCancel() { platform::Dialog::OnCancel(); }
