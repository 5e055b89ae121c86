// The wizard's transition table, walked row by row: each row puts the
// wizard state and the machine in a condition, opens a page, presses a
// button and names the page that must come next (docs/wizard.md holds the
// same table).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <typeinfo>

#include "platform/files/testing/test_image.h"
#include "platform/ui/test_driver.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/running_apps.h"
#include "setup/kit/setup_kit.h"
#include "setup/wizard/admin_folder_dlg.h"
#include "setup/wizard/apps_detected_dlg.h"
#include "setup/wizard/apps_still_detected_dlg.h"
#include "setup/wizard/default_language_dlg.h"
#include "setup/wizard/disk_space_dlg.h"
#include "setup/wizard/instructions_dlg.h"
#include "setup/wizard/progress_dlg.h"
#include "setup/wizard/recopy_dlg.h"
#include "setup/wizard/remove_dlg.h"
#include "setup/wizard/removed_files_dlg.h"
#include "setup/wizard/select_tools_dlg.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/setup_mode_dlg.h"
#include "setup/wizard/setup_success_dlg.h"
#include "setup/wizard/welcome_dlg.h"
#include "setup/wizard/wizard_flow.h"
#include "setup/wizard/wizard_test_support.h"

namespace {

namespace driver = platform::test_driver;
using wizard_test::App;

// A kit whose packages each hold one file of 1000 bytes in `folder`
// (C:\TOOLS\, or a macro's folder for a run that must pass the kit's
// confinement checks).
void FillKit(CSetupKit& kit, const std::string& name, std::initializer_list<const char*> packages,
             const std::string& folder = "C:\\TOOLS\\") {
  while (kit.GetPackageCount() > 0) kit.RemovePackageAt(0);
  while (kit.GetFileCount() > 0) kit.RemoveFile(0);
  // With the two loops above this empties the kit, so it can be filled again, as the "remove" row
  // does after SetUp.
  kit.RemoveAllDisks();
  kit.SetKitName(name);
  kit.AddDiskNamed("Disk 1");
  CSetupFileArray files;
  std::uint16_t index = 0;
  for (const char* package : packages) {
    CSetupPackage entry(package);
    const std::string file = std::string(package) + ".LEX";
    // Folder and name are joined without a separator: "C:\TOOLS\" gives C:\TOOLS\Spelling.LEX, the
    // file that some rows write to make the tool look installed. A folder passed in must therefore
    // bring its own backslash unless it is a macro.
    files.push_back(CSetupFile(file, folder + file, 1000, 0, 1));
    // A package names its file by position in the kit's list: Spelling gets 0, Thesaurus 1,
    // LexTool 2. This holds only because the list was emptied first and the files are appended in
    // the same order.
    entry.AddFileIndex(index++);
    kit.AddPackage(entry);
  }
  kit.AppendFiles(files);
}

// Adds a filled kit and a machine image to the wizard fixture. SetUp renews the wizard state but
// not the image, which lives as long as the test object.
class WizardFlowTest : public wizard_test::WizardTest {
 protected:
  // The base class goes first, so that it cannot overwrite the values set here.
  void SetUp() override {
    WizardTest::SetUp();
    TestApp().m_bAdminMode = TestApp().m_bForeign = TestApp().m_bSharedCopy = false;
    TestApp().m_bOverwrite = true;
    // The folder for the row with room on the drive; the rows that need a folder without
    // measurable space replace it.
    TestApp().m_strAdminDir = "C:\\ADMIN";
    FillKit(TestApp().m_kit, "Test", {"Spelling", "Thesaurus", "LexTool"});
  }
  static wizard_test::TestApp& TestApp() { return App(); }

  // Files and registry values written by one row are still there for the later ones, so the order
  // of the rows in kRows matters.
  platform::testing::TestImage image;
};

// Excel as Zezivi's spelling client, US English installed and stored as
// Excel's default.
void AddExcelWithUsEnglish(platform::testing::TestImage& image) {
  image.SetSystemValue("Software\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\Vendor\\Clients",
                       "C:\\Zezivi\\EXCEL.EXE", "");
  // Both values are written under the same language key, 1033 being US English.
  for (const char* value : {"Engine", "Dictionary"}) {
    image.SetSystemValue("SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1033\\Normal", value,
                         "C:\\Proof\\ENSPELL");
  }
  // "1033\Normal" repeats the end of the system key above; that is how the user's setting points
  // at the installed dictionary.
  image.SetUserValue("Software\\Zivuduvad\\Zezivi\\8.0\\Excel\\Spell Checker", "Speller", "1033\\Normal");
}

// One row of the table. `condition` runs before `open`, because pages such as the mode page
// already read the wizard state while they are being created. `button` is the control id to press,
// and `from` and `trigger` only label a failure.
struct FlowRow {
  const char* from;
  const char* trigger;
  std::function<void(platform::testing::TestImage&)> condition;
  std::function<CSetupDlg*()> open;
  int button;
  // A reference, because type_info objects cannot be copied; they last until the program ends.
  const std::type_info& next;
};

// Each condition starts from the fixture's state: a workstation kit with
// Spelling and Thesaurus, nothing installed, nothing running.
const FlowRow kRows[] = {
    {"instructions", "OK, administrative", [](auto&) { App().m_bAdminMode = true; },
     [] { return new CInstructionsDlg(); }, platform::IDOK, typeid(CAdminFolderDlg)},
    {"instructions", "OK, an application runs", [](auto&) { App().runningApps = kAppWord; },
     [] { return new CInstructionsDlg(); }, platform::IDOK, typeid(CAppsDetectedDlg)},
    {"instructions", "OK", [](auto&) {}, [] { return new CInstructionsDlg(); }, platform::IDOK, typeid(CWelcomeDlg)},
    {"applications detected", "Continue, still running", [](auto&) { App().runningApps = kAppExcel; },
     [] { return new CAppsDetectedDlg(); }, platform::IDOK, typeid(CAppsStillDetectedDlg)},
    {"applications detected", "Continue", [](auto&) {}, [] { return new CAppsDetectedDlg(); }, platform::IDOK,
     typeid(CWelcomeDlg)},
    {"applications still detected", "Continue, still running", [](auto&) { App().runningApps = kAppAccess; },
     [] { return new CAppsStillDetectedDlg(); }, platform::IDOK, typeid(CAppsStillDetectedDlg)},
    {"applications still detected", "Continue", [](auto&) {}, [] { return new CAppsStillDetectedDlg(); },
     platform::IDOK, typeid(CWelcomeDlg)},
    {"welcome", "Continue", [](auto&) {}, [] { return new CWelcomeDlg(); }, platform::IDOK, typeid(CSetupModeDlg)},
    {"mode", "Install", [](auto&) {}, [] { return new CSetupModeDlg(); }, platform::IDOK, typeid(CSelectToolsDlg)},
    {"mode", "Remove, a tool is there", [](auto& image) { image.WriteFile("drive_c/TOOLS/Spelling.LEX", "x"); },
     [] { return new CSetupModeDlg(); }, IDC_REMOVE, typeid(CRemoveDlg)},
    {"mode", "Change Default, Excel has a language", AddExcelWithUsEnglish, [] { return new CSetupModeDlg(); },
     IDC_CHANGE_DEFAULT, typeid(CDefaultLanguageDlg)},
    {"remove", "Yes",
     [](auto& image) {
       // The rows share one image: the tool an earlier row put in C:\TOOLS
       // goes, as the removal of a kit into that folder took it before.
       std::remove(image.Path("drive_c/TOOLS/Spelling.LEX").c_str());
       // Replaces the kit from SetUp, whose files lie in C:\TOOLS\. The destinations now start
       // with the macro, for example %TOOLDIR%Spelling.LEX.
       FillKit(App().m_kit, "Test", {"Spelling", "Thesaurus", "LexTool"}, "%TOOLDIR%");
     },
     [] { return new CRemoveDlg(); }, platform::IDOK, typeid(CRemovedFilesDlg)},
    {"removed files", "Continue, several languages left", [](auto&) { App().m_nRemovalOutcome = 2; },
     [] { return new CRemovedFilesDlg(); }, platform::IDOK, typeid(CDefaultLanguageDlg)},
    {"default language", "OK, nothing changed", AddExcelWithUsEnglish, [] { return new CDefaultLanguageDlg(); },
     platform::IDOK, typeid(CSetupEndDlg)},
    {"select tools", "OK, nothing there yet", [](auto&) {}, [] { return new CSelectToolsDlg(); }, platform::IDOK,
     typeid(CProgressDlg)},
    {"select tools", "OK, a tool is there", [](auto& image) { image.WriteFile("drive_c/TOOLS/Spelling.LEX", "x"); },
     [] { return new CSelectToolsDlg(); }, platform::IDOK, typeid(CRecopyDlg)},
    {"select tools", "OK, a tool is there, kit CompThes",
     [](auto& image) {
       image.WriteFile("drive_c/TOOLS/Spelling.LEX", "x");
       // Only the kit's name changes; packages and files stay. The name alone thus makes the
       // difference from the row before, which asks about copying again.
       App().m_kit.SetKitName("CompThes");
     },
     [] { return new CSelectToolsDlg(); }, platform::IDOK, typeid(CProgressDlg)},
    {"select tools", "OK, a tool is there, kit EngComp",
     [](auto& image) {
       image.WriteFile("drive_c/TOOLS/Spelling.LEX", "x");
       App().m_kit.SetKitName("EngComp");
     },
     [] { return new CSelectToolsDlg(); }, platform::IDOK, typeid(CProgressDlg)},
    {"recopy", "No", [](auto&) {}, [] { return new CRecopyDlg(); }, platform::IDNO, typeid(CProgressDlg)},
    {"recopy", "Yes", [](auto&) {}, [] { return new CRecopyDlg(); }, platform::IDYES, typeid(CProgressDlg)},
    {"administrative folder", "Continue, room on the drive", [](auto&) { App().m_bAdminMode = true; },
     [] { return new CAdminFolderDlg(); }, platform::IDOK, typeid(CProgressDlg)},
    {"administrative folder", "Continue, a folder that cannot be measured",
     [](auto&) {
       App().m_bAdminMode = true;
       // Replaces the C:\ADMIN that SetUp chose, so the same button now leads to the disk-space
       // page.
       App().m_strAdminDir = "Q:\\NOWHERE";
     },
     [] { return new CAdminFolderDlg(); }, platform::IDOK, typeid(CDiskSpaceDlg)},
    {"disk space", "Change Options, administrative", [](auto&) { App().m_bAdminMode = true; },
     [] { return new CDiskSpaceDlg(); }, IDC_CHANGE_OPTIONS, typeid(CAdminFolderDlg)},
    {"disk space", "Change Options", [](auto&) {}, [] { return new CDiskSpaceDlg(); }, IDC_CHANGE_OPTIONS,
     typeid(CSelectToolsDlg)},
    {"disk space", "Try Again, room now", [](auto&) {}, [] { return new CDiskSpaceDlg(); }, IDC_TRY_AGAIN,
     typeid(CProgressDlg)},
    {"disk space", "Try Again, still no room",
     [](auto&) {
       App().m_bAdminMode = true;
       // The same folder as in the administrative row above: trying again still finds no room, so
       // a disk-space page must be showing afterwards.
       App().m_strAdminDir = "Q:\\NOWHERE";
     },
     [] { return new CDiskSpaceDlg(); }, IDC_TRY_AGAIN, typeid(CDiskSpaceDlg)},
};

// Walks all rows in one test. A row sets its condition, opens its page, presses the button and
// compares the type of the page that is current afterwards.
TEST_F(WizardFlowTest, EveryRowOfTheTableLeadsToItsPage) {
  for (const FlowRow& row : kRows) {
    // Puts the row's name into each failure message, for example "mode: Install".
    SCOPED_TRACE(std::string(row.from) + ": " + row.trigger);
    // The framework has already called SetUp once, so each round first tears down and then sets up
    // again. The last round thus leaves a complete fixture for the framework's own TearDown.
    TearDown();
    SetUp();
    row.condition(image);
    CSetupDlg* page = row.open();
    App().SetCurrentDialog(page);
    // `page` must not be used after this, since a page may delete itself when its button is
    // pressed; the next one is fetched from the application.
    ASSERT_TRUE(driver::PressButton(*page, row.button));
    // Lets queued events run before the new page is examined.
    driver::ProcessEvents();
    CSetupDlg* next = App().GetCurrentDialog();
    // Stops the whole table, as the lines below need a page; a wrong type only marks its row and
    // the walk goes on.
    ASSERT_NE(next, nullptr);
    // Compares the exact class of the object, so a class derived from the expected one would not
    // pass.
    EXPECT_EQ(typeid(*next), row.next) << typeid(*next).name();
    EXPECT_TRUE(next->IsWindow());
  }
}

TEST_F(WizardFlowTest, TheRecopyAnswerIsKeptForTheWorker) {
  for (const auto& [button, overwrite] : {std::pair{platform::IDNO, false}, std::pair{platform::IDYES, true}}) {
    // Set back in each round, so that the "No" of one round is not carried into the next.
    TestApp().m_bOverwrite = true;
    App().SetCurrentDialog(new CRecopyDlg());
    ASSERT_TRUE(driver::PressButton(*App().GetCurrentDialog(), button));
    EXPECT_EQ(TestApp().m_bOverwrite, overwrite);
    // Deletes the page that followed the answer, because storing the next one does not remove it.
    delete App().GetCurrentDialog();
  }
}

// Checks CreateFirstPage alone: the pages are not made current, so each is deleted right after the
// check.
TEST_F(WizardFlowTest, TheStartTableOpensItsPage) {
  const std::pair<std::uint16_t, const std::type_info*> rows[] = {
      {IDD_INSTRUCTIONS, &typeid(CInstructionsDlg)}, {IDD_ADMIN_FOLDER, &typeid(CAdminFolderDlg)},
      {IDD_APPS_DETECTED, &typeid(CAppsDetectedDlg)}, {IDD_WELCOME, &typeid(CWelcomeDlg)},
      {IDD_SETUP_END, &typeid(CSetupEndDlg)}};
  for (const auto& [id, type] : rows) {
    CSetupDlg* page = CreateFirstPage(id);
    EXPECT_EQ(typeid(*page), *type) << id;
    delete page;
  }
}

// In administrative mode the button reads "OK", Finish is called once and no page follows.
// Otherwise it reads "Continue", Finish is not called and the default-language page opens.
TEST_F(WizardFlowTest, SuccessEndsAnAdministrativeRunAndOtherwiseOpensTheDefaultLanguagePage) {
  for (bool admin : {true, false}) {
    // Has to be set before the page is made, since OnInitDialog chooses the button's label from
    // it.
    TestApp().m_bAdminMode = admin;
    // Cleared so that a true value below can only come from pressing the button.
    TestApp().m_bDefaultLanguageStep = false;
    TestApp().finishCalls = 0;
    App().SetCurrentDialog(new CSetupSuccessDlg());
    EXPECT_EQ(driver::ControlText(*App().GetCurrentDialog(), platform::IDOK), admin ? "OK" : "Continue");
    ASSERT_TRUE(driver::PressButton(*App().GetCurrentDialog(), platform::IDOK));
    EXPECT_EQ(TestApp().finishCalls, admin ? 1 : 0);
    EXPECT_EQ(TestApp().m_bDefaultLanguageStep, !admin);
    if (admin) {
      EXPECT_EQ(App().GetCurrentDialog(), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<CDefaultLanguageDlg*>(App().GetCurrentDialog()), nullptr);
    }
    // Finish destroyed the frame: make a new one for the next case.
    TearDown();
    SetUp();
  }
}

TEST_F(WizardFlowTest, ExitConfirmedOnAnyPageEndsOnTheInterruptionPage) {
  const std::function<CSetupDlg*()> pages[] = {
      [] { return new CWelcomeDlg(); },        [] { return new CSetupModeDlg(); },
      [] { return new CSelectToolsDlg(); },    [] { return new CInstructionsDlg(); },
      [] { return new CAppsDetectedDlg(); },   [] { return new CAppsStillDetectedDlg(); },
      [] { return new CAdminFolderDlg(); },    [] { return new CRecopyDlg(); },
      [] { return new CDiskSpaceDlg(); },
  };
  // Answers the exit question of all the pages with yes; the loop does not call SetUp again, so
  // setting it once is enough.
  TestApp().scriptedAnswer = true;
  for (const auto& open : pages) {
    CSetupDlg* page = open();
    App().SetCurrentDialog(page);
    // Copied before the button is pressed, because the messages below need it when the page may
    // already be gone.
    const std::string caption = page->GetWindowText();
    ASSERT_TRUE(driver::PressButton(*page, platform::IDCANCEL)) << caption;
    driver::ProcessEvents();
    EXPECT_NE(dynamic_cast<CSetupEndDlg*>(App().GetCurrentDialog()), nullptr) << caption;
    // Removes the interruption page, so that the next round starts with its own page alone.
    delete App().GetCurrentDialog();
  }
}

}  // namespace
