/*
 * Joins the chooser, which holds the settings, to the rows of a modal dialog. Opening the dialog
 * loads the chooser and fills the rows from it, and a selection in a row goes back into the
 * chooser. Its settings are written when OK is pressed, before the dialog closes.
 */
#include "picker/selector/selector_dlg.h"

#include <string>

#include "langdefault/dialog/chooser_rows.h"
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
  // The rows are filled from the chooser, so it has to be loaded first.
  m_chooser.Load();
  FillChooserRows(*this, m_chooser);
  CenterWindow();
  return true;
}

void CSelectorDlg::AddAboutEntry() {
  std::string about;
  platform::LoadResourceString(platform::ResourceSource(), IDS_ABOUTBOX, about);
  // Without a text the menu gets neither the entry nor a separator with nothing below it.
  if (about.empty()) return;
  AppendSystemMenuSeparator();
  AppendSystemMenuItem(IDM_ABOUTBOX, about);
}

bool CSelectorDlg::OnCommand(std::uint16_t id, std::uint16_t notifyCode) {
  if (FollowChooserSelection(*this, m_chooser, id, notifyCode)) return true;
  return platform::Dialog::OnCommand(id, notifyCode);
}

void CSelectorDlg::OnSysCommand(std::uint32_t commandId) {
  // Windows reserves the low four bits of a system command, so they are masked off: 0x0010 and
  // 0x0013 both open the box.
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
