/*
 * Measures the destination drive and shows the result as one row, built by DriveLabel and
 * DriveRow. Change Options returns to the folder or tool choices, and Try Again measures anew,
 * then either refreshes the row or starts the progress page. Leaving by either button deletes the
 * page.
 */
#include "setup/wizard/disk_space_dlg.h"

#include <vector>

#include "platform/ui/core/text_format.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/engine/install_space.h"
#include "setup/wizard/admin_folder_dlg.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/progress_dlg.h"
#include "setup/wizard/select_tools_dlg.h"
#include "setup/wizard/setup_wizard_app.h"

CDiskSpaceDlg::CDiskSpaceDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_DISK_SPACE, pParentWnd) {
  Create(IDD_DISK_SPACE, pParentWnd);
}

std::string CDiskSpaceDlg::DriveLabel(const std::string& folder) {
  // A local folder such as "C:\Tools" gives its first three characters, "C:\".
  if (folder.find("\\\\") == std::string::npos) return folder.substr(0, 3);
  // "\\server\share" needs a backslash after the server and one after the share.
  const std::size_t server = folder.find('\\', 2);
  // "\\server\share" has no backslash after the share and is returned whole; "\\server\share\dir"
  // goes on to UncShareName.
  if (server == std::string::npos || folder.find('\\', server + 1) == std::string::npos) return folder;
  return UncShareName(folder);
}

std::string CDiskSpaceDlg::DriveRow(const std::string& label, std::uint64_t required, std::uint64_t free) {
  if (free == 0) return "  " + label + "\t------\t------\t------";
  // The missing space is shown as the difference of the two shown figures,
  // never below zero: a drive measured again may have gained room.
  const std::uint64_t missing = required > free ? required - free : 0;
  return platform::FormatText("  %s\t%d K\t%d K\t%d K",
                              {label, DisplayKilobytes(required), DisplayKilobytes(free), DisplayKilobytes(missing)});
}

void CDiskSpaceDlg::InitControls() { FillDriveList(); }

void CDiskSpaceDlg::FillDriveList() {
  platform::Control* list = GetDlgItem(IDC_DRIVE_LIST);
  if (list == nullptr) return;
  list->ResetContent();
  const std::uint64_t free = GetFreeSpace();
  const std::string label = DriveLabel(GetSpaceFolder());
  if (free != 0) {
    list->SetTabStops({70, 160, 230});
  } else {
    // The row of dashes gets its own column positions, and the page's caption and text change to
    // say that installing is not possible.
    list->SetTabStops({85, 175, 250});
    if (CSetupWizardApp* app = CSetupWizardApp::Current()) {
      SetWindowText(app->LoadResString(IDS_CANNOT_INSTALL_CAPTION));
      SetDlgItemText(IDC_DISK_SPACE_TEXT, app->LoadResString(IDS_CANNOT_INSTALL_TEXT));
    }
  }
  list->InsertString(0, DriveRow(label, GetRequiredSpace(), free));
}

bool CDiskSpaceDlg::OnCommand(std::uint16_t id, std::uint16_t notifyCode) {
  // Code 0 is a button click; other notifications go to the base class.
  if (notifyCode != 0) return CSetupDlg::OnCommand(id, notifyCode);
  if (id == IDC_CHANGE_OPTIONS) {
    ChangeOptions();
    return true;
  }
  if (id == IDC_TRY_AGAIN) {
    TryAgain();
    return true;
  }
  return CSetupDlg::OnCommand(id, notifyCode);
}

void CDiskSpaceDlg::ChangeOptions() {
  // Names the base class because this class's own OnOK calls ChangeOptions, and an unqualified
  // call would recurse without end.
  CSetupDlg::OnOK();
  CSetupDlg* next = nullptr;
  if (wizard::State().m_bAdminMode) {
    next = new CAdminFolderDlg();
  } else {
    next = new CSelectToolsDlg();
  }
  wizard::MakeCurrent(next);
  delete this;
}

void CDiskSpaceDlg::TryAgain() {
  // Equal figures are enough to go on. A drive that cannot be measured counts as 0 free, so any
  // requirement above 0 keeps the page open.
  if (GetFreeSpace() < GetRequiredSpace()) {
    FillDriveList();
    return;
  }
  CSetupDlg::OnOK();
  wizard::MakeCurrent(new CProgressDlg());
  delete this;
}
