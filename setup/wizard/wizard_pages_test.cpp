// The pages' own rules, where a mistake would show wrong figures or texts:
// the space lines, the tools sentence, the product names, the folder check,
// the running-application columns and the instructions-language rows.
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "platform/files/testing/test_image.h"
#include "platform/ui/test_driver.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/running_apps.h"
#include "setup/wizard/admin_folder_dlg.h"
#include "setup/wizard/apps_still_detected_dlg.h"
#include "setup/wizard/disk_space_dlg.h"
#include "setup/wizard/instructions_dlg.h"
#include "setup/wizard/product_name.h"
#include "setup/wizard/progress_dlg.h"
#include "setup/wizard/select_tools_dlg.h"
#include "setup/wizard/setup_mode_dlg.h"
#include "setup/wizard/setup_success_dlg.h"
#include "setup/wizard/wizard_test_support.h"

namespace {

namespace driver = platform::test_driver;
using wizard_test::App;

// A network path is cut after server and share, with dots for the rest. A server with no share
// behind it leaves just three backslashes and the dots.
TEST(SelectToolsRules, TheDriveOfTheSpaceLine) {
  EXPECT_EQ(CSelectToolsDlg::DriveText("D:\\PROOF\\"), "D:\\");
  EXPECT_EQ(CSelectToolsDlg::DriveText("\\\\SRV\\SHARE\\PROOF\\"), "\\\\SRV\\SHARE\\...");
  EXPECT_EQ(CSelectToolsDlg::DriveText("\\\\SERVER\\TOOLS\\PROOF\\"), "\\\\SERVER\\TOOLS\\...");
  EXPECT_EQ(CSelectToolsDlg::DriveText("\\\\SERVER"), "\\\\\\...");
}

TEST(SelectToolsRules, TheToolsSentenceNamesTheToolsTheKitHas) {
  const std::string text =
      "Select the Proofing Tools you wish to install. Please note that Zivuduvad Word is the only Zezivi "
      "application that can use %s %s and %s.";
  // The count picks a case and is not the number of tools named: 1 and 2 each name one tool, 3
  // names two and 4 names three. Placeholders that are not used must vanish together with the
  // words that join them.
  const struct {
    int count;
    const char* ending;
  } cases[] = {{1, "can use Thesaurus."},
               {2, "can use Hyphenation."},
               {3, "can use Hyphenation and Thesaurus."},
               {4, "can use Hyphenation, Thesaurus and Grammar."}};
  for (const auto& c : cases) {
    const std::string sentence = CSelectToolsDlg::ToolsSentence(text, c.count, "Thesaurus", "Hyphenation", "Grammar");
    // Only the end is compared, so the sentence must be at least as long as the ending; for a
    // shorter one the subtraction wraps and substr throws.
    EXPECT_EQ(sentence.substr(sentence.size() - std::string(c.ending).size()), c.ending) << sentence;
  }
  // With 0 there is no tool to name, so the whole second sentence goes, and so does the space
  // before it.
  EXPECT_EQ(CSelectToolsDlg::ToolsSentence(text, 0, "Thesaurus", "Hyphenation", "Grammar"),
            "Select the Proofing Tools you wish to install.");
}

TEST(DiskSpaceRules, TheDriveRowInUnitsOfAThousandBytes) {
  EXPECT_EQ(CDiskSpaceDlg::DriveRow("C:\\", 2500000, 1200000), "  C:\\\t2500 K\t1200 K\t1300 K");
  // A second figure of 0 turns all three columns into dashes, although the first figure is known.
  // In the row above, the third column is the difference: 2500 K less 1200 K is 1300 K.
  EXPECT_EQ(CDiskSpaceDlg::DriveRow("C:\\", 2500000, 0), "  C:\\\t------\t------\t------");
  // Beyond 4 GB the figures are still right (counted in 64 bits).
  EXPECT_EQ(CDiskSpaceDlg::DriveRow("E:\\", 5000000000ULL, 4999000000ULL), "  E:\\\t5000000 K\t4999000 K\t1000 K");
  // Unlike DriveText, the label has no dots after the share, and a server without a share stays
  // whole.
  EXPECT_EQ(CDiskSpaceDlg::DriveLabel("\\\\SRV\\SHARE\\PROOF\\"), "\\\\SRV\\SHARE");
  EXPECT_EQ(CDiskSpaceDlg::DriveLabel("\\\\SRV"), "\\\\SRV");
}

TEST(ProductNameRules, TheTableByKitLanguageAndPackages) {
  // For language 1033 the second argument alone decides between these two names. For 9999 it is
  // the third argument: 1 gives the thesaurus name, 2 gives no name id.
  EXPECT_EQ(ChooseProductName(1033, true, 2).nameId, static_cast<std::uint32_t>(IDS_PRODUCT_COMPREHENSIVE_SPELLING));
  EXPECT_EQ(ChooseProductName(1033, false, 2).nameId, static_cast<std::uint32_t>(IDS_PRODUCT_US_ENGLISH));
  EXPECT_EQ(ChooseProductName(2055, false, 4).nameId, static_cast<std::uint32_t>(IDS_PRODUCT_GERMAN));
  EXPECT_EQ(ChooseProductName(9999, false, 1).nameId, static_cast<std::uint32_t>(IDS_PRODUCT_THESAURUS));
  EXPECT_EQ(ChooseProductName(9999, false, 2).nameId, 0u);  // left as it was
  EXPECT_STREQ(ChooseProductName(1045, false, 4).notice, "Unknown");
  for (std::uint32_t lcid : {19u, 1027u, 1029u, 1030u, 1034u, 1035u, 1036u, 1040u, 1044u, 1046u, 1049u, 1051u,
                             1053u, 1060u, 1069u, 2057u, 3081u}) {
    // The length tells a full notice from a filler such as "Unknown", which has 7 characters.
    EXPECT_GT(std::string(ChooseProductName(lcid, false, 4).notice).size(), 40u) << lcid;
  }
}

TEST(AdminFolderRules, TheFirstCharacterOutsideAsciiIsFound) {
  int bad = -1;
  EXPECT_TRUE(CAdminFolderDlg::ValidatePath("C:\\SHARED\\PROOF\\", bad));
  EXPECT_FALSE(CAdminFolderDlg::ValidatePath("C:\\Caf\xe9\\\xe9", bad));
  // Positions count from 0: "C:\Caf" takes 0 to 5, so the first \xe9 is at 6. The second one, at
  // 8, must not replace it.
  EXPECT_EQ(bad, 6);
}

TEST(ProgressBarRules, AStubAtZeroAndTheInsideAtOneHundred) {
  QImage image(100, 15, QImage::Format_RGB32);
  for (int percent : {0, 100}) {
    // Each pass starts from a plain colour, so the bar drawn in the pass before cannot satisfy the
    // checks.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    CProgressBar::DrawItem(painter, platform::Rect{0, 0, 100, 15}, percent);
    painter.end();
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    // The fill runs from x 1 to left + percent * (width - 4) / 100 + 4.
    const int lastFilled = percent == 0 ? 4 : 98;
    // Row 7 is the middle of the 15 rows. At 100 percent the fill ends at x 98, so x 99, the last
    // column of the bar, stays unfilled.
    EXPECT_EQ(image.pixelColor(lastFilled, 7), highlight) << percent;
    EXPECT_NE(image.pixelColor(lastFilled + 1, 7), highlight) << percent;
  }
}

class PagesTest : public wizard_test::WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    // One application object serves the whole test program and the base SetUp does not touch these
    // flags. Without this line a test that sets m_bForeign would change the tests after it.
    App().m_bForeign = App().m_bAdminMode = App().m_bSharedCopy = false;
  }
  // Fills the shared kit with one package per name, each holding one file of 1500000 bytes, on
  // which the space figures in the tests rest. The old packages and files must go first: the file
  // indexes count from 0 and would otherwise point at leftover files.
  void UseKit(std::initializer_list<const char*> packages) {
    CSetupKit& kit = App().m_kit;
    while (kit.GetPackageCount() > 0) kit.RemovePackageAt(0);
    while (kit.GetFileCount() > 0) kit.RemoveFile(0);
    CSetupFileArray files;
    std::uint16_t index = 0;
    for (const char* name : packages) {
      CSetupPackage package(name);
      files.push_back(CSetupFile(std::string(name) + ".LEX", std::string("C:\\T\\") + name, 1500000, 0, 1));
      package.AddFileIndex(index++);
      kit.AddPackage(package);
    }
    kit.AppendFiles(files);
  }
  // As a member it exists before SetUp runs and until after TearDown, so it outlives the pages.
  platform::testing::TestImage image;
};

TEST_F(PagesTest, HyphenationTakesTheThesaurusRowAndOkFollowsTheTicks) {
  UseKit({"Spelling", "Hyphenation"});
  auto* page = new CSelectToolsDlg();
  // TearDown deletes the page that is current when the test ends, so a page made with new and set
  // here needs no delete.
  App().SetCurrentDialog(page);
  EXPECT_EQ(driver::ControlText(*page, IDC_THESAURUS), "Hyphenation");
  EXPECT_FALSE(driver::IsVisible(*page, IDC_HYPHENATION));
  EXPECT_FALSE(driver::IsVisible(*page, IDC_MANUAL_GROUP));  // not a localized kit
  const std::string sentence = driver::ControlText(*page, IDC_TOOLS_TEXT);
  EXPECT_EQ(sentence.substr(sentence.size() - 16), "use Hyphenation.") << sentence;
  // Two files of 1500000 bytes make 3000000, shown in thousands. Unticking one package below
  // leaves 1500 K.
  EXPECT_EQ(driver::ControlText(*page, IDC_SPACE_REQUIRED), "3000 K");
  ASSERT_TRUE(driver::PressButton(*page, IDC_THESAURUS));
  // The thesaurus box stands for hyphenation in this kit, so pressing it must clear
  // m_bHyphenation, while m_bThesaurus is false.
  EXPECT_FALSE(App().m_bHyphenation);
  EXPECT_TRUE(App().m_bThesaurus == false);
  EXPECT_EQ(driver::ControlText(*page, IDC_SPACE_REQUIRED), "1500 K");
  ASSERT_TRUE(driver::PressButton(*page, IDC_SPELLING));
  // Neither tool is ticked now, so OK stays disabled until the second press ticks Spelling again.
  EXPECT_FALSE(driver::IsEnabled(*page, platform::IDOK));
  ASSERT_TRUE(driver::PressButton(*page, IDC_SPELLING));
  EXPECT_TRUE(driver::IsEnabled(*page, platform::IDOK));
  EXPECT_NE(driver::ControlText(*page, IDC_SPACE_DRIVE).find("C:\\"), std::string::npos);
}

TEST_F(PagesTest, AThesaurusOnlyKitOffersNoDefaultLanguageAndEndsOnSuccess) {
  UseKit({"Thesaurus", "CompleteThes"});
  App().m_nKitLanguage = 0;  // a language the table does not list
  auto* mode = new CSetupModeDlg();
  App().SetCurrentDialog(mode);
  // SetUp stored "Spanish Proofing Tools", so this text proves that the page itself chose the
  // name.
  EXPECT_EQ(App().m_strProductName, "English Comprehensive Thesaurus");
  EXPECT_TRUE(driver::IsVisible(*mode, platform::IDOK));
  EXPECT_TRUE(driver::IsVisible(*mode, IDC_REMOVE));
  EXPECT_FALSE(driver::IsVisible(*mode, IDC_CHANGE_DEFAULT));
  EXPECT_FALSE(driver::IsVisible(*mode, IDC_CHANGE_DEFAULT_LABEL));
  EXPECT_FALSE(driver::IsVisible(*mode, IDC_CHANGES_TEXT));
  EXPECT_FALSE(driver::IsVisible(*mode, IDC_NOTICE));
  // TearDown finds only the page that is current at the end, so this one is deleted by hand before
  // the next takes its place.
  delete mode;
  App().SetCurrentDialog(new CSetupSuccessDlg());
  EXPECT_EQ(driver::ControlText(*App().GetCurrentDialog(), platform::IDOK), "OK");
  EXPECT_EQ(driver::ControlText(*App().GetCurrentDialog(), IDC_FILES_MISSING_TEXT), "");
}

TEST_F(PagesTest, ALocalizedKitStartsWithItsLanguagesManual) {
  UseKit({"Spelling", "Foreign"});
  App().m_bForeign = true;
  App().m_nKitLanguage = 1036;
  auto* page = new CSelectToolsDlg();
  App().SetCurrentDialog(page);
  EXPECT_EQ(driver::CheckState(*page, IDC_MANUAL_FRENCH), 1);
  EXPECT_EQ(App().m_strManualPackage, "OtherFrench");
  // The manual package follows the press at once, without waiting for OK.
  ASSERT_TRUE(driver::PressButton(*page, IDC_MANUAL_ALL));
  EXPECT_EQ(App().m_strManualPackage, "OtherAll");
}

TEST_F(PagesTest, TheStillRunningPageListsTheApplicationsInTwoColumnsWithABeep) {
  App().runningApps = kAppWord | kAppExcel | kAppPowerPoint | kAppProject | kAppAccess;
  // Only the difference is checked, so beeps counted before this test do not matter.
  const int beeps = driver::BeepCount();
  auto* page = new CAppsStillDetectedDlg();
  App().SetCurrentDialog(page);
  EXPECT_EQ(driver::BeepCount(), beeps + 1);
  // Four names fill the first column and the fifth starts the second.
  EXPECT_EQ(driver::ControlText(*page, IDC_APPS_COLUMN1),
            "Zivuduvad Word\nZivuduvad Excel\nZivuduvad PowerPoint\nZivuduvad Project");
  EXPECT_EQ(driver::ControlText(*page, IDC_APPS_COLUMN2), "Zivuduvad Access");
  // The scan reads this mask through RunningAppsMask, so from here on it finds no application and
  // OK can move on.
  App().runningApps = 0;
  ASSERT_TRUE(driver::PressButton(*page, platform::IDOK));
  EXPECT_EQ(driver::BeepCount(), beeps + 1);  // no beep on the way to the welcome page
}

TEST_F(PagesTest, APortugueseKitOpensInBrazilianPortugueseAndSwitchesLanguage) {
  UseKit({"Spelling", "Foreign", "Portugese"});
  App().m_bForeign = true;
  App().m_strModuleDir = "Z:" + std::string(LEX_MODULES_DIR) + "/";
  // The folder macro uses forward slashes, while the module folder is kept as a Windows path on
  // drive Z:.
  for (char& c : App().m_strModuleDir) c = c == '/' ? '\\' : c;
  auto* page = new CInstructionsDlg();
  App().SetCurrentDialog(page);
  EXPECT_EQ(driver::CheckState(*page, IDC_INSTRUCTIONS_BRAZILIAN), 1);
  EXPECT_EQ(App().m_nResourceLanguage, 1046u);
  EXPECT_EQ(App().m_strManualPackage, "OtherPortuguese");
  EXPECT_EQ(driver::ControlText(*page, platform::IDCANCEL), App().LoadResString(IDS_CANCEL));
  // The check above would also hold if the resources had stayed English, so the text must differ
  // from the English one too.
  EXPECT_NE(driver::ControlText(*page, platform::IDCANCEL), "&Cancel");
  EXPECT_FALSE(driver::IsVisible(*page, IDC_INSTRUCTIONS_ITALIAN));
  EXPECT_TRUE(driver::IsVisible(*page, IDC_INSTRUCTIONS_PORTUGUESE));
  // Measured while the page is still in Portuguese; after the switch to English, FitCancel(true)
  // must make the button 12 wider than this.
  const int width = page->GetDlgItem(platform::IDCANCEL)->GetWindowRect().Width();
  ASSERT_TRUE(driver::PressButton(*page, IDC_INSTRUCTIONS_ENGLISH));
  EXPECT_EQ(App().m_nResourceLanguage, 1033u);
  EXPECT_EQ(App().m_strManualPackage, "OtherEnglish");
  EXPECT_EQ(driver::ControlText(*page, platform::IDCANCEL), "&Cancel");
  page->FitCancel(true);
  EXPECT_EQ(page->GetDlgItem(platform::IDCANCEL)->GetWindowRect().Width(), width + 12);
  // The application object outlives the test, so the language resources are released here and not
  // left for the next one.
  App().ReleaseResources();
}

}  // namespace
