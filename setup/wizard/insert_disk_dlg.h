// The disk prompt (147, popup): the run needs disk n and the source folder
// does not hold it. The Drive box proposes the source folder; Continue
// takes what it says and restarts the worker at that disk, Cancel leaves
// setup after the confirmation.
#pragma once

#include <cstdint>

#include "setup/wizard/setup_dlg.h"

class CProgressDlg;

class CInsertDiskDlg : public CSetupDlg {
 public:
  CInsertDiskDlg(std::uint16_t nDisk, CProgressDlg* pOwner, platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  void OnOK() override;
  void OnCancel() override;

 private:
  std::uint16_t m_nDisk;
  CProgressDlg* m_pOwner;
};
