/*
 * Checks the page base class and the interruption dialog inside a frame window supplied by the
 * fixture. TestPage counts its callbacks and reports its own deletion through a pointer, while the
 * test application counts exit questions and end-of-program calls. The exit question is answered
 * either by `scriptedAnswer` or by the real message box. A handler for that box has to be
 * registered with OnNextModal before the action that opens it, since the box is modal.
 */
#include "setup/wizard/setup_dlg.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/wizard/message_dlg.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/wizard_test_support.h"

namespace {

using namespace platform;
using platform::test_driver::IsVisible;
using wizard_test::App;
using wizard_test::TestPage;

using SetupDlgTest = wizard_test::WizardTest;

TEST_F(SetupDlgTest, PageIsCentredInTheFrameWithAnActiveCaption) {
  auto* page = new TestPage(IDD_SETUP_MODE);
  App().SetCurrentDialog(page);
  ASSERT_TRUE(page->IsWindow());
  EXPECT_EQ(page->initCalls, 1);
  EXPECT_TRUE(page->IsCaptionActive());
  EXPECT_EQ(page->GetParent(), frame.get());
  const Rect window = page->GetWindowRect();
  const Rect client = frame->GetClientRect();
  // Halving odd sizes drops half a pixel on either side, so the centres may differ by 1.
  EXPECT_NEAR(window.left + window.Width() / 2, client.Width() / 2, 1);
  EXPECT_NEAR(window.top + window.Height() / 2, client.Height() / 2, 1);
}

// Over the painted frame a page shows the dialog colour, not the gradient.
TEST_F(SetupDlgTest, PageCoversTheFramesPaintingWithTheDialogColour) {
  auto* page = new TestPage(IDD_SETUP_MODE);
  App().SetCurrentDialog(page);
  test_driver::ProcessEvents();
  const QImage picture = frame->ClientWidget()->grab().toImage();
  // The sample point lies 2 pixels in from the page's left and bottom edges. It is mapped to the
  // frame because the picture is a grab of the frame's client area with its children.
  const QPoint inside = page->ClientWidget()->mapTo(frame->ClientWidget(), QPoint(2, page->GetClientRect().Height() - 2));
  EXPECT_EQ(picture.pixelColor(inside), page->ClientWidget()->palette().color(QPalette::Window));
}

TEST_F(SetupDlgTest, OkClosesThePageAndKeepsItsResult) {
  // The page can live on the stack because the base OnOK destroys only the window, not the object.
  // The result therefore stays readable after the window has gone.
  TestPage page(IDD_SETUP_MODE);
  page.OnOK();
  EXPECT_FALSE(page.IsWindow());
  EXPECT_EQ(page.Result(), IDOK);
}

TEST(ConfirmExitTextId, WizardStateChoosesTheText) {
  struct Case {
    bool defaultLanguageStep, removing;
    std::uint32_t text;
  } cases[] = {
      {false, false, IDS_CONFIRM_EXIT_INSTALL},
      {false, true, IDS_CONFIRM_EXIT_REMOVAL},
      {true, false, IDS_CONFIRM_EXIT_DEFAULT_LANGUAGE},
      {true, true, IDS_CONFIRM_EXIT_DEFAULT_LANGUAGE},  // the default-language step comes first
  };
  for (const Case& c : cases) EXPECT_EQ(ConfirmExitTextId(c.defaultLanguageStep, c.removing), c.text);
}

// The real box: its text, caption and style, and its answer.
TEST_F(SetupDlgTest, ConfirmExitAsksWithTheTextOfTheStateAndReturnsYes) {
  struct Case {
    bool defaultLanguageStep, removing;
    const char* textStart;
    int press;
    bool confirmed;
  } cases[] = {
      {false, false, "Are you sure you want to exit Setup?\n\nSetup has not yet completed installation", IDOK, true},
      {false, true, "Are you sure you want to exit Setup?\n\nSetup has not yet completed the removal", IDCANCEL,
       false},
      {true, true, "Are you sure you want to exit Setup?\n\nYou have not changed your default language", IDOK, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textStart);
    App().m_bDefaultLanguageStep = c.defaultLanguageStep;
    App().m_bRemoving = c.removing;
    test_driver::OnNextModal([&](Dialog& shown) {
      auto* box = dynamic_cast<CMessageDlg*>(&shown);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->Style(), 0x34u);
      EXPECT_EQ(box->GetWindowText(), "Proofing Tools Setup");
      // Searching backwards from position 0 can match only at the very start, so a result of 0
      // means the text begins with `textStart`.
      EXPECT_EQ(box->GetDlgItemText(IDC_MESSAGE_TEXT).rfind(c.textStart, 0), 0u);
      EXPECT_EQ(box->GetDlgItemText(IDOK), "&Yes");
      test_driver::PressButton(shown, c.press);
    });
    // The qualified name bypasses virtual dispatch, so the application's real question runs here
    // and not a scripted answer. The handler above presses a button while this call is still
    // waiting.
    EXPECT_EQ(App().CSetupWizardApp::ConfirmExit(), c.confirmed);
  }
}

// The page is not made current beforehand, so the later check on the current dialog proves that
// OnCancel itself claims the slot. The focus is first put on a known control so that its return
// can be checked. The final delete shows the destructor clearing the slot.
TEST_F(SetupDlgTest, EscapeAnsweredNoKeepsThePageAndTheFocus) {
  bool deleted = false;
  auto* page = new TestPage(IDD_SETUP_MODE, &deleted);
  ASSERT_TRUE(page->GotoDlgCtrl(IDC_REMOVE));
  App().scriptedAnswer = false;
  test_driver::PressEscape(*page);
  EXPECT_EQ(App().confirmCalls, 1);
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(page->IsWindowVisible());
  EXPECT_EQ(page->GetFocusId(), IDC_REMOVE);
  EXPECT_EQ(App().GetCurrentDialog(), page);  // Escape makes the page current
  EXPECT_EQ(test_driver::ActiveDialog(), page);
  delete page;  // before `deleted` goes
  EXPECT_EQ(App().GetCurrentDialog(), nullptr);
}

TEST_F(SetupDlgTest, ConfirmedExitHandsOverToTheInterruptionDialog) {
  enum Way { kEscape, kExitButton, kCloseBox };
  // All three ways have to end in OnCancel with the same outcome. Each round makes its own heap
  // page, since a confirmed exit deletes it.
  for (Way way : {kEscape, kExitButton, kCloseBox}) {
    SCOPED_TRACE(way);
    bool deleted = false;
    auto* page = new TestPage(IDD_SETUP_MODE, &deleted);
    App().SetCurrentDialog(page);
    App().scriptedAnswer = true;
    if (way == kEscape) test_driver::PressEscape(*page);
    if (way == kExitButton) {
      EXPECT_TRUE(test_driver::PressButton(*page, IDCANCEL));
    }
    if (way == kCloseBox) test_driver::PressCloseBox(*page);
    test_driver::ProcessEvents();
    EXPECT_TRUE(deleted);
    // If the exit failed, the page still points at this round's `deleted` and has to go before
    // that variable does.
    if (!deleted) delete page;
    auto* end = dynamic_cast<CSetupEndDlg*>(App().GetCurrentDialog());
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->IsWindowVisible());
    EXPECT_EQ(end->GetParent(), frame.get());
    EXPECT_EQ(end->GetWindowText(), "Setup");
    // Deleting the dialog empties the slot, so the next round starts without a current dialog.
    delete end;
    EXPECT_EQ(App().GetCurrentDialog(), nullptr);
  }
}

// The whole way through the real box: "&No" keeps the page, "&Yes" after
// the default-language step ends in the dialog that says nothing was changed.
TEST_F(SetupDlgTest, RealConfirmationDecidesBetweenStayingAndEnding) {
  // No scripted answer is set, so both presses of Escape open the real box. The first question is
  // asked with the default-language flag clear and gets the installation text.
  bool deleted = false;
  auto* page = new TestPage(IDD_SETUP_MODE, &deleted);
  ASSERT_TRUE(page->GotoDlgCtrl(IDC_CHANGE_DEFAULT));
  std::string asked;
  test_driver::OnNextModal([&](Dialog& box) {
    asked = box.GetDlgItemText(IDC_MESSAGE_TEXT);
    EXPECT_TRUE(test_driver::PressButton(box, IDCANCEL));  // "&No"
  });
  test_driver::PressEscape(*page);
  EXPECT_EQ(asked.rfind("Are you sure you want to exit Setup?\n\nSetup has not yet completed installation", 0), 0u);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(page->GetFocusId(), IDC_CHANGE_DEFAULT);

  // The flag changes while the page is open and still affects the next question, because the state
  // is read each time it is asked. The interruption dialog then reads the same flag to choose its
  // own text.
  App().m_bDefaultLanguageStep = true;
  test_driver::OnNextModal([&](Dialog& box) {
    asked = box.GetDlgItemText(IDC_MESSAGE_TEXT);
    EXPECT_TRUE(test_driver::PressButton(box, IDOK));  // "&Yes"
  });
  test_driver::PressEscape(*page);
  EXPECT_NE(asked.find("You have not changed your default language settings"), std::string::npos);
  EXPECT_TRUE(deleted);
  if (!deleted) delete page;
  auto* end = dynamic_cast<CSetupEndDlg*>(App().GetCurrentDialog());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->GetDlgItemText(IDC_END_NOT_CHANGED), "Your default language settings were not changed.");
  EXPECT_TRUE(IsVisible(*end, IDC_END_NOT_CHANGED));
  EXPECT_FALSE(IsVisible(*end, IDC_END_INTERRUPTED));
}

TEST_F(SetupDlgTest, PageWithoutCancelCannotBeLeft) {
  bool deleted = false;
  auto* page = new TestPage(IDD_SETUP_SUCCESS, &deleted);
  // The scripted answer is yes, so a question asked by mistake would end the page. Zero calls show
  // that OnCancel stops at the missing button with id 2 before it reaches ConfirmExit. The page
  // still becomes current, because the slot is set ahead of that test.
  App().scriptedAnswer = true;
  test_driver::PressEscape(*page);
  test_driver::PressCloseBox(*page);
  EXPECT_EQ(App().confirmCalls, 0);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(App().GetCurrentDialog(), page);
  delete page;
}

// The interruption dialog tells which work was cut short.
TEST_F(SetupDlgTest, InterruptionDialogShowsTheTextOfTheState) {
  struct Case {
    bool defaultLanguageStep, removing;
    std::vector<int> shown, hidden;
  } cases[] = {
      {false, false, {IDC_END_INTERRUPTED, IDC_END_RUN_AGAIN, IDOK},
       {IDC_END_NOT_REMOVED, IDC_END_NOT_CHANGED, IDC_END_HOW_TO_CHANGE, IDC_OPEN_MANUAL_YES}},
      {false, true, {IDC_END_NOT_REMOVED, IDOK},
       {IDC_END_INTERRUPTED, IDC_END_RUN_AGAIN, IDC_END_NOT_CHANGED, IDC_END_HOW_TO_CHANGE, IDC_OPEN_MANUAL_NO}},
      {true, false, {IDC_END_NOT_CHANGED, IDC_END_HOW_TO_CHANGE, IDOK},
       {IDC_END_INTERRUPTED, IDC_END_RUN_AGAIN, IDC_END_NOT_REMOVED, IDC_OPEN_MANUAL_QUESTION}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.defaultLanguageStep << c.removing);
    // The flags have to be set before the dialog is constructed: its constructor creates the
    // window, and OnInitDialog reads the state at that moment. Visibility can be checked straight
    // afterwards for the same reason.
    App().m_bDefaultLanguageStep = c.defaultLanguageStep;
    App().m_bRemoving = c.removing;
    CSetupEndDlg end;
    for (int id : c.shown) EXPECT_TRUE(IsVisible(end, id)) << id;
    for (int id : c.hidden) EXPECT_FALSE(IsVisible(end, id)) << id;
    if (c.removing) {
      EXPECT_EQ(end.GetDlgItemText(IDC_END_NOT_REMOVED),
                "Proofing Tools Setup was interrupted before your Spanish Proofing Tools were removed.");
    }
  }
}

// Pressing OK runs the whole ending: the dialog deletes itself, the slot is emptied, the finish
// call is counted once and the frame's window goes. `end` is dangling after the press, so the
// checks look only at the application and the frame.
TEST_F(SetupDlgTest, InterruptionDialogOkEndsTheProgram) {
  auto* end = new CSetupEndDlg;
  App().SetCurrentDialog(end);
  EXPECT_TRUE(test_driver::PressButton(*end, IDOK));  // deletes the dialog
  EXPECT_EQ(App().finishCalls, 1);
  EXPECT_EQ(App().GetCurrentDialog(), nullptr);
  EXPECT_FALSE(frame->IsWindow());
  EXPECT_EQ(App().m_pMainWnd, nullptr);
}

TEST_F(SetupDlgTest, IdleWorkRunsOnlyWhilePolling) {
  auto* page = new TestPage(IDD_PROGRESS);
  App().SetCurrentDialog(page);
  // The return value tells whether more idle time is wanted. With the flag clear it is false and
  // the page is not called; with the flag set, each call runs the page's idle work once, so two
  // calls give 2.
  EXPECT_FALSE(App().OnIdle(0));
  EXPECT_EQ(page->idleWork, 0);
  App().m_bPollDialog = true;
  EXPECT_TRUE(App().OnIdle(0));
  EXPECT_TRUE(App().OnIdle(1));
  EXPECT_EQ(page->idleWork, 2);
  App().SetCurrentDialog(nullptr);
  EXPECT_TRUE(App().OnIdle(2));  // polling without a page asks for more and does nothing
  App().m_bPollDialog = false;
  delete page;
}

// Until the first colour change OnCtlColor returns an empty optional, so a caller has to test it
// before use. A QBrush built from a colour alone is solid, which the style check relies on.
TEST_F(SetupDlgTest, BackgroundBrushComesWithTheFirstColourChange) {
  TestPage page(IDD_SETUP_MODE);
  EXPECT_FALSE(page.OnCtlColor().has_value());
  page.OnSysColorChange();
  ASSERT_TRUE(page.OnCtlColor().has_value());
  EXPECT_EQ(page.OnCtlColor()->style(), Qt::SolidPattern);
  EXPECT_FALSE(page.OnQueryDragIcon().isNull());
}

}  // namespace
