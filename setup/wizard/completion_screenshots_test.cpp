// Pictures of the removal and completion pages on a real image (a Spanish
// kit installed, US English of another vendor beside it, Word's executable
// in the Zezivi folder), in English and in each resource-language module,
// written into the build tree (screenshots/) for people to look at.
#include <filesystem>
#include <string>

#include "platform/res/module.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/wizard/default_language_dlg.h"
#include "setup/wizard/language_changed_dlg.h"
#include "setup/wizard/remove_dlg.h"
#include "setup/wizard/removed_files_dlg.h"
#include "setup/wizard/screenshot_files.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/wizard_image_support.h"

namespace {

using namespace platform;
using wizard_test::App;
using wizard_test::ShotPath;

class CompletionScreenshotTest : public wizard_test::ImageWizardTest {
 protected:
  void SetUp() override {
    ImageWizardTest::SetUp();
    InstallKit(wizard_test::OneLanguageKit{});
    RegisterOtherSpeller(1033, "Normal");
    RegisterOtherSpeller(1033, "Legal");
    PutFile(WordDir() + "winword.exe", "word");
  }
  // The resource source returns to the program's own module before the loaded one is freed, so
  // that no lookup goes to an unloaded module. The App() fields changed by the pictures are put
  // back as well.
  void TearDown() override {
    SetResourceSource(ProgramModule());
    if (module_ != nullptr) FreeLibrary(module_);
    App().m_nResourceLanguage = 0;
    App().m_strManualPackage = "OtherEnglish";
    App().m_bRemoving = App().m_bDefaultLanguageStep = false;
    ImageWizardTest::TearDown();
  }

  // Puts the module for `lcid` in force and keeps its handle in module_. An earlier handle is
  // overwritten, so the caller must have freed it.
  void UseModule(std::uint32_t lcid) {
    module_ = LoadLibraryFromHostPath(std::string(LEX_MODULES_DIR) + "/" + std::to_string(lcid) + ".DLL");
    ASSERT_NE(module_, nullptr);
    ASSERT_TRUE(SetResourceSource(module_));
    App().m_nResourceLanguage = lcid;
  }

  // Shows the page, saves its picture and deletes it.
  template <typename Page>
  void Shoot(const std::string& name) {
    auto* page = new Page;
    App().SetCurrentDialog(page);
    const std::string path = ShotPath(name);
    EXPECT_TRUE(test_driver::SaveScreenshot(*page, path)) << name;
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(path, error), 100u) << name;
    delete page;
  }

  // The order of the steps counts: each page is created under the App() state set just above it.
  // The two CLanguageChangedDlg pictures differ only in m_strManualPackage, "OtherDanish" and then
  // "OtherAll". The state stays changed at the end, so another call needs it reset first.
  void ShootAll(const std::string& suffix) {
    Shoot<CRemoveDlg>("remove" + suffix);
    App().m_nRemovalOutcome = 2;
    Shoot<CRemovedFilesDlg>("removed" + suffix);
    App().m_bRemoving = false;
    App().m_bDefaultLanguageStep = true;
    Shoot<CDefaultLanguageDlg>("default-language" + suffix);
    App().m_strManualPackage = "OtherDanish";
    Shoot<CSetupEndDlg>("end-manual" + suffix);
    Shoot<CLanguageChangedDlg>("changed" + suffix);
    App().m_strManualPackage = "OtherAll";
    Shoot<CLanguageChangedDlg>("changed-all" + suffix);
  }

  // Owned by the fixture; null while the program's own resources are in use.
  HMODULE module_ = nullptr;
};

TEST_F(CompletionScreenshotTest, English) { ShootAll(".png"); }

TEST_F(CompletionScreenshotTest, EachLanguageModule) {
  for (std::uint32_t lcid : {1040u, 1046u, 2070u}) {
    SCOPED_TRACE(lcid);
    UseModule(lcid);
    // Undoes what the previous round's ShootAll left behind, so that each language starts from the
    // same state.
    App().m_strManualPackage = "OtherEnglish";
    App().m_bRemoving = App().m_bDefaultLanguageStep = false;
    ShootAll("-" + std::to_string(lcid) + ".png");
    SetResourceSource(ProgramModule());
    FreeLibrary(module_);
    // Cleared so that TearDown does not free the same module a second time.
    module_ = nullptr;
  }
}

}  // namespace
