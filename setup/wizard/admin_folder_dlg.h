// The administrative folder prompt (144, popup): the shared folder that
// receives the setup files of an administrative installation. A folder
// with a character outside 7-bit ASCII is refused with that character
// selected.
#pragma once

#include <string>

#include "setup/wizard/setup_dlg.h"

class CAdminFolderDlg : public CSetupDlg {
 public:
  explicit CAdminFolderDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  // "Continue".
  void OnOK() override;

  // False, with `nBadIndex` at the first character of 128 or more, when
  // the path holds one.
  static bool ValidatePath(const std::string& strPath, int& nBadIndex);
  // The administrative folder's drive has room (and can be measured at all).
  static bool HasEnoughSpace();
};
