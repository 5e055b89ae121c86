// The insufficient-disk-space page (139): the destination drive with the
// space required, available and missing, in units of 1000 bytes. "Change
// Options" goes back to the choices, "Try Again" measures again.
#pragma once

#include <cstdint>
#include <string>

#include "setup/wizard/setup_dlg.h"

class CDiskSpaceDlg : public CSetupDlg {
 public:
  explicit CDiskSpaceDlg(platform::Window* pParentWnd = nullptr);

  // FillDriveList.
  void InitControls() override;
  bool OnCommand(std::uint16_t id, std::uint16_t notifyCode) override;
  // Enter: "Change Options" is the default button.
  void OnOK() override { ChangeOptions(); }

  // The row of the drive list: "  " + label and three columns, or dashes
  // when the folder cannot be measured (free space 0).
  static std::string DriveRow(const std::string& label, std::uint64_t required, std::uint64_t free);
  // The drive part of the shown folder: "C:\" or "\\server\share".
  static std::string DriveLabel(const std::string& folder);

 private:
  void FillDriveList();
  void ChangeOptions();
  void TryAgain();
};
