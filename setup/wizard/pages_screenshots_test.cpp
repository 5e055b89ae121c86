// Pictures of every page of the installation path, in English and in each
// resource-language module, written into the build tree (screenshots/) for
// people to look at: each page alone, and the frame with the first pages.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/testing/test_image.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/running_apps.h"
#include "setup/wizard/admin_folder_dlg.h"
#include "setup/wizard/apps_detected_dlg.h"
#include "setup/wizard/apps_still_detected_dlg.h"
#include "setup/wizard/disk_space_dlg.h"
#include "setup/wizard/insert_disk_dlg.h"
#include "setup/wizard/instructions_dlg.h"
#include "setup/wizard/progress_dlg.h"
#include "setup/wizard/recopy_dlg.h"
#include "setup/wizard/screenshot_files.h"
#include "setup/wizard/select_tools_dlg.h"
#include "setup/wizard/setup_mode_dlg.h"
#include "setup/wizard/setup_success_dlg.h"
#include "setup/wizard/welcome_dlg.h"
#include "setup/wizard/wizard_test_support.h"

namespace {

using namespace platform;
using wizard_test::App;
using wizard_test::ShotPath;
using wizard_test::Written;

// Holds a function rather than a finished page, so that a page is built only when its turn comes,
// from the application state and resource module in force at that moment.
struct Shot {
  const char* name;
  std::function<CSetupDlg*()> open;
};

class PagesScreenshotTest : public wizard_test::WizardTest {
 protected:
  // The base fixture is set up first; the values after it are the fixed state the pictures are
  // taken in, with 1034 (Spanish) as the kit language.
  void SetUp() override {
    WizardTest::SetUp();
    FillKit("Italian");
    App().m_bForeign = true;
    App().m_bAdminMode = App().m_bSharedCopy = false;
    App().m_nKitLanguage = 1034;
    App().m_strAdminDir = "C:\\Program Files\\Proofing Setup";
    App().m_strModuleDir = "Z:" + std::string(LEX_MODULES_DIR) + "/";
    // Turns the host directory into a Windows path on drive Z: a modules directory "/build/mods"
    // becomes "Z:\build\mods\".
    for (char& c : App().m_strModuleDir) c = c == '/' ? '\\' : c;
    App().SetSourceDir("A:\\");
  }

  // A localized kit with all four tools; `language` is the language package
  // the instructions page picks its row by.
  void FillKit(const char* language) {
    // The kit is emptied first because this runs in SetUp and again for each language module.
    // Packages left over would appear twice, and files left over would shift the indexes given out
    // below.
    CSetupKit& kit = App().m_kit;
    while (kit.GetPackageCount() > 0) kit.RemovePackageAt(0);
    while (kit.GetFileCount() > 0) kit.RemoveFile(0);
    CSetupFileArray files;
    std::uint16_t index = 0;
    for (const char* name : {"Spelling", "Thesaurus", "Hyphenation", "Grammar", "Foreign", "OtherSpanish", language}) {
      CSetupPackage package(name);
      files.push_back(CSetupFile(std::string(name) + ".LEX", std::string("C:\\T\\") + name, 1234567, 0, 1));
      package.AddFileIndex(index++);
      kit.AddPackage(package);
    }
    kit.AppendFiles(files);
  }
  // Also runs when a test stops at a failed ASSERT with a module still loaded. Resources are
  // switched back to the program before the module is freed, so that no lookup goes to an unloaded
  // module.
  void TearDown() override {
    SetResourceSource(ProgramModule());
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
    WizardTest::TearDown();
  }

  // The suffix keeps the runs apart on disk: the welcome page gives "page-welcome.png" in English
  // and "page-welcome-1040.png" for module 1040.
  void ShootAll(const std::string& suffix) {
    const Shot shots[] = {
        {"welcome", [] { return new CWelcomeDlg(); }},
        {"mode", [] { return new CSetupModeDlg(); }},
        {"select-tools", [] { return new CSelectToolsDlg(); }},
        // The page loads the module of the row it picks: the kit's language.
        {"instructions", [] { return new CInstructionsDlg(); }},
        {"apps-detected", [] { return new CAppsDetectedDlg(); }},
        {"apps-still-detected",
         [] {
           // Set before the page is built, so that the page finds five applications running.
           App().runningApps = kAppWord | kAppExcel | kAppPowerPoint | kAppProject | kAppOutlook;
           return new CAppsStillDetectedDlg();
         }},
        {"admin-folder", [] { return new CAdminFolderDlg(); }},
        {"recopy", [] { return new CRecopyDlg(); }},
        {"disk-space", [] { return new CDiskSpaceDlg(); }},
        {"insert-disk", [] { return new CInsertDiskDlg(2, nullptr); }},
        {"progress",
         [] {
           auto* page = new CProgressDlg();
           page->SetDlgItemText(IDC_CURRENT_FILE, "C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\ESSPELL.LEX");
           return page;
         }},
        {"success", [] { return new CSetupSuccessDlg(); }},
    };
    for (const Shot& shot : shots) {
      CSetupDlg* page = shot.open();
      App().SetCurrentDialog(page);
      const std::string path = ShotPath(std::string("page-") + shot.name + suffix + ".png");
      EXPECT_TRUE(test_driver::SaveScreenshot(*page, path)) << shot.name;
      EXPECT_TRUE(Written(path)) << path;
      if (std::string(shot.name) == "welcome") {
        EXPECT_TRUE(test_driver::SaveScreenshot(*frame, ShotPath("frame-welcome" + suffix + ".png")));
      }
      // The page is deleted while it is still the current dialog, because the progress page's
      // destructor turns dialog polling off only in that case. Clearing the current dialog first
      // would leave polling on for the pages that follow.
      delete page;
      App().SetCurrentDialog(nullptr);
      // The instructions page switches to a module of its own choice. That one is released and the
      // run's own source put back, or the later pages would appear in the wrong language.
      if (std::string(shot.name) == "instructions") {
        App().ReleaseResources();
        SetResourceSource(module_ != nullptr ? module_ : ProgramModule());
      }
    }
  }

  platform::testing::TestImage image;
  // The language module of the current run, null for the English one. Resetting it after each
  // FreeLibrary keeps TearDown from freeing it twice.
  HMODULE module_ = nullptr;
};

TEST_F(PagesScreenshotTest, EveryPageInEnglish) { ShootAll(""); }

TEST_F(PagesScreenshotTest, EveryPageInEachLanguageModule) {
  for (std::uint32_t lcid : {1040u, 1046u, 2070u}) {
    SCOPED_TRACE(lcid);
    module_ = LoadLibraryFromHostPath(std::string(LEX_MODULES_DIR) + "/" + std::to_string(lcid) + ".DLL");
    ASSERT_NE(module_, nullptr);
    ASSERT_TRUE(SetResourceSource(module_));
    App().m_nResourceLanguage = lcid;
    // 1046 (Brazil) and 2070 (Portugal) share one language package; 1040 takes the Italian one.
    FillKit(lcid == 1040 ? "Italian" : "Portugese");
    ShootAll("-" + std::to_string(lcid));
    SetResourceSource(ProgramModule());
    FreeLibrary(module_);
    module_ = nullptr;
  }
  App().m_nResourceLanguage = 0;
}

}  // namespace
