// dictpick's main window, "Lexipicker" (dialog 102): the default-language
// chooser as a modal dialog of its own. Each of Excel, Access, Outlook and
// PowerPoint has a sorted drop-down list of the installed spelling
// languages it may use (every variant for Excel and Outlook, Normal ones for
// Access and PowerPoint) showing its current default; an application that
// is not available has its row disabled. OK writes the four settings
// (Excel, PowerPoint, Access, Outlook; unavailable ones skipped), Cancel
// writes nothing. The system menu has an About entry below a separator; the
// Help button is never shown.
#pragma once

#include <cstdint>

#include <QIcon>

#include "langdefault/language_chooser.h"
#include "platform/ui/dialog.h"

// The About entry's command in the system menu.
inline constexpr std::uint32_t IDM_ABOUTBOX = 0x0010;

class CSelectorDlg : public platform::Dialog {
 public:
  explicit CSelectorDlg(platform::Window* pParent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  bool OnCommand(std::uint16_t id, std::uint16_t notifyCode) override;
  void OnSysCommand(std::uint32_t commandId) override;

  // What the rows show and OK would write (for the tests).
  const CLanguageChooser& Chooser() const { return m_chooser; }

 private:
  void AddAboutEntry();

  QIcon m_hIcon;
  CLanguageChooser m_chooser;
};
