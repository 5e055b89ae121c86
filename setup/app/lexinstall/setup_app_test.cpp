// The interactive start: what the program shows before the wizard's pages
// take over, on a real image with the program's own resources.
#include "setup/app/lexinstall/setup_app.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/testing/test_image.h"
#include "platform/res/module.h"
#include "platform/ui/test_driver.h"
#include "platform/ui/ui_test_environment.h"
#include "platform/ui/window.h"
#include "platform/win_types.h"
#include "resources/embedded_resources.h"
#include "resources/resource_ids.h"
#include "setup/kit/setup_kit.h"
#include "setup/wizard/setup_dlg.h"
#include "setup/wizard/setup_end_dlg.h"

namespace {

namespace driver = platform::test_driver;

// Each test gets a fresh image and puts on it just what its start needs: a kit, Zezivi's registry
// value, both or neither. What is left out decides which way InitInstance goes.
class SetupAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto res = resources::LexinstallResourceData();
    ASSERT_TRUE(platform::SetProgramResources(res.data(), res.size()));
    platform::SetResourceSource(platform::ProgramModule());
  }

  // The packages carry a name and no files, which is enough for start-up: it loads the kit and
  // picks a dialog but copies nothing.
  void WriteKit(std::initializer_list<const char*> packages) {
    CSetupKit kit("Test");
    for (const char* name : packages) kit.AddPackage(CSetupPackage(name));
    image.MakeFolder("drive_c/KIT");
    ASSERT_TRUE(kit.Save(image.Path("drive_c/KIT/SETUP.KIT")));
  }
  // This one registry value is what the tests use to make Zezivi count as installed. The
  // administrative folder is derived from it too: C:\Office gives C:\Office\PROOF.
  void InstallZezivi() {
    image.MakeFolder("drive_c/Office");
    image.SetSystemValue("Software\\Zivuduvad\\Zezivi\\8.0", "BinDirPath", "C:\\Office");
  }

  // Runs start-up; the message box it is expected to show is answered with
  // OK and its text kept.
  bool Start(CSetupApp& app, bool expectMessage = false) {
    // The answer has to be queued before InitInstance, because the message box is modal and
    // start-up does not come back until it is closed.
    if (expectMessage) {
      driver::OnNextModal([this](platform::Dialog& box) {
        message = driver::ControlText(box, 1001);
        driver::PressEnter(box);
      });
    }
    return app.InitInstance();
  }

  // Leaves the first page through the exit confirmation ("&Yes"), when it
  // is not the interruption dialog already.
  void ExitSetup(CSetupApp& app) {
    // After a failed start the interruption dialog is already showing, and there is nothing to
    // confirm. Otherwise the confirmation's answer is queued first, since Escape opens a modal
    // box.
    ASSERT_NE(app.GetCurrentDialog(), nullptr);
    if (dynamic_cast<CSetupEndDlg*>(app.GetCurrentDialog()) != nullptr) return;
    driver::OnNextModal([](platform::Dialog& box) { driver::PressButton(box, platform::IDOK); });
    driver::PressEscape(*app.GetCurrentDialog());
    driver::ProcessEvents();
  }

  // OK on the interruption dialog ends setup: the dialog goes and the frame
  // with it.
  void EndWithOk(CSetupApp& app) {
    // Ending takes two steps: reach the interruption dialog, then press OK on it. The window
    // pointer must be null afterwards, which shows that the frame was closed and not just the
    // dialog.
    ExitSetup(app);
    ASSERT_NE(app.GetCurrentDialog(), nullptr);
    driver::PressEnter(*app.GetCurrentDialog());
    driver::ProcessEvents();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
  }

  platform::testing::TestImage image;
  std::string message;
};

TEST_F(SetupAppTest, OpensTheFrameAndTheFirstPage) {
  WriteKit({"Spelling", "LexTool"});
  InstallZezivi();
  CSetupApp app("WEXO \"C:\\KIT\" \"C:\\SETUP\\SETUP.EXE\"");
  EXPECT_FALSE(app.IsUnattendedStart());
  ASSERT_TRUE(Start(app));
  EXPECT_EQ(message, "");
  ASSERT_NE(app.m_pMainWnd, nullptr);
  EXPECT_EQ(app.m_pMainWnd->GetWindowText(), "Proofing Tools Setup");
  EXPECT_EQ(app.FirstDialogId(), IDD_WELCOME);
  EXPECT_NE(app.GetCurrentDialog(), nullptr);
  EXPECT_TRUE(app.m_bSharedCopy);
  EndWithOk(app);
}

// Zezivi is installed here so that the kit is the only thing wanting. InitInstance still returns
// true, because the interruption dialog needs the message loop.
TEST_F(SetupAppTest, AMissingKitIsReportedThenSetupEnds) {
  InstallZezivi();
  CSetupApp app("WEXO \"C:\\NOKIT\" \"C:\\SETUP\\SETUP.EXE\"");
  ASSERT_TRUE(Start(app, true));
  EXPECT_NE(message.find("Setup.kit"), std::string::npos) << message;
  EXPECT_EQ(app.FirstDialogId(), IDD_SETUP_END);
  EXPECT_NE(app.GetCurrentDialog(), nullptr);
  EndWithOk(app);
}

// The kit loads, so start-up gets past the first check and stops at the second one.
TEST_F(SetupAppTest, AMachineWithoutZeziviIsReportedThenSetupEnds) {
  WriteKit({"Spelling"});
  CSetupApp app("WEXO \"C:\\KIT\" \"C:\\SETUP\\SETUP.EXE\"");
  ASSERT_TRUE(Start(app, true));
  EXPECT_NE(message.find("unable to locate Zivuduvad Zezivi 97"), std::string::npos) << message;
  EXPECT_EQ(app.FirstDialogId(), IDD_SETUP_END);
  EndWithOk(app);
}

TEST_F(SetupAppTest, AnAdministrativeStartOpensTheFolderPage) {
  WriteKit({"Spelling", "Network"});
  InstallZezivi();
  CSetupApp app("WEXO \"C:\\KIT\" \"C:\\SETUP\\SETUP.EXE\" /A");
  ASSERT_TRUE(Start(app));
  EXPECT_TRUE(app.m_bAdminMode);
  EXPECT_EQ(app.m_strAdminDir, "C:\\Office\\PROOF");
  EXPECT_EQ(app.FirstDialogId(), IDD_ADMIN_FOLDER);
  EndWithOk(app);
}

// InitInstance is not called: the question depends on the two flags alone. In the third case both
// are set, and the text about the default language wins over the one about removal.
TEST_F(SetupAppTest, TheExitConfirmationNamesTheStepAndAnswersYesOrNo) {
  CSetupApp app("WEXO \"C:\\KIT\" \"C:\\SETUP\\SETUP.EXE\"");
  const struct {
    bool defaultLanguageStep;
    bool removing;
    bool yes;
    const char* text;
  } cases[] = {
      {false, false, true, "not yet completed installation"},
      {false, true, false, "not yet completed the removal"},
      {true, true, true, "not changed your default language settings"},
  };
  for (const auto& c : cases) {
    app.m_bDefaultLanguageStep = c.defaultLanguageStep;
    app.m_bRemoving = c.removing;
    std::string shown;
    driver::OnNextModal([&](platform::Dialog& box) {
      shown = driver::ControlText(box, 1001);
      driver::PressButton(box, c.yes ? platform::IDOK : platform::IDCANCEL);
    });
    EXPECT_EQ(app.ConfirmExit(), c.yes);
    EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
  }
}

// The kit folder does not exist, so the run fails without a message box and the reason is left in
// the outcome. ExitInstance is called by hand, as no message loop runs here.
TEST_F(SetupAppTest, TheUnattendedStartShowsNoWindowAndReportsItsResult) {
  CSetupApp app("WEXO \"C:\\NOKIT\" \"C:\\SETUP\\SETUP.EXE\" /S");
  EXPECT_TRUE(app.IsUnattendedStart());
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(app.ExitInstance(), kUnattendedKitUnreadable);
  EXPECT_NE(app.DescribeOutcome().find("C:\\NOKIT\\SETUP.KIT"), std::string::npos);
}

}  // namespace
