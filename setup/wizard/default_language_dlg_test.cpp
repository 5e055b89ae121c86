// The "Set Default Language" page on a real image: a US English kit with
// its Legal variant installed unattended, the applications storing US
// English, the page driven as a user would.
#include "setup/wizard/default_language_dlg.h"

#include <string>
#include <vector>

#include "langdefault/chooser_controls.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/wizard/language_changed_dlg.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/wizard_image_support.h"

namespace {

using namespace platform;
using platform::test_driver::ControlText;
using platform::test_driver::IsEnabled;
using platform::test_driver::IsVisible;
using platform::test_driver::PickItem;
using platform::test_driver::PressButton;
using wizard_test::App;

// What StoredDefaults() returns while US English is stored: each application with its language
// number and, for Excel and Outlook, the variant after a backslash. Tests compare with it to show
// that the stored settings are the same as before.
const char kStoredUsEnglish[] = "Excel=1033\\Normal PowerPoint=1033 Access=1033 Outlook=1033\\Normal";

// The texts of a combo box in list order. A control that does not exist gives an empty list, as a
// combo box without items does.
std::vector<std::string> Items(const Dialog& page, int id) {
  std::vector<std::string> items;
  const Control* combo = page.GetDlgItem(id);
  for (int i = 0; combo != nullptr && i < combo->GetCount(); ++i) items.push_back(combo->GetItemText(i));
  return items;
}

class DefaultLanguagePageTest : public wizard_test::ImageWizardTest {
 protected:
  // Two variants of one language, so that the lists of Excel and Outlook hold a real choice.
  void InstallEnglishWithLegal() { InstallKit(wizard_test::SpellingKit(1033, {"Normal", "Legal"})); }
  // The caller does not own the page: its OnOK deletes it, so the pointer must not be used after
  // OK is pressed.
  static CDefaultLanguageDlg* OpenPage() {
    App().m_bDefaultLanguageStep = true;  // as every page that opens it sets
    return new CDefaultLanguageDlg;
  }
};

// Excel and Outlook offer both variants, Access and PowerPoint only the normal one. Picking Legal
// for Outlook turns its stored 1033\Normal into 1033\Legal and leaves the other three settings as
// they were.
TEST_F(DefaultLanguagePageTest, ChangingOutlookToLegalWritesItAndEndsOnTheChangedPage) {
  InstallEnglishWithLegal();
  auto* page = OpenPage();
  ASSERT_EQ(App().GetCurrentDialog(), page);
  const std::vector<std::string> all = {"English (United States)", "English (United States) Legal"};
  const std::vector<std::string> normal = {"English (United States)"};
  EXPECT_EQ(Items(*page, IDC_EXCEL_COMBO), all);
  EXPECT_EQ(Items(*page, IDC_OUTLOOK_COMBO), all);
  EXPECT_EQ(Items(*page, IDC_ACCESS_COMBO), normal);
  EXPECT_EQ(Items(*page, IDC_POWERPOINT_COMBO), normal);
  // With tools installed, each row works through its combo box, while the edit and spin controls
  // stay hidden.
  for (ZeziviApp app : kChooserRowOrder) {
    const ChooserControls ids = GetChooserControls(app);
    EXPECT_EQ(ControlText(*page, ids.combo), "English (United States)") << ids.combo;
    EXPECT_TRUE(IsEnabled(*page, ids.combo));
    EXPECT_FALSE(IsVisible(*page, ids.edit));
    EXPECT_FALSE(IsVisible(*page, ids.spin));
  }

  ASSERT_TRUE(PickItem(*page, IDC_OUTLOOK_COMBO, "English (United States) Legal"));
  ASSERT_TRUE(PressButton(*page, IDOK));
  EXPECT_EQ(StoredDefaults(), "Excel=1033\\Normal PowerPoint=1033 Access=1033 Outlook=1033\\Legal");
  // `page` is gone by now, so the next page is reached through App().
  auto* changed = dynamic_cast<CLanguageChangedDlg*>(App().GetCurrentDialog());
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(ControlText(*changed, IDC_CHANGED_TEXT), LanguageChangedText(0));
  ASSERT_TRUE(PressButton(*changed, IDOK));
  // OK on the changed-defaults page ends the run, and does so exactly once.
  EXPECT_EQ(App().finishCalls, 1);
}

// OK without a change still writes (here: what was stored) and ends on the
// end page's "not changed" variant.
TEST_F(DefaultLanguagePageTest, OkWithNothingChangedEndsOnTheUnchangedVariant) {
  InstallEnglishWithLegal();
  auto* page = OpenPage();
  ASSERT_TRUE(PickItem(*page, IDC_EXCEL_COMBO, "English (United States)"));  // the same again
  ASSERT_TRUE(PressButton(*page, IDOK));
  EXPECT_EQ(StoredDefaults(), kStoredUsEnglish);
  auto* end = dynamic_cast<CSetupEndDlg*>(App().GetCurrentDialog());
  ASSERT_NE(end, nullptr);
  // The same page class serves several endings, so the texts of the other endings are checked to
  // be hidden too.
  for (int id : {IDC_END_NOT_CHANGED, IDC_END_HOW_TO_CHANGE, IDOK}) EXPECT_TRUE(IsVisible(*end, id)) << id;
  for (int id : {IDC_END_INTERRUPTED, IDC_END_RUN_AGAIN, IDC_END_NOT_REMOVED}) EXPECT_FALSE(IsVisible(*end, id)) << id;
}

// No kit is installed here, so the lists are empty and the rows disabled. OK still works: with no
// setting changed, the page goes on to the end page and the stored settings keep their values.
TEST_F(DefaultLanguagePageTest, WithoutSpellingToolsEveryRowIsDisabledAndNothingIsWritten) {
  auto* page = OpenPage();
  for (ZeziviApp app : kChooserRowOrder) {
    const ChooserControls ids = GetChooserControls(app);
    EXPECT_TRUE(Items(*page, ids.combo).empty());
    for (int id : {ids.combo, ids.label, ids.edit}) EXPECT_FALSE(IsEnabled(*page, id)) << id;
  }
  ASSERT_TRUE(PressButton(*page, IDOK));
  EXPECT_EQ(StoredDefaults(), kStoredUsEnglish);
  EXPECT_NE(dynamic_cast<CSetupEndDlg*>(App().GetCurrentDialog()), nullptr);
}

// Exit Setup asks text 197; "&Yes" leaves without writing a changed choice.
TEST_F(DefaultLanguagePageTest, ExitSetupAsksTheDefaultLanguageQuestionAndWritesNothing) {
  InstallEnglishWithLegal();
  auto* page = OpenPage();
  ASSERT_TRUE(PickItem(*page, IDC_EXCEL_COMBO, "English (United States) Legal"));
  std::string asked;
  // The answer must be arranged before Exit Setup is pressed, because that press runs the modal
  // question and returns only after it has closed.
  test_driver::OnNextModal([&](Dialog& box) {
    asked = box.GetDlgItemText(IDC_MESSAGE_TEXT);
    EXPECT_TRUE(PressButton(box, IDOK));
  });
  ASSERT_TRUE(PressButton(*page, IDCANCEL));
  EXPECT_EQ(asked, App().LoadResString(IDS_CONFIRM_EXIT_DEFAULT_LANGUAGE));
  // The pick lived only in the page's chooser, which reaches the stored settings through Write in
  // OnOK; leaving by Exit Setup skips that step.
  EXPECT_EQ(StoredDefaults(), kStoredUsEnglish);
  auto* end = dynamic_cast<CSetupEndDlg*>(App().GetCurrentDialog());
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(IsVisible(*end, IDC_END_NOT_CHANGED));
}

}  // namespace
