// Dialogs made from dialog templates, modeless (Create: a child of a parent
// window's client area with WS_CHILD, else a popup) or modal (DoModal, with
// its own message loop, returning the id that ended it).
//
// The dialog manager's rules: Enter sends the command of the focused push
// button, else of the default push button, else IDOK; Escape and the close
// box send IDCANCEL; a command whose control exists but is disabled only
// beeps. Command IDOK calls OnOK, IDCANCEL calls OnCancel, every other
// control notification calls OnCommand. Auto check boxes and auto radio
// buttons (grouped by WS_GROUP) change state before their command is sent.
//
// A handler may delete its dialog object (the wizard's pages hand over to the
// next page that way): nothing here touches the object after a handler
// returns, and the widget goes only once control is back in the event loop.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/res/dialog_template.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"

class QPainter;

namespace platform {

// The dialog base units of a font: average width of "A".."Z" "a".."z"
// rounded ((extent / 26 + 1) / 2) and the font's height.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};

class Dialog : public Window {
 public:
  // templateId names the dialog resource DoModal() loads when no template was given.
  explicit Dialog(std::uint16_t templateId = 0, Window* parent = nullptr);
  ~Dialog() override;

  // Modeless, from dialog resource `templateId` of the current resource source.
  bool Create(std::uint16_t templateId, Window* parent);
  bool CreateIndirect(const DialogTemplate& dialogTemplate, Window* parent);

  // Modal: makes the dialog a top-level window over `parent`, calls
  // OnInitDialog, runs until EndDialog and returns its result; -1 when the
  // template cannot be found or the window cannot be made.
  int DoModal();
  int DoModalIndirect(const DialogTemplate& dialogTemplate, Window* parent);
  // Ends a modal dialog's loop with `result`; a modeless dialog is hidden and
  // keeps the result. The window stays until the loop returns or DestroyWindow.
  void EndDialog(int result);
  bool IsModal() const { return modal_; }
  // The result EndDialog was given, -1 before.
  int Result() const { return result_; }

  bool DestroyWindow() override;

  // Controls by id; null when there is none (or the window is gone).
  Control* GetDlgItem(int id) const;
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  bool SetDlgItemText(int id, std::string_view ansiText);
  std::string GetDlgItemText(int id) const;
  // As GetDlgItemTextA with a buffer of maxCount: at most maxCount - 1 characters.
  int GetDlgItemText(int id, std::string& text, int maxCount) const;
  bool CheckDlgButton(int id, int state);
  int IsDlgButtonChecked(int id) const;
  // Checks `checkId` and clears the other radio buttons from firstId to lastId.
  bool CheckRadioButton(int firstId, int lastId, int checkId);
  // The id of the control with the keyboard focus, 0 when none has it.
  int GetFocusId() const;
  bool GotoDlgCtrl(int id);
  // DM_GETDEFID / DM_SETDEFID: the default push button's id (0 when none).
  int GetDefID() const;
  bool SetDefID(int id);

  DialogBaseUnits BaseUnits() const { return baseUnits_; }
  // MapDialogRect: dialog units to pixels.
  Rect MapDialogRect(const Rect& dialogUnits) const;
  const DialogTemplate& Template() const { return template_; }

  // Hooks. OnInitDialog runs once the controls exist, before the dialog is
  // shown; returning true gives the focus to the first tab stop (false: the
  // handler has set it).
  virtual bool OnInitDialog();
  virtual void OnOK();      // EndDialog(IDOK)
  virtual void OnCancel();  // EndDialog(IDCANCEL)
  // A control notification other than a click of IDOK or IDCANCEL. Returns
  // whether it was handled.
  virtual bool OnCommand(std::uint16_t id, std::uint16_t notifyCode);
  // Paints owner-drawn button `id`; controls with their own SetDrawItem
  // callback are painted by it instead.
  virtual void OnDrawItem(int id, QPainter& painter, const Rect& item);

  // Routes a command as the dialog manager does (the keyboard interface and the
  // test driver call it): IDOK to OnOK, IDCANCEL to OnCancel, else OnCommand.
  void DispatchCommand(std::uint16_t id, std::uint16_t notifyCode);
  // The keyboard interface's Enter and Escape, and the close box.
  void PressEnter();
  void PressEscape();
  void OnClose() override;

  // Live dialogs, most recently shown last (the test driver's view).
  static std::vector<Dialog*> LiveDialogs();

 private:
  bool Build(const DialogTemplate& dialogTemplate, Window* parent, bool modal);
  // A control's widget reported a notification.
  void ControlNotified(Control& control, std::uint16_t notifyCode);
  void Initialise();
  void ApplyAutoCheck(Control& control);

  std::uint16_t templateId_;
  Window* intendedParent_;
  DialogTemplate template_;
  DialogBaseUnits baseUnits_;
  std::vector<std::unique_ptr<Control>> controls_;
  bool modal_ = false;
  bool building_ = false;  // controls made from the template send no notifications
  int result_ = -1;
  std::uint64_t shownOrder_ = 0;

  friend class Control;
};

}  // namespace platform
