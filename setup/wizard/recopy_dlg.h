// The recopy prompt (145, popup): a selected tool is already at its
// destination; "Yes" copies its files again, "No" (also Enter) keeps them.
#pragma once

#include "setup/wizard/setup_dlg.h"

class CRecopyDlg : public CSetupDlg {
 public:
  explicit CRecopyDlg(platform::Window* pParentWnd = nullptr);

  void InitControls() override {}
  // Enter answers "No".
  void OnOK() override;
  bool OnCommand(std::uint16_t id, std::uint16_t notifyCode) override;

 private:
  void StartCopying(bool overwrite);
};
