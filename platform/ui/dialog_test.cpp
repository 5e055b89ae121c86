/*
 * Builds dialogs from templates made in code, drives them through the test driver as a user would,
 * and checks that layout, focus, command routing and lifetime follow the dialog manager's rules.
 * Most tests share one path: a template goes to CreateIndirect or DoModalIndirect, a key or button
 * press goes in through td, and the handlers' recorded calls or the controls' state are compared.
 * RecordingDialog is the probe for routing; ButtonsTemplate gives a popup that needs no parent,
 * ToolsTemplate a child page that does. Modal tests must queue their action, or end the dialog in
 * OnInitDialog, before the loop starts, because the call blocks until the dialog ends.
 */
#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>

#include "platform/ui/application.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/ui_test_environment.h"
#include "platform/win_types.h"

namespace platform {
namespace {

namespace td = test_driver;

// WS_CHILD makes creation depend on a parent window, and WS_CAPTION makes the window taller than
// its client area, which the size tests rely on.
constexpr std::uint32_t kChildStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
constexpr std::uint32_t kPopupStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// Both push button styles carry WS_TABSTOP, so these buttons can take the focus and count in the
// tab order.
constexpr std::uint32_t kPush = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr std::uint32_t kDefPush = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

// Records what the dialog manager routed to the handlers.
class RecordingDialog : public Dialog {
 public:
  bool OnInitDialog() override {
    // Counts the call, then leaves the answer to the base class, so the usual initial focus still
    // applies.
    ++inits;
    return Dialog::OnInitDialog();
  }
  void OnOK() override {
    calls.push_back("OnOK");
    // With endOnOk false the dialog stays open after OK or Cancel and the test can look at the
    // recorded calls; a modal test must set it, or its loop would not end.
    if (endOnOk) Dialog::OnOK();
  }
  void OnCancel() override {
    calls.push_back("OnCancel");
    if (endOnOk) Dialog::OnCancel();
  }
  bool OnCommand(std::uint16_t id, std::uint16_t code) override {
    calls.push_back("OnCommand " + std::to_string(id) + " " + std::to_string(code));
    // Reads the check state while the handler is running. Reading it after the press could not
    // show whether the box changed before or after the command was sent.
    if (id == 1010) checkSeenByHandler = IsDlgButtonChecked(1010);
    return true;
  }
  // Handler calls in the order they arrived; OnCommand entries hold the id and the notification
  // code, as in "OnCommand 5 0".
  std::vector<std::string> calls;
  int inits = 0;
  bool endOnOk = false;
  // Stays -1 until control 1010 sends a notification, so "never called" differs from unchecked.
  int checkSeenByHandler = -1;
};

// The welcome page's shape: a default Continue, Exit Setup, Remove, a text.
DialogTemplate ButtonsTemplate() {
  // The edit comes first and is a tab stop, so it has the focus at the start and Enter falls
  // through to the default button. Ids 1 and 2 are IDOK and IDCANCEL, whatever their captions say;
  // 1040 and 5 are ordinary commands.
  return DialogTemplateBuilder(kPopupStyle, 315, 140, "Welcome")
      .Item(kClassEdit, 1035, "C:\\", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 40, 40, 150, 13)
      .Item(kClassButton, 1, "Install", kDefPush, 10, 120, 50, 14)
      .Item(kClassButton, 1040, "Remove", kPush, 70, 120, 50, 14)
      .Item(kClassButton, 2, "Exit Setup", kPush, 130, 120, 50, 14)
      .Item(kClassButton, 5, "Try Again", kPush, 190, 120, 50, 14)
      .Item(kClassStatic, 1050, "This program will install %s on your computer.", WS_CHILD | WS_VISIBLE | SS_LEFT, 40,
            10, 260, 16)
      .Build();
}

TEST(Dialog, GeometryFollowsTheFontsDialogUnits) {
  RecordingDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(ButtonsTemplate(), nullptr));
  DialogBaseUnits units = dialog.BaseUnits();
  // The exact numbers hold only when Tahoma is installed. With a substitute font the test still
  // checks the arithmetic below against whatever units were measured.
  if (QFontDatabase::families().contains("Tahoma")) {
    // Tahoma 8 at 96 dpi: the base units Windows reports for it.
    EXPECT_EQ(units.x, 6);
    EXPECT_EQ(units.y, 13);
  }
  ASSERT_GT(units.x, 0);
  ASSERT_GT(units.y, 0);
  Rect client = dialog.GetClientRect();
  // Horizontal units are quarters of the base width and vertical ones eighths of the height. With
  // units of 6 and 13, 315 gives 472.5, rounded to 473, and 140 gives 227.5, rounded to 228.
  EXPECT_EQ(client.Width(), MulDiv(315, units.x, 4));
  EXPECT_EQ(client.Height(), MulDiv(140, units.y, 8));
  Rect remove = dialog.GetDlgItem(1040)->GetWindowRect();
  // The template gives position and size, but Rect holds edges: 70 + 50 = 120 and 120 + 14 = 134.
  // At 6 by 13 this is left 105, top 195, right 180, bottom 218.
  EXPECT_EQ(remove, dialog.MapDialogRect(Rect{70, 120, 120, 134}));
  EXPECT_EQ(dialog.MapDialogRect(Rect{0, 0, 4, 8}), (Rect{0, 0, units.x, units.y}));
}

TEST(Dialog, ControlKindsFollowClassAndStyle) {
  struct Case {
    const char* what;
    DialogTemplateBuilder& (*add)(DialogTemplateBuilder&);
    ControlKind kind;
  };
  auto build = [](std::uint16_t cls, std::uint32_t style) {
    return DialogTemplateBuilder(kPopupStyle, 100, 100, "k").Item(cls, 100, "x", WS_CHILD | style, 0, 0, 10, 10).Build();
  };
  // Names the class by string instead of ordinal, which takes the other Item overload and leaves
  // isOrdinal unset.
  auto named = [](const char* cls) {
    return DialogTemplateBuilder(kPopupStyle, 100, 100, "k").Item(std::string(cls), 100, "", WS_CHILD, 0, 0, 10, 10).Build();
  };
  // Each row pairs a one-control template with the kind expected. A default push button is the
  // same kind as a plain one, class names match in any case, and an unknown class still yields a
  // control, of kind Other, rather than failing the whole dialog.
  struct Row {
    const char* what;
    DialogTemplate t;
    ControlKind kind;
  } rows[] = {
      {"push button", build(kClassButton, BS_PUSHBUTTON), ControlKind::PushButton},
      {"default push button", build(kClassButton, BS_DEFPUSHBUTTON), ControlKind::PushButton},
      {"auto check box", build(kClassButton, BS_AUTOCHECKBOX), ControlKind::CheckBox},
      {"auto radio", build(kClassButton, BS_AUTORADIOBUTTON), ControlKind::RadioButton},
      {"group box", build(kClassButton, BS_GROUPBOX), ControlKind::GroupBox},
      {"owner drawn", build(kClassButton, BS_OWNERDRAW), ControlKind::OwnerDrawButton},
      {"static right", build(kClassStatic, SS_RIGHT), ControlKind::Static},
      {"static icon", build(kClassStatic, SS_ICON), ControlKind::IconStatic},
      {"edit", build(kClassEdit, ES_AUTOHSCROLL), ControlKind::Edit},
      {"list box", build(kClassListBox, LBS_USETABSTOPS), ControlKind::ListBox},
      {"combo box", build(kClassComboBox, CBS_DROPDOWNLIST | CBS_SORT), ControlKind::ComboBox},
      {"up-down", named("msctls_updown32"), ControlKind::UpDown},
      {"progress, any case", named("MSCTLS_PROGRESS32"), ControlKind::Progress},
      {"unknown class", named("SysListView32"), ControlKind::Other},
  };
  for (auto& row : rows) {
    Dialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(row.t, nullptr)) << row.what;
    ASSERT_NE(dialog.GetDlgItem(100), nullptr) << row.what;
    EXPECT_EQ(dialog.GetDlgItem(100)->Kind(), row.kind) << row.what;
  }
}

TEST(Dialog, StylesOfItemsAreHonoured) {
  // The hidden button lacks WS_VISIBLE and the disabled one adds WS_DISABLED, so each state can be
  // checked apart from the other.
  DialogTemplate t = DialogTemplateBuilder(kPopupStyle, 200, 100, "s")
                         .Item(kClassButton, 10, "shown", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 40, 14)
                         .Item(kClassButton, 11, "hidden", WS_CHILD | WS_TABSTOP, 0, 20, 40, 14)
                         .Item(kClassButton, 12, "disabled", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 40, 40, 14)
                         .Build();
  Dialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t, nullptr));
  EXPECT_TRUE(td::IsVisible(dialog, 10));
  EXPECT_FALSE(td::IsVisible(dialog, 11));
  // Hidden and disabled are separate states: a control without WS_VISIBLE still reports itself
  // enabled.
  EXPECT_TRUE(td::IsEnabled(dialog, 11));
  EXPECT_FALSE(td::IsEnabled(dialog, 12));
  EXPECT_FALSE(td::PressButton(dialog, 11));  // a person cannot press what is not there
  EXPECT_FALSE(td::PressButton(dialog, 12));
  EXPECT_EQ(dialog.GetFocusId(), 10);  // the first tab stop has the focus
  EXPECT_EQ(dialog.GetDlgItem(999), nullptr);
  EXPECT_EQ(dialog.GetDlgItemText(999), "");
}

TEST(Dialog, KeysButtonsAndCloseBoxRouteAsTheDialogManagerDoes) {
  struct Case {
    const char* what;
    // The lambdas capture nothing and so convert to plain function pointers; the dialog they act
    // on has to come in as the argument.
    void (*act)(RecordingDialog&);
    std::vector<std::string> calls;
    int beeps;
  } cases[] = {
      {"Enter presses the default button", [](RecordingDialog& d) { td::PressEnter(d); }, {"OnOK"}, 0},
      {"Enter on a focused push button presses it",
       [](RecordingDialog& d) {
         // Moves the focus from the edit to a push button that is not the default. Enter must now
         // send 1040 instead of 1; the trailing 0 is the click notification.
         d.GotoDlgCtrl(1040);
         td::PressEnter(d);
       },
       {"OnCommand 1040 0"}, 0},
      {"Escape cancels", [](RecordingDialog& d) { td::PressEscape(d); }, {"OnCancel"}, 0},
      {"the close box cancels", [](RecordingDialog& d) { td::PressCloseBox(d); }, {"OnCancel"}, 0},
      {"button 1 is OK", [](RecordingDialog& d) { td::PressButton(d, 1); }, {"OnOK"}, 0},
      {"button 2 is Cancel", [](RecordingDialog& d) { td::PressButton(d, 2); }, {"OnCancel"}, 0},
      {"other buttons are commands", [](RecordingDialog& d) { td::PressButton(d, 5); }, {"OnCommand 5 0"}, 0},
      {"a disabled default button only beeps",
       [](RecordingDialog& d) {
         // The focus is still in the edit, so Enter goes to button 1. As that button exists but is
         // disabled, there is one beep and no fallback to OnOK.
         d.GetDlgItem(1)->EnableWindow(false);
         td::PressEnter(d);
       },
       {}, 1},
      {"a disabled Cancel makes Escape beep",
       [](RecordingDialog& d) {
         d.GetDlgItem(2)->EnableWindow(false);
         td::PressEscape(d);
       },
       {}, 1},
      {"a moved default goes with Enter",
       [](RecordingDialog& d) {
         // Only the default moves, not the focus, so this shows that Enter looks up the current
         // default rather than the one in the template.
         d.SetDefID(5);
         td::PressEnter(d);
       },
       {"OnCommand 5 0"}, 0},
  };
  for (const auto& c : cases) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(ButtonsTemplate(), nullptr)) << c.what;
    // The beep count runs on across dialogs, so only the difference around the action belongs to
    // this case.
    int beepsBefore = td::BeepCount();
    c.act(dialog);
    EXPECT_EQ(dialog.calls, c.calls) << c.what;
    EXPECT_EQ(td::BeepCount() - beepsBefore, c.beeps) << c.what;
  }
}

TEST(Dialog, EnterInAMultiLineEditGoesToTheDialogUnlessItWantsReturn) {
  for (bool wantReturn : {false, true}) {
    std::uint32_t style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | (wantReturn ? ES_WANTRETURN : 0);
    DialogTemplate t = DialogTemplateBuilder(kPopupStyle, 200, 100, "notes")
                           .Item(kClassEdit, 1049, "", style, 5, 5, 150, 40)
                           .Item(kClassButton, 1, "OK", kDefPush, 5, 60, 50, 14)
                           .Build();
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t, nullptr));
    // Enter must really reach the edit; with the focus elsewhere the result would say nothing
    // about ES_WANTRETURN.
    ASSERT_EQ(dialog.GetFocusId(), 1049);
    td::PressEnter(dialog);
    // Searches for OnOK instead of comparing the whole list, so notifications from the edit itself
    // do not matter.
    bool pressedOk = std::find(dialog.calls.begin(), dialog.calls.end(), "OnOK") != dialog.calls.end();
    EXPECT_EQ(pressedOk, !wantReturn) << wantReturn;
    // A Return the edit keeps is read back as the Windows line end of two characters; one that
    // went to the dialog must leave the text empty.
    EXPECT_EQ(dialog.GetDlgItemText(1049), wantReturn ? "\r\n" : "") << wantReturn;
  }
}

TEST(Dialog, ControlIdsAboveThe16BitSignBitAreFound) {
  // 57670 is above 32767 and would be -7866 as a signed 16-bit number; 0xFFFF would be -1. Lookup
  // and routing have to treat both readings as the same id.
  DialogTemplate t = DialogTemplateBuilder(kPopupStyle, 315, 148, "Lexipicker")
                         .Item(kClassButton, 57670, "&Help", kPush, 250, 40, 50, 14)
                         .Item(kClassStatic, 0xFFFF, "Zivuduvad Excel:", WS_CHILD | WS_VISIBLE, 5, 5, 80, 8)
                         .Build();
  RecordingDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t, nullptr));
  ASSERT_NE(dialog.GetDlgItem(57670), nullptr);
  dialog.GetDlgItem(57670)->ShowWindow(SW_HIDE);
  EXPECT_FALSE(td::IsVisible(dialog, 57670));
  ASSERT_NE(dialog.GetDlgItem(-1), nullptr);
  EXPECT_EQ(dialog.GetDlgItem(0xFFFF), dialog.GetDlgItem(-1));
  // Shown again before the press, because the test driver refuses to press a hidden button.
  dialog.GetDlgItem(57670)->ShowWindow(SW_SHOW);
  td::PressButton(dialog, 57670);
  // The handler gets the id unsigned, as 57670 and not -7866.
  EXPECT_EQ(dialog.calls, std::vector<std::string>{"OnCommand 57670 0"});
}

TEST(Dialog, TabVisitsTabStopsInTemplateOrder) {
  DialogTemplate t = DialogTemplateBuilder(kPopupStyle, 200, 100, "tabs")
                         .Item(kClassEdit, 1035, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 5, 5, 80, 12)
                         .Item(kClassButton, 3, "no stop", WS_CHILD | WS_VISIBLE, 5, 20, 50, 14)
                         .Item(kClassButton, 2, "Cancel", kPush, 5, 40, 50, 14)
                         .Item(kClassButton, 4, "hidden", WS_CHILD | WS_TABSTOP, 5, 60, 50, 14)
                         .Item(kClassButton, 1, "OK", kDefPush, 60, 40, 50, 14)
                         .Build();
  Dialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t, nullptr));
  std::vector<int> visited{dialog.GetFocusId()};
  for (int i = 0; i < 3; ++i) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The key goes to whichever widget has the focus now, looked up anew each round because the
    // previous Tab moved it. sendEvent returns after delivery, so the focus can be read at once.
    QApplication::sendEvent(dialog.GetSafeHwnd()->focusWidget(), &tab);
    visited.push_back(dialog.GetFocusId());
  }
  // Button 3 is skipped for want of WS_TABSTOP and button 4 because it is hidden; 2 comes before 1
  // since template order counts, not the id, and the third Tab wraps to the edit.
  EXPECT_EQ(visited, (std::vector<int>{1035, 2, 1, 1035}));
}

TEST(Dialog, EnterWithoutAnyDefaultButtonIsOk) {
  DialogTemplate t = DialogTemplateBuilder(kPopupStyle, 100, 60, "no default")
                         .Item(kClassStatic, 1001, "text", WS_CHILD | WS_VISIBLE, 5, 5, 80, 8)
                         .Build();
  RecordingDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t, nullptr));
  // With no default push button Enter falls back to IDOK. No control has that id either, so
  // nothing can be disabled and OnOK runs without a beep.
  EXPECT_EQ(dialog.GetDefID(), 0);
  td::PressEnter(dialog);
  td::PressEscape(dialog);  // no control 2: the dialog still hears Cancel
  EXPECT_EQ(dialog.calls, (std::vector<std::string>{"OnOK", "OnCancel"}));
}

TEST(Dialog, DefaultButtonComesFromTheTemplateAndMoves) {
  RecordingDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(ButtonsTemplate(), nullptr));
  EXPECT_EQ(dialog.GetDefID(), 1);
  // Moves the default by button styles instead of SetDefID: 2 gains the style, 1 loses it, and
  // GetDefID must follow.
  EXPECT_TRUE(dialog.GetDlgItem(2)->SetButtonStyle(BS_DEFPUSHBUTTON));
  EXPECT_TRUE(dialog.GetDlgItem(1)->SetButtonStyle(BS_PUSHBUTTON));
  EXPECT_EQ(dialog.GetDefID(), 2);
  EXPECT_FALSE(dialog.GetDlgItem(1050)->SetButtonStyle(BS_DEFPUSHBUTTON));  // not a push button
}

// WS_GROUP starts a new radio group, so 1052, 1053 and 1063 form one and 124 and 129 another; the
// flags on 200 and 1 close the groups before them. Boxes 1010 and 1011 differ only in whether the
// dialog manager toggles them. The child style means a parent or a main window is needed.
DialogTemplate ToolsTemplate() {
  constexpr std::uint32_t kAutoRadio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
  return DialogTemplateBuilder(kChildStyle, 310, 146, "Select Tools")
      .Item(kClassButton, 1010, "Spelling", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 10, 60, 10)
      .Item(kClassButton, 1011, "Thesaurus", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, 10, 22, 60, 10)
      .Item(kClassButton, 1052, "Spanish", kAutoRadio | WS_GROUP | WS_TABSTOP, 100, 10, 60, 10)
      .Item(kClassButton, 1053, "Portuguese", kAutoRadio, 100, 22, 60, 10)
      .Item(kClassButton, 1063, "No manual", kAutoRadio, 100, 34, 60, 10)
      .Item(kClassButton, 124, "English", kAutoRadio | WS_GROUP | WS_TABSTOP, 200, 10, 60, 10)
      .Item(kClassButton, 129, "Deutsch", kAutoRadio, 200, 22, 60, 10)
      .Item(kClassButton, 200, "plain radio", WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | WS_GROUP, 200, 60, 60, 10)
      .Item(kClassButton, 1, "OK", kDefPush | WS_GROUP, 10, 120, 50, 14)
      .Build();
}

TEST(Dialog, AutoRadioButtonsClearOnlyTheirOwnGroup) {
  FrameWindow frame;
  ASSERT_TRUE(frame.Create("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  RecordingDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(ToolsTemplate(), &frame));
  // Picks the last button of the first group and one in the second, so the press on 1053 has a
  // check to clear in its own group and one to leave alone.
  dialog.CheckRadioButton(1052, 1063, 1063);
  dialog.CheckDlgButton(124, BST_CHECKED);

  ASSERT_TRUE(td::PressButton(dialog, 1053));
  EXPECT_EQ(td::CheckState(dialog, 1052), BST_UNCHECKED);
  EXPECT_EQ(td::CheckState(dialog, 1053), BST_CHECKED);
  EXPECT_EQ(td::CheckState(dialog, 1063), BST_UNCHECKED);
  EXPECT_EQ(td::CheckState(dialog, 124), BST_CHECKED);  // the other group keeps its choice

  ASSERT_TRUE(td::PressButton(dialog, 1053));  // pressing the checked one keeps it checked
  EXPECT_EQ(td::CheckState(dialog, 1053), BST_CHECKED);

  ASSERT_TRUE(td::PressButton(dialog, 200));  // a plain radio button waits for its dialog
  EXPECT_EQ(td::CheckState(dialog, 200), BST_UNCHECKED);
  // The plain radio button does not change by itself, but its command is still sent, so the
  // handler can set it.
  EXPECT_EQ(dialog.calls.back(), "OnCommand 200 0");
}

TEST(Dialog, CheckBoxesChangeBeforeTheHandlerHearsOfIt) {
  RecordingDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(ToolsTemplate(), nullptr) == false);  // a child window needs a parent
  FrameWindow frame;
  ASSERT_TRUE(frame.Create("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  // The same object is used again: a failed creation must leave it able to be created once a
  // parent is given.
  ASSERT_TRUE(dialog.CreateIndirect(ToolsTemplate(), &frame));
  ASSERT_TRUE(td::PressButton(dialog, 1010));
  EXPECT_EQ(dialog.checkSeenByHandler, BST_CHECKED);
  ASSERT_TRUE(td::PressButton(dialog, 1010));
  EXPECT_EQ(td::CheckState(dialog, 1010), BST_UNCHECKED);
  ASSERT_TRUE(td::PressButton(dialog, 1011));  // BS_CHECKBOX: the program sets it
  EXPECT_EQ(td::CheckState(dialog, 1011), BST_UNCHECKED);
}

TEST(Dialog, ChildDialogWithoutParentBelongsToTheMainWindow) {
  Application app;
  FrameWindow frame;
  ASSERT_TRUE(frame.Create("Proofing Tools Setup", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  // The main window stands in as the parent when a child template comes with none.
  app.m_pMainWnd = &frame;
  Dialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(ToolsTemplate(), nullptr));
  EXPECT_EQ(dialog.GetParent(), &frame);
  // The page must sit in the frame's client widget, not the outer window, or its position would
  // not count from the client area.
  EXPECT_EQ(dialog.GetSafeHwnd()->parentWidget(), frame.ClientWidget());
  dialog.SendNcActivate(false);
  EXPECT_FALSE(dialog.IsCaptionActive());
  // The frame is declared after app and so is destroyed first; clearing the pointer keeps app from
  // holding a dead window in between.
  app.m_pMainWnd = nullptr;
}

TEST(Dialog, PositionCountsFromTheParentsClientArea) {
  FrameWindow frame;
  Rect area{0, 0, 640, 480};
  ASSERT_TRUE(frame.Create("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, &area));
  DialogTemplate child = DialogTemplateBuilder(WS_CHILD | WS_VISIBLE | WS_CAPTION, 100, 50, "child").At(20, 16).Build();
  Dialog inside;
  ASSERT_TRUE(inside.CreateIndirect(child, &frame));
  // An empty rectangle maps just the corner point: at 6 by 13, (20, 16) becomes (30, 26).
  Rect offset = inside.MapDialogRect(Rect{20, 16, 20, 16});
  EXPECT_EQ(inside.GetWindowRect().left, offset.left);
  EXPECT_EQ(inside.GetWindowRect().top, offset.top);

  DialogTemplate centred = DialogTemplateBuilder(WS_CHILD | WS_VISIBLE | DS_CENTER, 100, 50, "c").Build();
  Dialog middle;
  ASSERT_TRUE(middle.CreateIndirect(centred, &frame));
  Rect r = middle.GetWindowRect();
  // DS_CENTER replaces the template's position. The client area is taken as 640 by 480, so a
  // window 150 wide would start at (640 - 150) / 2 = 245.
  EXPECT_EQ(r.left, (640 - r.Width()) / 2);
  EXPECT_EQ(r.top, (480 - r.Height()) / 2);
}

TEST(Dialog, DoModalReturnsTheIdThatEndedIt) {
  for (int button : {IDOK, IDCANCEL}) {
    RecordingDialog dialog;
    dialog.endOnOk = true;
    // Has to be set up before DoModalIndirect, which does not return until the dialog ends; the
    // press then happens inside the modal loop.
    td::OnNextModal([button](Dialog& shown) { td::PressButton(shown, button); });
    EXPECT_EQ(dialog.DoModalIndirect(ButtonsTemplate(), nullptr), button);
    EXPECT_FALSE(dialog.IsWindow());  // the window goes with the loop
    EXPECT_EQ(dialog.inits, 1);
  }
}

TEST(Dialog, DoModalEndedInsideOnInitDialogReturnsAtOnce) {
  // Ends the dialog before its loop begins. The result must be kept and the loop must not wait: no
  // press is queued here, so a loop that ignored the early end would hang the test.
  class EndsAtOnce : public Dialog {
    bool OnInitDialog() override {
      EndDialog(IDCANCEL);
      return false;
    }
  } dialog;
  EXPECT_EQ(dialog.DoModalIndirect(ButtonsTemplate(), nullptr), IDCANCEL);
}

TEST(Dialog, DoModalWithoutTemplateFails) {
  Dialog dialog(60000);
  // DoModal looks up the id given to the constructor, while Create takes its own; both must report
  // a missing template rather than make an empty dialog.
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_FALSE(dialog.Create(60000, nullptr));
}

TEST(Dialog, AHandlerMayDeleteItsOwnDialog) {
  // The wizard's pages create their successor and delete themselves in OnOK.
  class SelfDeleting : public Dialog {
   public:
    explicit SelfDeleting(bool* gone) : gone_(gone) {}
    // Writes to a flag owned by the test, which outlives the dialog, so the deletion can be seen
    // without touching the dead object.
    ~SelfDeleting() override { *gone_ = true; }
    void OnOK() override {
      DestroyWindow();
      delete this;
    }
    bool OnCommand(std::uint16_t, std::uint16_t) override {
      delete this;  // without DestroyWindow first
      return true;
    }
    bool* gone_;
  };
  // IDOK reaches OnOK, which destroys the window first; 5 reaches OnCommand, which leaves that to
  // the destructor.
  for (int button : {IDOK, 5}) {
    bool gone = false;
    // A raw pointer on purpose: the handler deletes the object, and a smart pointer here would
    // delete it a second time.
    auto* dialog = new SelfDeleting(&gone);
    ASSERT_TRUE(dialog->CreateIndirect(ButtonsTemplate(), nullptr));
    ASSERT_TRUE(td::PressButton(*dialog, button));
    // The widget outlives its dialog until control is back in the event loop, so this runs the
    // late cleanup, where a use of the deleted object would show up.
    td::ProcessEvents();
    EXPECT_TRUE(gone);
  }
}

TEST(Dialog, DestroyedDialogAnswersSafely) {
  RecordingDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(ButtonsTemplate(), nullptr));
  EXPECT_TRUE(dialog.DestroyWindow());
  // Destroying twice is allowed; the second call reports that there was no window left.
  EXPECT_FALSE(dialog.DestroyWindow());
  EXPECT_EQ(dialog.GetDlgItem(1), nullptr);
  EXPECT_FALSE(dialog.SetDlgItemText(1050, "x"));
  EXPECT_EQ(dialog.GetWindowText(), "");
  EXPECT_EQ(dialog.GetFocusId(), 0);
  // Lets the deferred widget cleanup run while the dialog object still exists.
  td::ProcessEvents();
}

TEST(Dialog, TextsRoundTripInAnsi) {
  RecordingDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(ButtonsTemplate(), nullptr));
  EXPECT_EQ(dialog.GetWindowText(), "Welcome");
  dialog.SetWindowText("Zivuduvad Zezivi Proofing Tools");
  EXPECT_EQ(dialog.GetWindowText(), "Zivuduvad Zezivi Proofing Tools");
  // The two escaped characters are single bytes above 0x7F and must come back as the same bytes,
  // not as UTF-8 pairs.
  EXPECT_TRUE(dialog.SetDlgItemText(1050, "Lingua predefinita cambiata. \xC0 bient\xF4t"));
  EXPECT_EQ(dialog.GetDlgItemText(1050), "Lingua predefinita cambiata. \xC0 bient\xF4t");
  std::string cut;
  // The count of 8 includes the terminator, as in Win32, so 7 characters remain and the last one
  // kept is the space.
  EXPECT_EQ(dialog.GetDlgItemText(1050, cut, 8), 7);
  EXPECT_EQ(cut, "Lingua ");
  EXPECT_EQ(dialog.GetDlgItemText(1, cut, 256), 7);
  EXPECT_EQ(cut, "Install");
}

TEST(Dialog, OwnerDrawnButtonPaintsThroughItsCallback) {
  DialogTemplate t = DialogTemplateBuilder(kPopupStyle, 316, 76, "progress")
                         .Item(kClassButton, 1034, "Button1", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW, 9,
                               36, 298, 15)
                         .Build();
  Dialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t, nullptr));
  Rect painted;
  // Stores the rectangle the control passes in and fills only its left half. The button is
  // disabled, which must not stop it from being drawn.
  dialog.GetDlgItem(1034)->SetDrawItem([&](QPainter& painter, const Rect& item) {
    painted = item;
    painter.fillRect(item.left, item.top, item.Width() / 2, item.Height(), Qt::blue);
  });
  // grab() renders the widget on the spot, so the callback has run by the time painted is
  // compared.
  QImage image = dialog.GetDlgItem(1034)->Widget()->grab().toImage();
  // The item rectangle is in the control's own coordinates: it starts at 0, 0 and does not include
  // the control's place in the dialog.
  EXPECT_EQ(painted, (Rect{0, 0, dialog.GetDlgItem(1034)->GetWindowRect().Width(),
                           dialog.GetDlgItem(1034)->GetWindowRect().Height()}));
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::blue));
}

// What OnInitDialog finds: the client area already has the template's size.
class ClientSizeRecorder : public Dialog {
 public:
  bool OnInitDialog() override {
    clientAtInit = GetClientRect();
    // A modal dialog has to end itself here, as no press is queued; IsModal must therefore already
    // be true when OnInitDialog runs.
    if (IsModal()) EndDialog(IDOK);
    return true;
  }
  Rect clientAtInit;
};

// Red stands out from a dialog's background, so a pixel tells whether the frame or the page
// painted it.
class RedFrame : public FrameWindow {
 public:
  void OnPaint(QPainter& painter, const Rect& update) override {
    painter.fillRect(update.left, update.top, update.Width(), update.Height(), Qt::red);
  }
};

TEST(Dialog, ClientAreaHasTheTemplatesSizeBeforeTheFirstShow) {
  RedFrame frame;
  Rect area{0, 0, 800, 600};
  ASSERT_TRUE(frame.Create("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, &area));
  struct Case {
    const char* what;
    std::uint32_t style;
    bool modal;
  } cases[] = {
      {"child page with a caption", kChildStyle, false},
      {"hidden child page", kChildStyle & ~WS_VISIBLE, false},
      {"modeless popup", kPopupStyle, false},
      {"modal box", kPopupStyle, true},
  };
  for (const Case& c : cases) {
    DialogTemplate t = DialogTemplateBuilder(c.style, 253, 60, "").Build();
    ClientSizeRecorder dialog;
    if (c.modal) {
      EXPECT_EQ(dialog.DoModalIndirect(t, &frame), IDOK) << c.what;
    } else {
      ASSERT_TRUE(dialog.CreateIndirect(t, &frame)) << c.what;
    }
    // Works even after the modal window is gone, because the dialog object keeps its base units.
    // At 6 by 13 the size is 380 by 98, rounded from 379.5 and 97.5.
    const Rect expected = dialog.MapDialogRect(Rect{0, 0, 253, 60});
    EXPECT_EQ(dialog.clientAtInit, (Rect{0, 0, expected.Width(), expected.Height()})) << c.what;
  }
}

TEST(Dialog, ChildDialogPaintsItsOwnBackgroundOverItsParent) {
  RedFrame frame;
  Rect area{0, 0, 800, 600};
  ASSERT_TRUE(frame.Create("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, &area));
  Dialog page;
  ASSERT_TRUE(page.CreateIndirect(DialogTemplateBuilder(kChildStyle, 253, 60, "page").Build(), &frame));
  page.MoveWindow(Rect{100, 100, 500, 300});
  test_driver::ProcessEvents();
  QImage picture = frame.ClientWidget()->grab().toImage();
  // Takes a point inside the page and converts it to the frame's client coordinates, since the
  // picture was taken of the frame.
  const QPoint insidePage = page.ClientWidget()->mapTo(frame.ClientWidget(), QPoint(40, 40));
  EXPECT_EQ(picture.pixelColor(insidePage), page.ClientWidget()->palette().color(QPalette::Window));
  // A point outside the page must stay red, which proves that the frame did paint and that the
  // page covers only its own area.
  EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::red));
}

}  // namespace
}  // namespace platform
