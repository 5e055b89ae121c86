// The mode page (130): install the kit's tools, remove tools installed
// earlier, or change the Zezivi applications' default proofing language.
#pragma once

#include "setup/wizard/setup_dlg.h"

class CSetupModeDlg : public CSetupDlg {
 public:
  explicit CSetupModeDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  // "Install".
  void OnOK() override;
  bool OnCommand(std::uint16_t id, std::uint16_t notifyCode) override;

  // "Remove" is offered when a tool of the kit is registered already.
  static bool AnyToolRegistered();
  // "Change Default" is offered when one of PowerPoint, Excel, Access and
  // Outlook has a default language that can be read.
  static bool AnyAppLanguageReadable();
};
