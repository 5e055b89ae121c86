/*
 * Asks for a disk and passes the answer to the progress page that opened it. The edit box starts
 * with the source folder from the shared wizard state; OnOK writes its text back there, makes the
 * owner current again and restarts its worker, while a confirmed OnCancel abandons the owner and
 * moves to the end page. Both ways out destroy the window and delete the object, so it must be
 * created with new and not used afterwards.
 */
#include "setup/wizard/insert_disk_dlg.h"

#include "platform/ui/beep.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/progress_dlg.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

constexpr int kFolderBuffer = 1024;

void RepaintFrame() {
  CSetupWizardApp* app = CSetupWizardApp::Current();
  if (app != nullptr && app->m_pMainWnd != nullptr) app->m_pMainWnd->UpdateWindow();
}

}  // namespace

CInsertDiskDlg::CInsertDiskDlg(std::uint16_t nDisk, CProgressDlg* pOwner, platform::Window* pParentWnd)
    : CSetupDlg(IDD_INSERT_DISK, pParentWnd), m_nDisk(nDisk), m_pOwner(pOwner) {
  Create(IDD_INSERT_DISK, pParentWnd);
}

bool CInsertDiskDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  std::string format;
  GetDlgItemText(IDC_DISK_NEEDED, format, 256);
  SetDlgItemText(IDC_DISK_NEEDED, platform::FormatText(format, {static_cast<int>(m_nDisk)}));
  SetDlgItemText(IDC_FOLDER_EDIT, wizard::State().GetSourceDir());
  if (platform::Control* edit = GetDlgItem(IDC_FOLDER_EDIT)) {
    edit->SetFocus();
    // Selects the whole text, so typing replaces the proposed folder.
    edit->SetSel(0, -1);
    edit->ScrollCaret();
  }
  platform::Beep(1500, 100);
  return false;
}

void CInsertDiskDlg::OnOK() {
  std::string folder;
  GetDlgItemText(IDC_FOLDER_EDIT, folder, kFolderBuffer);
  // No check: the next copy attempt is the check.
  wizard::State().SetSourceDir(folder);
  DestroyWindow();
  RepaintFrame();
  // Copied to a local because the member is gone after delete this.
  CProgressDlg* owner = m_pOwner;
  wizard::MakeCurrent(owner);
  delete this;
  owner->StartWorker();
}

void CInsertDiskDlg::OnCancel() {
  CSetupWizardApp* app = CSetupWizardApp::Current();
  // A refused confirmation leaves the prompt open with nothing changed.
  if (GetDlgItem(platform::IDCANCEL) == nullptr || app == nullptr || !app->ConfirmExit()) return;
  // The owner's worker has ended already.
  m_pOwner->Abandon();
  DestroyWindow();
  RepaintFrame();
  wizard::MakeCurrent(new CSetupEndDlg());
  delete this;
}
