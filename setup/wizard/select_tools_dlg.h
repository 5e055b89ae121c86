// The tool selection page (135): which of the kit's four tools to install
// and, for a localized kit, which manual; the space required and available
// follow every change.
#pragma once

#include <cstdint>
#include <string>

#include "setup/wizard/setup_dlg.h"

class CSelectToolsDlg : public CSetupDlg {
 public:
  explicit CSelectToolsDlg(platform::Window* pParentWnd = nullptr);

  bool OnInitDialog() override;
  void InitControls() override {}
  void OnOK() override;
  bool OnCommand(std::uint16_t id, std::uint16_t notifyCode) override;

  // Rewrites the space lines and enables OK when a tool is selected.
  void UpdateSpace();
  // True when a selected tool already has a file at its destination.
  bool AnyToolAlreadyPresent() const;
  bool HasEnoughSpace() const;

  // The manual radio button a localized kit of this language starts with.
  static int DefaultManualButton(std::uint32_t kitLanguage);
  // The manual package a radio button stands for ("" for another id).
  static const char* ManualPackageOf(int buttonId);
  // The drive part shown in "Space available on %s": "C:\" for a drive
  // folder, "\\SERVER\SHARE\..." for a network folder.
  static std::string DriveText(const std::string& folder);
  // Text 1007 for a kit with `toolCount` tool packages, from its template
  // and the labels of check boxes 1011, 1013 and 1012.
  static std::string ToolsSentence(const std::string& templateText, int toolCount, const std::string& label1011,
                                   const std::string& label1013, const std::string& label1012);

 private:
  void InitToolBoxes();
  void InitManual();

  std::string m_szRequiredFmt;
  std::string m_szAvailableFmt;
  std::string m_szDriveFmt;
  bool m_bThesaurusIsHyphenation = false;
};
