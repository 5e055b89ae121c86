// The page (154) that follows a change of default languages: the success
// text in the setup program's own language, then the manual offer of the
// last page. OK, and "Yes" or "No" to the manual question, end the program.
#pragma once

#include <cstdint>
#include <string>

#include "setup/wizard/manual_offer_dlg.h"

// The success text for the language of the setup program's texts (1046,
// 2070, 1040; English for any other), as ANSI text.
std::string LanguageChangedText(std::uint32_t resourceLanguage);

class CLanguageChangedDlg : public CManualOfferDlg {
 public:
  // Shows the page in `pParentWnd` (null: the frame window).
  explicit CLanguageChangedDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
};
