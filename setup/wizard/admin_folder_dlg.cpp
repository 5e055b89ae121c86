/*
 * Asks for the administrative install folder and picks the wizard's next page. OnInitDialog fills
 * the edit from the shared wizard state, and OnOK writes the edit back there, checks it, creates
 * the folder and goes on to copying or to the disk space page.
 */
#include "setup/wizard/admin_folder_dlg.h"

#include "platform/ui/beep.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/install_space.h"
#include "setup/wizard/disk_space_dlg.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/product_name.h"
#include "setup/wizard/progress_dlg.h"

namespace {

// An edit read into a 1024-byte buffer.
constexpr int kFolderBuffer = 1024;

void SelectInEdit(platform::Dialog& dialog, int start, int end) {
  platform::Control* edit = dialog.GetDlgItem(IDC_FOLDER_EDIT);
  if (edit == nullptr) return;
  edit->SetFocus();
  edit->SetSel(start, end);
  edit->ScrollCaret();
}

}  // namespace

CAdminFolderDlg::CAdminFolderDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_ADMIN_FOLDER, pParentWnd) {
  Create(IDD_ADMIN_FOLDER, pParentWnd);
}

bool CAdminFolderDlg::ValidatePath(const std::string& strPath, int& nBadIndex) {
  for (std::size_t i = 0; i < strPath.size(); ++i) {
    if (static_cast<unsigned char>(strPath[i]) >= 128) {
      nBadIndex = static_cast<int>(i);
      return false;
    }
  }
  return true;
}

bool CAdminFolderDlg::HasEnoughSpace() {
  const std::uint64_t free = GetDestFreeSpace();
  // Zero free space fails even when nothing is required.
  return free != 0 && free >= GetRequiredSpace();
}

bool CAdminFolderDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  // A copy, so the stored folder stays as it was until OnOK.
  std::string folder = wizard::State().m_strAdminDir;
  SetDlgItemText(IDC_FOLDER_EDIT, EnsureTrailingBackslash(folder));
  SelectInEdit(*this, 0, -1);
  RefreshProductName();
  wizard::FormatItem(*this, IDC_ADMIN_TEXT, {wizard::State().m_strProductName});
  return false;
}

void CAdminFolderDlg::OnOK() {
  CSetupAppState& state = wizard::State();
  GetDlgItemText(IDC_FOLDER_EDIT, state.m_strAdminDir, kFolderBuffer);
  int bad = 0;
  if (!ValidatePath(state.m_strAdminDir, bad)) {
    platform::Beep(1500, 100);
    SelectInEdit(*this, bad, bad + 1);
    return;
  }
  CSetupDlg::OnOK();
  // A folder that cannot be made shows up in the space check or the copy.
  CreateDirectories(state.m_strAdminDir);
  CSetupDlg* next = nullptr;
  if (HasEnoughSpace()) {
    next = new CProgressDlg();
  } else {
    next = new CDiskSpaceDlg();
  }
  wizard::MakeCurrent(next);
  // The dialog must come from new, and nothing may touch it afterwards. A rejected path returns
  // earlier and leaves it alive.
  delete this;
}
