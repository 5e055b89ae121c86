// Pictures of the frame, the message box and the interruption dialog, in
// English and in each resource-language module, written into the build tree
// (screenshots/) for people to look at: texts inside their controls,
// nothing overlapping, accented letters drawn.
#include <filesystem>
#include <string>

#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/wizard/about_dlg.h"
#include "setup/wizard/message_dlg.h"
#include "setup/wizard/screenshot_files.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/wizard_test_support.h"

namespace {

using namespace platform;
using wizard_test::App;
using wizard_test::ShotPath;
using wizard_test::Written;

// Saves pictures of dialogs, with the texts taken from the program or from a language module.
// `module_` is non-null only while a module is loaded.
class ScreenshotTest : public wizard_test::WizardTest {
 protected:
  // The source goes back to the program before the module is freed, so that no text is looked up
  // in an unloaded library. The module is still loaded here only if a test ended early.
  void TearDown() override {
    SetResourceSource(ProgramModule());
    if (module_ != nullptr) FreeLibrary(module_);
    wizard_test::WizardTest::TearDown();
  }

  void UseModule(std::uint32_t lcid) {
    module_ = LoadLibraryFromHostPath(std::string(LEX_MODULES_DIR) + "/" + std::to_string(lcid) + ".DLL");
    ASSERT_NE(module_, nullptr);
    ASSERT_TRUE(SetResourceSource(module_));
  }

  // Shows the message box, saves its picture and returns its text.
  std::string ShootMessage(std::uint32_t text, std::uint32_t style, const std::string& name) {
    // Filled by the handler while the box is open, because the control can no longer be read after
    // DoModal.
    std::string shown;
    CMessageDlg box(text, IDS_SETUP_TITLE, style);
    test_driver::OnNextModal([&](Dialog& dialog) {
      shown = dialog.GetDlgItemText(IDC_MESSAGE_TEXT);
      EXPECT_TRUE(test_driver::SaveScreenshot(dialog, ShotPath(name)));
      // Ends the box whatever buttons its style gives it; DoModal returns this value.
      dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    EXPECT_TRUE(Written(ShotPath(name))) << name;
    return shown;
  }

  // Leaves the page current. A test that goes on with another module has to delete it first.
  void ShootEndDialog(const std::string& name) {
    auto* end = new CSetupEndDlg;
    App().SetCurrentDialog(end);
    EXPECT_TRUE(test_driver::SaveScreenshot(*end, ShotPath(name)));
    EXPECT_TRUE(Written(ShotPath(name))) << name;
  }

  HMODULE module_ = nullptr;
};

TEST_F(ScreenshotTest, FrameWithTheInterruptionDialog) {
  auto* end = new CSetupEndDlg;
  App().SetCurrentDialog(end);
  // Takes the whole frame with the page inside it, where ShootEndDialog takes the page alone.
  EXPECT_TRUE(test_driver::SaveScreenshot(*frame, ShotPath("frame.png")));
  EXPECT_TRUE(Written(ShotPath("frame.png")));
}

TEST_F(ScreenshotTest, MessageBoxesAndAboutBox) {
  ShootMessage(IDS_CONFIRM_EXIT_INSTALL, 0x34, "message-0x34.png");
  ShootMessage(IDS_KIT_NOT_FOUND, 16, "message-16.png");
  ShootMessage(IDS_NO_ACCESS, MB_OKCANCEL | MB_ICONASTERISK | MB_DEFBUTTON2, "message-okcancel.png");
  ShootMessage(IDS_KIT_ENTRY_REFUSED, 16, "message-entry-refused.png");
  ShootMessage(IDS_REGISTRY_UNWRITABLE, 16, "message-registry-unwritable.png");
  CAboutDlg about(frame.get());
  // Must be in place before DoModal, which returns only when the handler has ended the dialog.
  test_driver::OnNextModal([&](Dialog& dialog) {
    EXPECT_TRUE(test_driver::SaveScreenshot(dialog, ShotPath("about.png")));
    dialog.EndDialog(IDOK);
  });
  about.DoModal();
  EXPECT_TRUE(Written(ShotPath("about.png")));
}

// Each round loads a module, takes both pictures and undoes everything, so the next language
// starts from the program's own resources.
TEST_F(ScreenshotTest, EachLanguageModule) {
  for (std::uint32_t lcid : {1040u, 1046u, 2070u}) {
    SCOPED_TRACE(lcid);
    UseModule(lcid);
    const std::string suffix = "-" + std::to_string(lcid) + ".png";
    const std::string text = ShootMessage(IDS_CONFIRM_EXIT_INSTALL, 0x34, "message" + suffix);
    // No match at position 0 means that the text does not begin with the English words, so it did
    // not come from the program's own resources.
    EXPECT_EQ(text.rfind("Are you sure", 0), std::string::npos) << "the module's own text";
    ShootEndDialog("end" + suffix);
    // The page goes while the module it was built from is still loaded, and the application must
    // not keep the dead pointer.
    delete App().GetCurrentDialog();
    App().SetCurrentDialog(nullptr);
    SetResourceSource(ProgramModule());
    FreeLibrary(module_);
    // Keeps TearDown from freeing the module a second time.
    module_ = nullptr;
  }
}

}  // namespace
