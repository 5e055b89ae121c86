// The success page (140): the installation is done. For a normal install
// "Continue" goes on to the default-language step; an administrative copy
// and the thesaurus-only kit end there ("OK").
#pragma once

#include <cstdint>
#include <string>

#include "setup/wizard/setup_dlg.h"

class CSetupSuccessDlg : public CSetupDlg {
 public:
  explicit CSetupSuccessDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  void OnOK() override;

  // True when the run ends on this page: an administrative copy, or a kit
  // with a package "CompleteThes".
  static bool EndsHere();
  // The warning 1038 for a run that found Zezivi's proofing files missing,
  // in the program's language; empty `templateText` is kept for others.
  static std::string FilesMissingText(std::uint32_t resourceLanguage, const std::string& templateText);
};

// The page that follows success in a normal install: the default-language
// page (null would end the run).
CSetupDlg* CreateDefaultLanguagePage();
