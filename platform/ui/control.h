// A control of a dialog, addressed by its id, with the operations the
// programs send to controls (button check states, list and combo contents,
// edit selection, up-down and progress ranges). Each operation applies to the
// kinds named with it; on another kind it does nothing and returns false,
// kListError or an empty value, as a control ignores a message it does not know.
// Texts are ANSI (Windows-1252).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include "platform/res/dialog_template.h"
#include "platform/ui/core/rect.h"
#include "platform/ui/core/string_list_search.h"

class QPainter;

namespace platform {

class Dialog;

// The id a control is known by: 0xFFFF (a template's IDC_STATIC) and -1 are the same.
int NormalisedControlId(int id);

enum class ControlKind {
  PushButton,
  CheckBox,
  RadioButton,
  GroupBox,
  OwnerDrawButton,
  Static,
  IconStatic,
  Edit,
  ListBox,
  ComboBox,
  UpDown,
  Progress,
  Other,  // a class this layer does not draw (scroll bars, unknown classes): an empty area
};

class Control {
 public:
  Control(Dialog& dialog, const DialogItemTemplate& item, ControlKind kind);
  ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int GetDlgCtrlID() const { return id_; }
  ControlKind Kind() const { return kind_; }
  std::uint32_t GetStyle() const { return style_; }
  Dialog& Owner() const { return dialog_; }
  QWidget* Widget() const { return widget_; }
  bool IsLive() const { return widget_ != nullptr; }

  // Every kind. The text of a push button, check box or radio button keeps its
  // '&' mnemonic markers; GetWindowText returns the text as set.
  void SetWindowText(std::string_view ansiText);
  std::string GetWindowText() const;
  bool ShowWindow(int command);  // SW_HIDE / SW_SHOW; returns whether it was visible
  // The control's own visibility (WS_VISIBLE), whether or not its dialog is shown.
  bool IsWindowVisible() const;
  bool EnableWindow(bool enable);  // returns whether it was disabled before
  bool IsWindowEnabled() const;
  void SetFocus();
  bool HasFocus() const;
  bool MoveWindow(const Rect& rect);  // in the dialog's client coordinates
  Rect GetWindowRect() const;
  void Invalidate();
  void UpdateWindow();
  // DrawText with DT_CALCRECT | DT_WORDBREAK in the control's font: the height
  // of the text wrapped at `width` pixels.
  int MeasureTextHeight(int width) const;

  // Buttons.
  void SetCheck(int state);  // BST_*; check boxes and radio buttons
  int GetCheck() const;
  // BM_SETSTYLE between BS_PUSHBUTTON and BS_DEFPUSHBUTTON (push buttons).
  bool SetButtonStyle(std::uint32_t style);
  bool IsDefaultButton() const;
  // Owner-drawn buttons: called to paint the item rectangle (the whole control).
  void SetDrawItem(std::function<void(QPainter&, const Rect&)> draw);

  // Static icons (SS_ICON): STM_SETICON.
  bool SetIcon(const QIcon& icon);

  // Edits.
  bool SetSel(int start, int end);  // end -1: to the end of the text
  bool GetSel(int& start, int& end) const;
  bool ReplaceSel(std::string_view ansiText);
  bool ScrollCaret();
  bool SetReadOnly(bool readOnly);
  bool SetLimitText(int maxChars);

  // Combo boxes and list boxes. Sorted ones (CBS_SORT, LBS_SORT) insert in
  // their case-insensitive order. Indexes are 0-based; kListError on failure.
  int AddString(std::string_view ansiText);
  int InsertString(int index, std::string_view ansiText);  // -1: at the end
  int DeleteString(int index);                              // returns the count left
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);  // -1 clears the selection
  int SelectString(int startAfter, std::string_view prefix);
  int FindString(int startAfter, std::string_view prefix) const;
  int FindStringExact(int startAfter, std::string_view text) const;
  std::string GetItemText(int index) const;
  int GetLBText(int index, std::string& text) const;  // length, or kListError
  int SetItemData(int index, std::uintptr_t data);
  std::uintptr_t GetItemData(int index) const;  // 0 for a bad index
  // LB_SETTABSTOPS: stops in dialog units, ascending (one value: every that
  // distance; none: every 32). False unless the list box has LBS_USETABSTOPS.
  bool SetTabStops(const std::vector<int>& dialogUnits);
  // The stops in pixels now in force.
  std::vector<int> TabStopsPixels() const;

  // Up-down and progress controls.
  bool SetRange(int lower, int upper);
  bool GetRange(int& lower, int& upper) const;
  int SetPos(int position);  // returns the previous position; clamped to the range
  int GetPos() const;
  // Up-down: the buddy control whose text shows the position (UDS_SETBUDDYINT).
  bool SetBuddy(Control* buddy);
  Control* GetBuddy() const;

  // Widget-side notification entry points (used by this layer's widgets).
  void NotifyCommand(std::uint16_t notifyCode);
  void WidgetGone();

 private:
  friend class ControlFactory;
  friend class ControlWidgets;

  bool IsList() const { return kind_ == ControlKind::ComboBox || kind_ == ControlKind::ListBox; }
  bool IsSorted() const;
  void SyncListWidget();
  void SyncRangeWidget();
  void ShowDisplayText();

  Dialog& dialog_;
  int id_;
  std::uint32_t style_;
  ControlKind kind_;
  QPointer<QWidget> widget_;
  std::string text_;
  struct Item {
    std::string text;
    std::uintptr_t data = 0;
  };
  std::vector<Item> items_;
  int curSel_ = kListError;
  std::vector<int> tabStopsDlu_;
  bool tabStopsSet_ = false;
  int lower_ = 0, upper_ = 100, pos_ = 0;
  Control* buddy_ = nullptr;
  bool defaultButton_ = false;
  bool updating_ = false;  // suppresses notifications while code changes the widget
  std::function<void(QPainter&, const Rect&)> drawItem_;
  QIcon icon_;
};

}  // namespace platform
