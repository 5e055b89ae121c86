// The base of every dialog of the setup wizard. A wizard page is modeless and
// lives in the frame window's client area; constructing a page shows it,
// confirming it hands over to the next page. Escape, the close box and every
// button with id 2 ask whether to leave setup and, when the user agrees, end
// in the interruption dialog.
#pragma once

#include <cstdint>
#include <optional>

#include <QBrush>
#include <QIcon>

#include "platform/ui/dialog.h"

class CSetupDlg : public platform::Dialog {
 public:
  explicit CSetupDlg(std::uint16_t nIDTemplate = 0, platform::Window* pParentWnd = nullptr);
  ~CSetupDlg() override;

  // Centres the dialog, draws its caption as active, calls InitControls and
  // drops the keystrokes typed ahead for the frame.
  bool OnInitDialog() override;
  // Ends the dialog with IDOK, destroys its window and repaints the frame at
  // once. Pages call this first, then create the next page and delete themselves.
  void OnOK() override;
  // The exit confirmation. With a control of id 2 and the user's "&Yes" the
  // page is replaced by the interruption dialog and deleted; otherwise the
  // focus returns to the control that had it.
  void OnCancel() override;
  // Creates the modeless dialog from template `nIDTemplate` (a null parent
  // means the frame window).
  virtual bool Create(std::uint16_t nIDTemplate, platform::Window* pParentWnd);
  // Sets up the page's controls; called once from OnInitDialog.
  virtual void InitControls() = 0;
  // Called from idle processing while the application's poll flag is set.
  virtual void OnIdleWork();

  // WM_PAINT: a minimised dialog shows its icon centred.
  void OnPaint(QPainter& painter, const platform::Rect& update) override;
  // WM_QUERYDRAGICON.
  QIcon OnQueryDragIcon() const { return m_hIcon; }
  // WM_CTLCOLOR: the brush controls are painted with, when one was made.
  std::optional<QBrush> OnCtlColor() const;
  // WM_SYSCOLORCHANGE: remakes the background brush in the button-face colour.
  void OnSysColorChange();

 protected:
  QIcon m_hIcon;                        // icon 128, loaded at construction
  std::optional<QBrush> m_hBkBrush;     // none until the system colours change
  int m_nLayoutY = 0;                   // running vertical position of a layout, in pixels
  int m_nHalfCaption = 0;               // half the caption height
};
