// The "Set Default Language" page (149): for Excel, Access, Outlook and
// PowerPoint, the installed spelling language each uses by default (the
// chooser's logic is langdefault's CLanguageChooser, shared with dictpick).
// OK writes the four settings and ends on the changed-defaults page (154),
// or on the end page (141) when no setting changed; Exit Setup asks whether
// to leave without changing the defaults.
#pragma once

#include "langdefault/language_chooser.h"
#include "setup/wizard/setup_dlg.h"

class CDefaultLanguageDlg : public CSetupDlg {
 public:
  // Shows the page in `pParentWnd` (null: the frame window); the registry
  // is read afresh.
  explicit CDefaultLanguageDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  // Writes the settings, then opens the page that ends the run; the object
  // deletes itself.
  void OnOK() override;
  // A selection in one of the four lists becomes that application's setting.
  bool OnCommand(std::uint16_t id, std::uint16_t notifyCode) override;

  const CLanguageChooser& Chooser() const { return m_chooser; }

 private:
  CLanguageChooser m_chooser;
};
