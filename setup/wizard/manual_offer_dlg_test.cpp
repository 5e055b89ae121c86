// The last pages' manual offer on a real image: Word's executable in the
// Zezivi program folder the image names, a stand-in "wine" on PATH that
// records how it was started.
#include "setup/wizard/manual_offer_dlg.h"

#include <string>
#include <vector>

#include "platform/machine/machine_image.h"
#include "platform/process/testing/stand_in_wine.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/wizard/language_changed_dlg.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/wizard_image_support.h"

namespace {

using namespace platform;
using platform::test_driver::ControlText;
using platform::test_driver::IsVisible;
using platform::test_driver::PressButton;
using platform::testing::StandInWine;
using wizard_test::App;

// Lookup is checked without any dialog; "otherspanish" is in the list of misses because case
// matters.
TEST(ManualCommandLineTest, QuotesWordAndTheDocumentOfThePackage) {
  EXPECT_EQ(ManualDocument("OtherSpanish"), "spanish.doc");
  EXPECT_EQ(ManualDocument("OtherNorwegian"), "norwegn.doc");
  EXPECT_EQ(ManualDocument("OtherPortuguese"), "portuges.doc");
  for (const char* none : {"OtherAll", "OtherEnglish", "otherspanish", ""}) EXPECT_EQ(ManualDocument(none), "") << none;
}

// Gives each test an application state in which the Danish manual was chosen. The pages read that
// state when they are constructed, so a test has to change it, and put Word in place, before it
// creates a page.
class ManualOfferTest : public wizard_test::ImageWizardTest {
 protected:
  void SetUp() override {
    ImageWizardTest::SetUp();
    App().m_bDefaultLanguageStep = true;
    App().m_strManualPackage = "OtherDanish";
  }
  void TearDown() override {
    // The package is put back because the application object outlives the single test.
    App().m_strManualPackage = "OtherEnglish";
    ImageWizardTest::TearDown();
  }
  void PutWord() { PutFile(WordDir() + "winword.exe", "word"); }

  // Takes both lists so that a test states what must be hidden as well as what must be visible.
  static void ExpectShown(const Dialog& page, std::vector<int> shown, std::vector<int> hidden) {
    for (int id : shown) EXPECT_TRUE(IsVisible(page, id)) << id;
    for (int id : hidden) EXPECT_FALSE(IsVisible(page, id)) << id;
  }
};

TEST_F(ManualOfferTest, YesStartsWordWithTheDanishManualThroughWineAndEnds) {
  PutWord();
  StandInWine wine;
  // Created with plain new because the page deletes itself when a button ends it; a smart pointer
  // would delete it twice.
  auto* end = new CSetupEndDlg;
  App().SetCurrentDialog(end);
  // Kept as a local copy for the checks made after the page is gone.
  const std::string folder = WordDir();
  EXPECT_EQ(end->ManualCommand(), "\"" + folder + "winword.exe\" \"" + folder + "danish.doc\"");
  ExpectShown(*end, {IDC_END_NOT_CHANGED, IDC_END_HOW_TO_CHANGE, IDC_OPEN_MANUAL_QUESTION, IDC_OPEN_MANUAL_YES,
                     IDC_OPEN_MANUAL_NO},
              {IDOK, IDC_MANUALS_FOLDER, IDC_END_INTERRUPTED, IDC_END_RUN_AGAIN, IDC_END_NOT_REMOVED});
  EXPECT_EQ(ControlText(*end, IDC_OPEN_MANUAL_QUESTION),
            "Setup is complete. Would you like to view the manual that was copied to your disk?");

  // From here on `end` points to a deleted page, so the remaining checks go through App().
  ASSERT_TRUE(PressButton(*end, IDC_OPEN_MANUAL_YES));
  EXPECT_EQ(App().finishCalls, 1);
  EXPECT_EQ(App().GetCurrentDialog(), nullptr);
  // The quotation marks of the command line are gone: the program folder and file name arrive as
  // one argument each.
  const std::vector<std::string> started = {"WINEPREFIX=" + platform::MachineImage::Current()->Root(),
                                            "ARG=" + folder + "winword.exe", "ARG=" + folder + "danish.doc"};
  EXPECT_EQ(wine.WaitForRecord(), started);
}

TEST_F(ManualOfferTest, NoEndsWithoutStartingTheManual) {
  PutWord();
  StandInWine wine;
  auto* end = new CSetupEndDlg;
  App().SetCurrentDialog(end);
  ASSERT_TRUE(PressButton(*end, IDC_OPEN_MANUAL_NO));
  EXPECT_EQ(App().finishCalls, 1);
  EXPECT_EQ(App().GetCurrentDialog(), nullptr);
  // The command was built and shown as an offer, but "No" goes straight to OnOK without starting
  // it.
  EXPECT_FALSE(wine.WasRun());
}

// Uses the changed-defaults page, so the shared handler is tried from the second of the two pages
// as well.
TEST_F(ManualOfferTest, YesWithoutWineEndsAsNo) {
  PutWord();
  StandInWine noWine(false);
  auto* changed = new CLanguageChangedDlg;
  App().SetCurrentDialog(changed);
  ASSERT_TRUE(PressButton(*changed, IDC_OPEN_MANUAL_YES));  // nothing reported
  EXPECT_EQ(App().finishCalls, 1);
  EXPECT_EQ(App().GetCurrentDialog(), nullptr);
  EXPECT_FALSE(noWine.WasRun());
}

// Without a question to ask the page shows OK, and the folder line when all
// manuals were installed.
TEST_F(ManualOfferTest, WithoutAQuestionOkEndsAndTheFolderLineFollowsAllManuals) {
  struct Case {
    const char* manualPackage;
    bool word, removing, folderLine;
  } cases[] = {
      {"OtherAll", true, false, true},
      {"OtherDanish", false, false, false},  // Word is not there
      {"OtherDanish", true, true, false},    // after a removal the question is never asked
      {"OtherEnglish", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.manualPackage << c.word << c.removing);
    // Put in place per case and removed at the end of the loop; the second case relies on the
    // first one's file being gone.
    if (c.word) PutWord();
    App().m_strManualPackage = c.manualPackage;
    App().m_bRemoving = c.removing;
    // The identifiers serve just to choose which class to build; both pages must make the same
    // offer.
    for (int page : {IDD_SETUP_END, IDD_LANGUAGE_CHANGED}) {
      // No button is pressed here, so the page does not delete itself and a smart pointer can own
      // it.
      std::unique_ptr<CManualOfferDlg> offer;
      if (page == IDD_SETUP_END) {
        offer = std::make_unique<CSetupEndDlg>();
      } else {
        offer = std::make_unique<CLanguageChangedDlg>();
      }
      ExpectShown(*offer, {IDOK}, {IDC_OPEN_MANUAL_QUESTION, IDC_OPEN_MANUAL_YES, IDC_OPEN_MANUAL_NO});
      EXPECT_EQ(IsVisible(*offer, IDC_MANUALS_FOLDER), c.folderLine);
      if (c.folderLine) {
        EXPECT_EQ(ControlText(*offer, IDC_MANUALS_FOLDER),
                  "Setup is complete. The manuals that you installed are in the folder " + WordDir());
      }
      // The command does not depend on the removal flag: in the third case it still names
      // danish.doc although the question is hidden.
      EXPECT_EQ(offer->ManualCommand().find(".doc") != std::string::npos,
                c.word && !ManualDocument(c.manualPackage).empty());
      // The changed-defaults page made itself current when it was built; it is taken out before
      // the smart pointer destroys it, so no stale pointer stays behind.
      App().SetCurrentDialog(nullptr);
    }
    std::error_code ignored;
    platform::HostPath word;
    platform::MapWindowsPath(WordDir() + "winword.exe", word);
    // The error-code form does not throw, and in the case without Word there is no file to remove.
    std::filesystem::remove(word.host, ignored);
  }
}

TEST_F(ManualOfferTest, ChangedDefaultsPageSpeaksTheSetupLanguage) {
  // 0 and 1033 both lead to the English text; the other three have texts of their own.
  for (std::uint32_t language : {0u, 1033u, 1040u, 1046u, 2070u}) {
    App().m_nResourceLanguage = language;
    // Can live on the stack because no button is pressed, so delete this is not reached.
    CLanguageChangedDlg changed;
    EXPECT_EQ(ControlText(changed, IDC_CHANGED_TEXT), LanguageChangedText(language)) << language;
    EXPECT_EQ(App().GetCurrentDialog(), &changed);
  }
  // Set back to 0 so that later tests do not inherit Portuguese.
  App().m_nResourceLanguage = 0;
  // The length counts bytes: the accented letter is the single byte E3, which makes 20; in UTF-8
  // it would take two.
  EXPECT_EQ(LanguageChangedText(1046).substr(0, 20), "O idioma padr\xe3o foi ");
  EXPECT_EQ(LanguageChangedText(2070).substr(0, 37), "O idioma utilizado como valor pr\xe9-def");
  EXPECT_EQ(LanguageChangedText(1040).rfind("Lingua predefinita cambiata.", 0), 0u);
  EXPECT_EQ(LanguageChangedText(3082).rfind("The default language was changed successfully.", 0), 0u);
}

}  // namespace
