// The instructions-language page (129) of the Italian and Portuguese
// localized kits: the user picks the language the setup program talks in
// (a resource-language module), which also preselects the manual; the page
// shows itself again in the chosen language.
#pragma once

#include <cstdint>

#include "platform/ui/core/rect.h"
#include "setup/wizard/setup_dlg.h"

class CInstructionsDlg : public CSetupDlg {
 public:
  explicit CInstructionsDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  // The buttons' and the caption's texts in the language loaded now.
  void InitControls() override;
  void OnOK() override;
  bool OnCommand(std::uint16_t id, std::uint16_t notifyCode) override;

  void UncheckAll();
  // Gives button 2 its first width, or that width + 12 pixels, about its centre.
  void FitCancel(bool bWide);

 private:
  // The radio command of row `id`: that language's module and manual.
  void ChooseRow(int id);
  void MoveRow(int id, const platform::Rect& rect);

  int m_nCancelWidth = 0;
  platform::Rect m_rcRow28;
  platform::Rect m_rcRow43;
};
