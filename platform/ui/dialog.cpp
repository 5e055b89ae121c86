/*
 * Builds dialogs from templates on a Qt host window and gives them the behaviour of Windows
 * dialogs. Create and DoModal load a template by id and pass it to their Indirect forms, where
 * Build makes the hidden host and its controls and Initialise runs OnInitDialog, shows the dialog
 * and sets the focus. A modal dialog then runs the host's event loop until EndDialog, while a
 * modeless one returns to its caller. Notifications from controls, Enter, Escape and closing the
 * window end up in DispatchCommand, which calls OnOK, OnCancel or OnCommand.
 */
#include "platform/ui/dialog.h"

#include <algorithm>

#include <QFontMetrics>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/beep.h"
#include "platform/ui/control_factory.h"
#include "platform/ui/fonts.h"
#include "platform/ui/window_host.h"
#include "platform/ui/window_styles.h"
#include "platform/win_types.h"

#ifdef LEX_UI_HAVE_RESOURCES
#include "platform/res/module.h"
#endif

namespace platform {
namespace {

constexpr std::uint32_t kDsSetFont = 0x40;
constexpr const char* kBaseUnitLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The pointers are not owned: the constructor adds a dialog and the destructor removes it, whether
// or not it ever had a window.
std::vector<Dialog*>& Registry() {
  static std::vector<Dialog*> dialogs;
  return dialogs;
}

// The first number is 1, which leaves 0 to mean a dialog that has not been initialised, as
// LiveDialogs reads it.
std::uint64_t NextShownOrder() {
  static std::uint64_t order = 0;
  return ++order;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  // There are 52 letters, so extent / 26 is twice their average width, and adding 1 before halving
  // rounds to the nearest pixel. An extent of 338 gives 13, then 14 / 2 = 7.
  int extent = metrics.horizontalAdvance(QString::fromLatin1(kBaseUnitLetters));
  return DialogBaseUnits{(extent / 26 + 1) / 2, WindowsFontHeight(font)};
}

std::optional<DialogTemplate> LoadTemplate(std::uint16_t id) {
#ifdef LEX_UI_HAVE_RESOURCES
  return FindDialogTemplate(ResourceSource(), id);
#else
  (void)id;
  // Without resources no id has a template, so Create returns false and DoModal returns -1. The
  // Indirect forms still work.
  return std::nullopt;
#endif
}

}  // namespace

Dialog::Dialog(std::uint16_t templateId, Window* parent) : templateId_(templateId), intendedParent_(parent) {
  Registry().push_back(this);
}

Dialog::~Dialog() {
  auto& dialogs = Registry();
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
  // Releases the controls while the rest of the dialog and its Window base still exist.
  controls_.clear();
}

std::vector<Dialog*> Dialog::LiveDialogs() {
  std::vector<Dialog*> live;
  for (Dialog* dialog : Registry()) {
    if (dialog->IsWindow() && dialog->shownOrder_ != 0) live.push_back(dialog);
  }
  std::sort(live.begin(), live.end(), [](Dialog* a, Dialog* b) { return a->shownOrder_ < b->shownOrder_; });
  return live;
}

bool Dialog::Create(std::uint16_t templateId, Window* parent) {
  auto found = LoadTemplate(templateId);
  if (!found) return false;
  return CreateIndirect(*found, parent);
}

bool Dialog::CreateIndirect(const DialogTemplate& dialogTemplate, Window* parent) {
  // Once the dialog is built the result is true, even if OnInitDialog ended or destroyed it.
  if (IsWindow() || !Build(dialogTemplate, parent, false)) return false;
  Initialise();
  return true;
}

int Dialog::DoModal() {
  std::optional<DialogTemplate> found = LoadTemplate(templateId_);
  if (!found) return -1;
  return DoModalIndirect(*found, intendedParent_);
}

int Dialog::DoModalIndirect(const DialogTemplate& dialogTemplate, Window* parent) {
  if (IsWindow() || !Build(dialogTemplate, parent, true)) return -1;
  Initialise();
  // Fetched only after Initialise, because OnInitDialog may have destroyed the window. In result_,
  // -1 means not ended yet; returned from here it also means that the dialog could not be made.
  WindowHost* host = Host();
  // OnInitDialog may already have ended the dialog.
  if (host != nullptr && result_ == -1) host->exec();
  int result = result_;
  DestroyWindow();
  return result;
}

bool Dialog::Build(const DialogTemplate& dialogTemplate, Window* parent, bool modal) {
  // As the framework does: a dialog given no parent belongs to the main window.
  if (parent == nullptr && Application::Current() != nullptr) parent = Application::Current()->m_pMainWnd;
  template_ = dialogTemplate;
  modal_ = modal;
  result_ = -1;
  QFont font = (template_.style & kDsSetFont) ? DialogFont(template_.faceName, template_.pointSize) : DialogFont("", 8);
  // Must come before MapDialogRect, which converts with these units, both for the dialog and for
  // its items.
  baseUnits_ = BaseUnitsOf(font);
  Rect client = MapDialogRect(Rect{template_.x, template_.y, template_.x + template_.cx, template_.y + template_.cy});
  // The bit is cleared only in this copy. Initialise still finds it in template_ and uses it to
  // decide whether a modeless dialog is shown.
  std::uint32_t style = template_.style & ~WS_VISIBLE;  // shown once initialised
  bool topLevel = modal || !(template_.style & WS_CHILD);
  // A child dialog is not moved: its position already counts from its parent.
  if (topLevel && parent != nullptr && parent->ClientWidget() != nullptr && !(template_.style & DS_ABSALIGN)) {
    // A popup's position counts from its owner's client area, unless DS_ABSALIGN makes it the screen's.
    QPoint origin = parent->ClientWidget()->mapToGlobal(QPoint(0, 0));
    client = Rect{client.left + origin.x(), client.top + origin.y(), client.right + origin.x(), client.bottom + origin.y()};
  }
  if (!CreateHost(parent, style, template_.caption, client, modal)) return false;
  WindowHost* host = Host();
  // The dialog class erases its background in the dialog colour; a child
  // dialog left transparent would show its parent's painting through it.
  host->setAutoFillBackground(true);
  if (template_.style & DS_CENTER) CenterWindow();
  host->setFont(font);
  host->Client()->setFont(font);
  controls_.clear();
  // While this is set ControlNotified drops what the new widgets report, since the list is
  // incomplete and OnInitDialog has not run.
  building_ = true;
  for (const auto& item : template_.items) {
    auto control = std::make_unique<Control>(*this, item, ControlFactory::Classify(item));
    Rect r = MapDialogRect(Rect{item.x, item.y, item.x + item.cx, item.y + item.cy});
    ControlFactory::MakeWidget(*control, item, host->Client(), QRect(r.left, r.top, r.Width(), r.Height()));
    // The buddy is the item just before this one in the template, so the test has to come before
    // the push_back below. An up-down control that comes first gets no buddy.
    if (control->Kind() == ControlKind::UpDown && (item.style & UDS_AUTOBUDDY) && !controls_.empty()) {
      control->SetBuddy(controls_.back().get());
    }
    controls_.push_back(std::move(control));
  }
  building_ = false;
  return true;
}

void Dialog::Initialise() {
  // Taken before OnInitDialog, so the dialog already counts as live inside its handler, and a
  // dialog opened from there sorts after it.
  shownOrder_ = NextShownOrder();
  bool focusFirst = OnInitDialog();
  // Showing a modeless dialog that has already ended would undo the hide() in EndDialog.
  if (!IsWindow() || (!modal_ && result_ != -1)) return;
  if (modal_ || (template_.style & WS_VISIBLE)) Host()->show();
  // A false result means that the handler has placed the focus itself. Otherwise it goes to the
  // first usable tab stop in template order.
  if (focusFirst) {
    for (const auto& control : controls_) {
      if ((control->GetStyle() & WS_TABSTOP) && control->IsWindowVisible() && control->IsWindowEnabled()) {
        control->SetFocus();
        break;
      }
    }
  }
}

void Dialog::EndDialog(int result) {
  // Stored before the host is used, so DoModalIndirect sees an end that came before its event loop
  // started.
  result_ = result;
  WindowHost* host = Host();
  if (host == nullptr) return;
  if (modal_) {
    host->done(result);
  } else {
    // A modeless dialog is only hidden. Its window and controls remain until DestroyWindow.
    host->hide();
  }
}

bool Dialog::DestroyWindow() {
  if (!IsWindow()) return false;
  // The controls are released before the host window that contains their widgets.
  controls_.clear();
  return Window::DestroyWindow();
}

Control* Dialog::GetDlgItem(int id) const {
  if (!IsWindow()) return nullptr;
  id = NormalisedControlId(id);
  for (const auto& control : controls_) {
    // If an id occurs twice, the first live control in template order is found.
    if (control->GetDlgCtrlID() == id && control->IsLive()) return control.get();
  }
  return nullptr;
}

bool Dialog::SetDlgItemText(int id, std::string_view ansiText) {
  Control* control = GetDlgItem(id);
  if (control == nullptr) return false;
  control->SetWindowText(ansiText);
  return true;
}

std::string Dialog::GetDlgItemText(int id) const {
  Control* control = GetDlgItem(id);
  return control ? control->GetWindowText() : std::string();
}

int Dialog::GetDlgItemText(int id, std::string& text, int maxCount) const {
  text.clear();
  Control* control = GetDlgItem(id);
  if (control == nullptr || maxCount <= 0) return 0;
  text = control->GetWindowText();
  // maxCount includes a terminating zero: 11 keeps at most 10 bytes and 1 keeps none. The text is
  // emptied even when the control is missing.
  if (text.size() > static_cast<std::size_t>(maxCount - 1)) text.resize(static_cast<std::size_t>(maxCount - 1));
  return static_cast<int>(text.size());
}

bool Dialog::CheckDlgButton(int id, int state) {
  Control* control = GetDlgItem(id);
  if (control == nullptr) return false;
  control->SetCheck(state);
  return true;
}

int Dialog::IsDlgButtonChecked(int id) const {
  Control* control = GetDlgItem(id);
  // A missing control looks the same as an unchecked one.
  return control ? control->GetCheck() : BST_UNCHECKED;
}

bool Dialog::CheckRadioButton(int firstId, int lastId, int checkId) {
  if (!IsWindow()) return false;
  for (const auto& control : controls_) {
    int id = control->GetDlgCtrlID();
    // The range is inclusive and goes by id, not by WS_GROUP. A checkId outside it clears the
    // whole range.
    if (id >= firstId && id <= lastId) control->SetCheck(id == checkId ? BST_CHECKED : BST_UNCHECKED);
  }
  return true;
}

int Dialog::GetFocusId() const {
  if (!IsWindow()) return 0;
  for (const auto& control : controls_) {
    if (control->HasFocus()) return control->GetDlgCtrlID();
  }
  return 0;
}

bool Dialog::GotoDlgCtrl(int id) {
  Control* control = GetDlgItem(id);
  if (control == nullptr) return false;
  control->SetFocus();
  return true;
}

int Dialog::GetDefID() const {
  if (!IsWindow()) return 0;
  for (const auto& control : controls_) {
    if (control->IsDefaultButton()) return control->GetDlgCtrlID();
  }
  return 0;
}

bool Dialog::SetDefID(int id) {
  if (!IsWindow()) return false;
  for (const auto& control : controls_) {
    if (control->Kind() == ControlKind::PushButton) {
      // The other push buttons lose the default style, so at most the buttons with this id have
      // it. An id that matches none leaves no default, and PressEnter then falls back on IDOK.
      control->SetButtonStyle(control->GetDlgCtrlID() == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    }
  }
  return true;
}

Rect Dialog::MapDialogRect(const Rect& dialogUnits) const {
  // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
  // height. With base units 6 and 13, x = 200 maps to 300 and y = 80 to 130.
  return Rect{MulDiv(dialogUnits.left, baseUnits_.x, 4), MulDiv(dialogUnits.top, baseUnits_.y, 8),
              MulDiv(dialogUnits.right, baseUnits_.x, 4), MulDiv(dialogUnits.bottom, baseUnits_.y, 8)};
}

bool Dialog::OnInitDialog() { return true; }
void Dialog::OnOK() { EndDialog(IDOK); }
void Dialog::OnCancel() { EndDialog(IDCANCEL); }
bool Dialog::OnCommand(std::uint16_t, std::uint16_t) { return false; }
void Dialog::OnDrawItem(int, QPainter&, const Rect&) {}

void Dialog::DispatchCommand(std::uint16_t id, std::uint16_t notifyCode) {
  // Only a click is turned into OnOK or OnCancel. Other notifications from these two ids go to
  // OnCommand, whose result is not used.
  if (notifyCode == BN_CLICKED && id == IDOK) {
    OnOK();
  } else if (notifyCode == BN_CLICKED && id == IDCANCEL) {
    OnCancel();
  } else {
    OnCommand(id, notifyCode);
  }
}

void Dialog::PressEnter() {
  if (!IsWindow()) return;
  int id = 0;
  for (const auto& control : controls_) {
    // A push button with the focus comes before the default button, and IDOK is the last resort.
    if (control->Kind() == ControlKind::PushButton && control->HasFocus()) id = control->GetDlgCtrlID();
  }
  if (id == 0) id = GetDefID();
  if (id == 0) id = IDOK;
  // Only a control that exists and is disabled stops the command. With no such control it is still
  // sent, so Enter reaches OnOK in a dialog without an OK button.
  if (Control* control = GetDlgItem(id); control && !control->IsWindowEnabled()) {
    Beep(0, 0);
    return;
  }
  DispatchCommand(static_cast<std::uint16_t>(id), BN_CLICKED);
}

void Dialog::PressEscape() {
  if (!IsWindow()) return;
  if (Control* cancel = GetDlgItem(IDCANCEL); cancel && !cancel->IsWindowEnabled()) {
    Beep(0, 0);
    return;
  }
  DispatchCommand(IDCANCEL, BN_CLICKED);
}

// Closing the window counts as Escape, so a disabled Cancel button keeps the dialog open here too.
void Dialog::OnClose() { PressEscape(); }

void Dialog::ApplyAutoCheck(Control& control) {
  std::uint32_t type = control.GetStyle() & BS_TYPEMASK;
  if (control.Kind() == ControlKind::CheckBox) {
    // A box in the third state becomes checked.
    if (type == BS_AUTOCHECKBOX) control.SetCheck(control.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    // Steps through the three states in turn: 0, 1, 2 and back to 0.
    if (type == BS_AUTO3STATE) control.SetCheck((control.GetCheck() + 1) % 3);
    return;
  }
  if (control.Kind() != ControlKind::RadioButton || type != BS_AUTORADIOBUTTON) return;
  // The group runs from the item with WS_GROUP at or before this one up to the next WS_GROUP item.
  auto self = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c.get() == &control; });
  if (self == controls_.end()) return;
  // With no WS_GROUP item before it, the group starts at the first control.
  auto first = self;
  while (first != controls_.begin() && !((*first)->GetStyle() & WS_GROUP)) --first;
  // Starts after the clicked item, whose own WS_GROUP would otherwise end the group at once. With
  // A (WS_GROUP), B, C and D (WS_GROUP), a click on B covers A to C, checks B and clears A and C.
  auto last = self + 1;
  while (last != controls_.end() && !((*last)->GetStyle() & WS_GROUP)) ++last;
  for (auto it = first; it != last; ++it) {
    if ((*it)->Kind() == ControlKind::RadioButton) (*it)->SetCheck(it == self ? BST_CHECKED : BST_UNCHECKED);
  }
}

void Dialog::ControlNotified(Control& control, std::uint16_t notifyCode) {
  if (building_) return;
  // Done before the dispatch, so the handler reads the new state of the button.
  if (notifyCode == BN_CLICKED) ApplyAutoCheck(control);
  // The handler may destroy or delete this dialog: this is the last statement.
  DispatchCommand(static_cast<std::uint16_t>(control.GetDlgCtrlID()), notifyCode);
}

}  // namespace platform
