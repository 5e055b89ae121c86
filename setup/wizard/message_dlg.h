// The program's own message box (dialog 133): a text and a caption from the
// string resources and the Windows message-box style bits choosing the icon
// (MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK), the
// buttons (OK; MB_OKCANCEL; MB_YESNO) and the default one (MB_DEFBUTTON2).
// The box sizes itself to the text. DoModal returns IDOK (OK, "&Yes") or
// IDCANCEL (Cancel, "&No", Escape).
#pragma once

#include <cstdint>
#include <string>

#include "setup/wizard/setup_dlg.h"

class CMessageDlg : public CSetupDlg {
 public:
  CMessageDlg(std::uint32_t nTextId, std::uint32_t nCaptionId, std::uint32_t nStyle,
              platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override;
  void OnOK() override;
  void OnCancel() override;

  const std::string& Caption() const { return m_strCaption; }
  const std::string& Text() const { return m_strText; }
  std::uint32_t Style() const { return m_nStyle; }

 private:
  void PlaceIcon(const platform::Rect& text);
  void PlaceButtons();

  std::string m_strCaption;
  std::string m_strText;
  std::uint32_t m_nStyle;
};

// The standard icon (IDI_*) a message-box style shows, 0 for none.
std::uint16_t MessageIconId(std::uint32_t nStyle);
