// The Lexipicker dialog driven as a user would: the rows it shows, what OK
// writes, that Cancel writes nothing, the About entry and box, the hidden
// Help button, and its texts from a language module.
#include "picker/selector/selector_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "langdefault/language_test_image.h"
#include "picker/selector/selector_app.h"
#include "picker/selector/selector_test_support.h"
#include "platform/ui/window_styles.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"

namespace {

using langtest::kExcelUser;
using langtest::kPowerPointUser;
using langtest::kAccess;
using langtest::kOutlookUser;
using langtest::AllClients;
using langtest::Clients;
using langtest::HiveKey;
using langtest::Join;
using langtest::Speller;
using platform::test_driver::PickItem;
using platform::test_driver::PressButton;
using selector_test::ReadRow;
using selector_test::Row;
using selector_test::RunSelector;
using Names = std::vector<std::string>;


// Every application is a client but Outlook; Access has no key.
std::string SystemKeys() {
  // German Legal is listed ahead of German Normal here, whereas the rows are expected to show
  // Normal first.
  return Join({Clients({"C:\\Zezivi\\Office\\EXCEL.EXE", "C:\\Zezivi\\Office\\POWERPNT.EXE",
                        "C:\\Zezivi\\Office\\MSACCESS.EXE"}),
               Speller(1033, "NORMAL"), Speller(1031, "LEGAL"), Speller(1031, "NORMAL"), Speller(3082, "COMPLETE")});
}
// Outlook has a stored setting although SystemKeys does not list it as a client. Its row must
// therefore be disabled because of the client list, not for want of a setting.
std::string UserKeys() {
  return Join({HiveKey(kExcelUser).String("Speller", "3082\\Complete"),
               HiveKey(kPowerPointUser).Dword("Language ID", 1031),
               HiveKey(kOutlookUser).String("Speller", "1033\\Normal")});
}

// The resources are in place before a test body runs and outlive it, since each dialog takes its
// texts from them. Every test makes images of its own, so the registry cache is emptied
// afterwards; otherwise the next test could read the keys of an image that is gone.
class SelectorDlgTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::RegistryFlushCache(); }
  selector_test::ProgramResources resources_;
};

TEST_F(SelectorDlgTest, ShowsEachApplicationsChoicesAndDefault) {
  platform::testing::TestImage image(SystemKeys(), UserKeys());
  const Names all = {"English (United States)", "German (Standard)", "German (Standard) Legal",
                     "Spanish (Modern Sort) Complete"};
  const Names normal = {"English (United States)", "German (Standard)"};
  std::vector<Row> rows;
  // Starts as true so that the check below fails if the callback does not get to run.
  bool helpVisible = true;
  std::string caption;
  // The callback runs while the dialog is open and has to close it, or the modal loop would not
  // end. What the test needs is copied out, because the dialog no longer exists once RunSelector
  // returns.
  const int result = RunSelector([&](CSelectorDlg& dialog) {
    for (ZeziviApp app : kChooserRowOrder) rows.push_back(ReadRow(dialog, app));
    helpVisible = platform::test_driver::IsVisible(dialog, ID_HELP);
    // A hidden button cannot be pressed, which the driver reports as false.
    EXPECT_FALSE(PressButton(dialog, ID_HELP));
    caption = dialog.GetWindowText();
    EXPECT_FALSE(dialog.GetIcon().isNull());
    PressButton(dialog, platform::IDCANCEL);
  });
  EXPECT_EQ(result, platform::IDCANCEL);
  EXPECT_EQ(caption, "Lexipicker");
  EXPECT_FALSE(helpVisible);
  // The loop below uses the same index for `rows` and `expected`, so the counts have to agree
  // before it starts.
  ASSERT_EQ(rows.size(), 4u);
  // In the order of kChooserRowOrder: Excel, Access, Outlook, PowerPoint. A disabled row still
  // lists its languages but has none selected.
  struct Expected {
    const char* what;
    Names items;
    const char* selected;
    bool enabled;
  } expected[] = {
      {"Excel", all, "Spanish (Modern Sort) Complete", true},
      {"Access: a client without a key", normal, "", false},
      {"Outlook: not a client", all, "", false},
      {"PowerPoint", normal, "German (Standard)", true},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    EXPECT_EQ(rows[i].items, expected[i].items);
    EXPECT_EQ(rows[i].selected, expected[i].selected);
    EXPECT_EQ(rows[i].enabled, expected[i].enabled);
    EXPECT_EQ(rows[i].labelEnabled, expected[i].enabled);
    EXPECT_FALSE(rows[i].editOrSpinVisible);
    EXPECT_EQ(rows[i].editText, expected[i].selected);
  }
}

TEST_F(SelectorDlgTest, OkWritesEveryAvailableApplicationInItsForm) {
  // SystemKeys leaves Access without a key and so unavailable. The key added here makes its row
  // usable.
  platform::testing::TestImage image(Join({SystemKeys(), HiveKey(kAccess).Dword("Language ID", 1033)}), UserKeys());
  const int result = RunSelector([&](CSelectorDlg& dialog) {
    EXPECT_TRUE(PickItem(dialog, IDC_EXCEL_COMBO, "German (Standard) Legal"));
    EXPECT_TRUE(PickItem(dialog, IDC_ACCESS_COMBO, "German (Standard)"));
    // A disabled row cannot be changed.
    EXPECT_FALSE(PickItem(dialog, IDC_OUTLOOK_COMBO, "German (Standard) Legal"));
    PressButton(dialog, platform::IDOK);
  });
  EXPECT_EQ(result, platform::IDOK);
  // The length of 11 takes in the terminating NUL, which the registry stores: ten characters of
  // 1031\Legal and one more. For 1033\Normal below it is 11 + 1 = 12.
  EXPECT_EQ(langtest::ReadStored(platform::HKEY_CURRENT_USER, kExcelUser, "Speller").data,
            std::string("1031\\Legal", 11));
  EXPECT_EQ(langtest::ReadStored(platform::HKEY_LOCAL_MACHINE, kAccess, "Language ID").data,
            langtest::DwordBytes(1031));
  // Unchanged, and written all the same; Outlook, unavailable, is left alone.
  EXPECT_EQ(langtest::ReadStored(platform::HKEY_CURRENT_USER, kPowerPointUser, "Language ID").data,
            langtest::DwordBytes(1031));
  // Still the value from UserKeys.
  EXPECT_EQ(langtest::ReadStored(platform::HKEY_CURRENT_USER, kOutlookUser, "Speller").data,
            std::string("1033\\Normal", 12));
}

// Each way out is tried after a change has been made, so there is something that could be written
// by mistake.
TEST_F(SelectorDlgTest, EveryWayOutButOkLeavesTheRegistryByteForByte) {
  const struct {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*leave)(CSelectorDlg&);
  } ways[] = {
      {"Cancel", [](CSelectorDlg& d) { PressButton(d, platform::IDCANCEL); }},
      {"Escape", [](CSelectorDlg& d) { platform::test_driver::PressEscape(d); }},
      {"close box", [](CSelectorDlg& d) { platform::test_driver::PressCloseBox(d); }},
      {"Close in the system menu", [](CSelectorDlg& d) { d.OnSysCommand(platform::SC_CLOSE); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    platform::testing::TestImage image(SystemKeys(), UserKeys());
    const std::string user = image.ReadFile("user.reg");
    const std::string system = image.ReadFile("system.reg");
    const int result = RunSelector([&](CSelectorDlg& dialog) {
      EXPECT_TRUE(PickItem(dialog, IDC_EXCEL_COMBO, "German (Standard) Legal"));
      // Shows that the pick reached the chooser, without which the unchanged files would prove
      // little. Counting Normal, Concise, Complete, Medical, Legal from 0 gives Legal the number
      // 4.
      EXPECT_EQ(dialog.Chooser().Current(ZeziviApp::Excel).variant, 4);
      way.leave(dialog);
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_EQ(image.ReadFile("user.reg"), user);
    EXPECT_EQ(image.ReadFile("system.reg"), system);
  }
}

// The first system has an installed language and an Access key but no client list; the second is
// just what AllClients gives, with no Speller added. The user's hive holds settings for Excel,
// PowerPoint and Outlook both times, so a stored setting alone must not enable a row.
TEST_F(SelectorDlgTest, WithoutSpellingClientsEveryRowIsDisabledAndOkWritesNothing) {
  for (const std::string& system :
       {Join({Speller(1033, "NORMAL"), HiveKey(kAccess).Dword("Language ID", 1033)}), AllClients()}) {
    platform::testing::TestImage image(system, UserKeys());
    const std::string user = image.ReadFile("user.reg");
    const std::string systemBefore = image.ReadFile("system.reg");
    std::vector<Row> rows;
    const int result = RunSelector([&](CSelectorDlg& dialog) {
      for (ZeziviApp app : kChooserRowOrder) rows.push_back(ReadRow(dialog, app));
      PressButton(dialog, platform::IDOK);
    });
    EXPECT_EQ(result, platform::IDOK);
    for (const Row& row : rows) {
      EXPECT_FALSE(row.enabled);
      EXPECT_FALSE(row.labelEnabled);
      EXPECT_EQ(row.selected, "");
    }
    // With no row available, OK must leave the files as they are, not save them again with the
    // same content.
    EXPECT_EQ(image.ReadFile("user.reg"), user);
    EXPECT_EQ(image.ReadFile("system.reg"), systemBefore);
  }
}

TEST_F(SelectorDlgTest, TheSystemMenuOpensTheAboutBox) {
  platform::testing::TestImage image(SystemKeys(), UserKeys());
  std::vector<std::pair<std::uint32_t, std::string>> menu;
  std::string aboutCaption, aboutVersion;
  bool aboutWasShown = false, stillOpenAfterAbout = false;
  const int result = RunSelector([&](CSelectorDlg& dialog) {
    menu = platform::test_driver::SystemMenuItems(dialog);
    // Has to be set up before the menu entry is chosen: choosing it runs the box modally and
    // returns once this callback has closed it.
    platform::test_driver::OnNextModal([&](platform::Dialog& about) {
      aboutWasShown = true;
      aboutCaption = about.GetWindowText();
      for (const auto& control : about.Controls()) {
        // The version line is found by how it starts, so the test does not depend on the control's
        // id.
        if (control->GetWindowText().rfind("Lexipicker Version", 0) == 0) aboutVersion = control->GetWindowText();
      }
      PressButton(about, platform::IDOK);
    });
    EXPECT_TRUE(platform::test_driver::ChooseSystemMenuItem(dialog, IDM_ABOUTBOX));
    // Read after the box has closed, to show that its OK did not end the main dialog as well.
    stillOpenAfterAbout = dialog.IsWindowVisible();
    // Any other system command gets the default handling: Close cancels.
    dialog.OnSysCommand(platform::SC_CLOSE);
  });
  EXPECT_TRUE(aboutWasShown);
  EXPECT_EQ(aboutCaption, "About Lexipicker");
  EXPECT_EQ(aboutVersion, "Lexipicker Version 1.0");
  EXPECT_TRUE(stillOpenAfterAbout);
  EXPECT_EQ(result, platform::IDCANCEL);
  // The first pair is the separator, with neither command nor text. 16 is IDM_ABOUTBOX, 0x0010,
  // and the ampersand marks the access key.
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {{0u, ""}, {16u, "&About Lexipicker..."}};
  EXPECT_EQ(menu, expected);
}

TEST_F(SelectorDlgTest, TheApplicationShowsTheDialogOnceAndEnds) {
  platform::testing::TestImage image(SystemKeys(), UserKeys());
  CSelectorApp app;
  platform::test_driver::OnNextModal([&](platform::Dialog& dialog) {
    // OnInitDialog makes the dialog the main window because the application has none yet.
    // InitInstance clears the pointer again before its local dialog object is destroyed, which the
    // last check confirms.
    EXPECT_EQ(app.m_pMainWnd, &dialog);
    PressButton(dialog, platform::IDOK);
  });
  // False is the normal result here and not a failure: it keeps the application from starting a
  // message loop of its own.
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(app.Response(), platform::IDOK);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

// Does without the fixture, whose resources are loaded with no language chosen. Here each round
// loads those of one module.
TEST(SelectorDlgLanguages, ModulesTranslateTheDialogAndTheLanguageNames) {
  const struct {
    std::uint32_t lcid;
    const char* label;     // Excel's label
    // The accented letters are single bytes here, E7 and E3, unlike the UTF-8 of the command-line
    // listing. The variant "Complete" is not translated.
    const char* spanish;   // "Spanish (Modern Sort) Complete" in the module's language
    const char* aboutItem;
  } modules[] = {
      {1040, "Zivuduvad Excel:", "Spagnolo (ordinamento moderno) Complete", "&Informazioni su Lexipicker..."},
      {1046, "Zivuduvad Excel:", "Espanhol (classifica\xE7\xE3o moderna) Complete", "&Sobre o Lexipicker..."},
      {2070, "Zivuduvad Excel:", "Espanhol (ordena\xE7\xE3o moderna) Complete", "&Acerca do Lexipicker..."},
  };
  for (const auto& m : modules) {
    SCOPED_TRACE(m.lcid);
    // Created before the dialog, which takes its texts from the resources, and released at the end
    // of the round.
    selector_test::ProgramResources resources(m.lcid);
    platform::testing::TestImage image(SystemKeys(), UserKeys());
    Row excel;
    std::string label, about;
    RunSelector([&](CSelectorDlg& dialog) {
      excel = ReadRow(dialog, ZeziviApp::Excel);
      label = dialog.GetDlgItemText(IDC_EXCEL_LABEL);
      // The About entry is the last one in the system menu, after the separator.
      about = platform::test_driver::SystemMenuItems(dialog).back().second;
      PressButton(dialog, platform::IDCANCEL);
    });
    EXPECT_EQ(label, m.label);
    EXPECT_EQ(excel.selected, m.spanish);
    EXPECT_EQ(about, m.aboutItem);
  }
}

}  // namespace
