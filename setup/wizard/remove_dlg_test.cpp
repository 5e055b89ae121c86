// Removal on a real image: a kit installed unattended, other vendors'
// spelling tools beside it, then the "Remove" and "Removed Files" pages
// driven as a user would.
#include "setup/wizard/remove_dlg.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/win_types.h"
#include "proofreg/proof_tool_inventory.h"
#include "resources/resource_ids.h"
#include "setup/wizard/default_language_dlg.h"
#include "setup/wizard/removed_files_dlg.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/wizard_image_support.h"

namespace {

using namespace platform;
using platform::test_driver::ControlText;
using platform::test_driver::IsVisible;
using platform::test_driver::PressButton;
using wizard_test::App;
using wizard_test::OneLanguageKit;
using wizard_test::SpellingKit;

// The explanation as the page shows it for outcome 0, with the product name filled in. The two
// texts below belong to outcomes 1 and 2; the one for outcome 1 also names the remaining language.
const char kNoneLeft[] =
    "WARNING: You do not have any other Proofing Tools installed. If you remove Spanish Proofing Tools, then "
    "you will have no Proofing Tools installed in your Zivuduvad Zezivi 97 applications.";
const char kOneLeft[] =
    "If you choose Yes, Spanish Proofing Tools will be removed. Your default language will automatically be "
    "set to your remaining tool, English (United States).";
const char kChoose[] =
    "If you choose Yes, Spanish Proofing Tools will be removed. You will be given the opportunity to change "
    "your default language for Zivuduvad Access, Zivuduvad Excel, Zivuduvad Outlook and Zivuduvad PowerPoint.";

// One kit, the spelling tools registered beside it, and what both pages must then show and leave
// behind. `otherTools` holds pairs of language id and variant.
struct RemovalCase {
  const char* name;
  OneLanguageKit kit;
  std::vector<std::pair<int, const char*>> otherTools;
  int outcome;
  const char* explanation;
  const char* button;
  // Depends on the spellers left after the removal, not on the outcome: four entries of the kit's
  // own give outcome 2, yet none remains and the selector goes.
  bool selectorKept;
  // The applications' defaults after the last page (the image stores the
  // kit's language before).
  const char* defaultsAfter;
};

// The defaults move only in the case with outcome 1, from 1034 to 1033. With outcome 0 they keep
// the removed language, and with outcome 2 they wait for the user's choice on the next page.
const RemovalCase kRemovalCases[] = {
    {"NoOtherTool", SpellingKit(1034, {"Normal"}), {}, 0, kNoneLeft, "OK", false,
     "Excel=1034\\Normal PowerPoint=1034 Access=1034 Outlook=1034\\Normal"},
    {"OneOtherTool", SpellingKit(1034, {"Normal"}), {{1033, "Normal"}}, 1, kOneLeft, "Continue", false,
     "Excel=1033\\Normal PowerPoint=1033 Access=1033 Outlook=1033\\Normal"},
    {"SeveralOtherTools", SpellingKit(1034, {"Normal"}), {{1033, "Normal"}, {1036, "Normal"}}, 2, kChoose, "Continue", true,
     "Excel=1034\\Normal PowerPoint=1034 Access=1034 Outlook=1034\\Normal"},
    // More than three entries, all the kit's own: the user still chooses.
    {"FourOwnEntries", SpellingKit(1034, {"Normal", "Legal", "Medical", "Complete"}), {}, 2, kChoose, "Continue", false,
     "Excel=1034\\Normal PowerPoint=1034 Access=1034 Outlook=1034\\Normal"},
    // No other language, but two English entries.
    {"OwnEnglishPair", SpellingKit(1033, {"Normal", "Legal"}), {}, 2, kChoose, "Continue", false,
     "Excel=1033\\Normal PowerPoint=1033 Access=1033 Outlook=1033\\Normal"},
};

class RemovalTest : public wizard_test::ImageWizardTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, OutcomeChoosesTheTextAndWhatFollowsTheRemoval) {
  const RemovalCase& c = GetParam();
  // The image has to exist before the kit is installed and the other tools are registered on it.
  MakeImage(static_cast<std::uint32_t>(c.kit.lcid));
  InstallKit(c.kit);
  for (const auto& [lcid, variant] : c.otherTools) RegisterOtherSpeller(lcid, variant);
  const std::string dictionary = ToolDir() + "SP" + std::to_string(c.kit.lcid) + ".LEX";
  // Proves that the kit was installed; otherwise the check after the removal would pass without
  // anything having been deleted.
  ASSERT_TRUE(Exists(dictionary));

  // Allocated with new because the page deletes itself in OnOK.
  auto* remove = new CRemoveDlg;
  App().SetCurrentDialog(remove);
  // Set while the page initialises, before any answer, so that Cancel already asks about the
  // removal.
  EXPECT_TRUE(App().m_bRemoving);
  EXPECT_EQ(App().m_nRemovalOutcome, c.outcome);
  EXPECT_EQ(ControlText(*remove, IDC_REMOVE_QUESTION), "Are you sure you want to remove the Spanish Proofing Tools?");
  // For outcomes 0 and 1 the text was copied from a hidden control into this one and then
  // formatted; for outcome 2 the control keeps its own text.
  EXPECT_EQ(ControlText(*remove, IDC_REMOVE_EXPLANATION), c.explanation);
  EXPECT_TRUE(IsVisible(*remove, IDC_REMOVE_EXPLANATION));
  EXPECT_FALSE(IsVisible(*remove, IDC_REMOVE_NONE_LEFT));
  EXPECT_FALSE(IsVisible(*remove, IDC_REMOVE_ONE_LEFT));
  EXPECT_EQ(IsVisible(*remove, IDC_REMOVE_WORD_NOTE), c.outcome == 2);

  // `remove` is gone after this press, so the following page is fetched from the application.
  ASSERT_TRUE(PressButton(*remove, IDOK));
  EXPECT_FALSE(Exists(dictionary));
  EXPECT_FALSE(Exists(ToolDir() + "TH" + std::to_string(c.kit.lcid) + ".LEX"));
  // Looks at the registration as well as the files, since the removal has to undo both.
  EXPECT_FALSE(IsSpellerInstalled(c.kit.lcid, 0));
  // The selector stays from two spellers up: the case with 1033 and 1036 left keeps it, the case
  // with 1033 alone loses it.
  EXPECT_EQ(Exists(WordDir() + "LEXIPICKER.EXE"), c.selectorKept);
  auto* removed = dynamic_cast<CRemovedFilesDlg*>(App().GetCurrentDialog());
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(ControlText(*removed, IDOK), c.button);
  // The step begins with the button of this page, not with its opening.
  EXPECT_FALSE(App().m_bDefaultLanguageStep);

  ASSERT_TRUE(PressButton(*removed, IDOK));
  EXPECT_TRUE(App().m_bDefaultLanguageStep);
  // Read after the second press, because the defaults are refreshed there and not during the
  // removal.
  EXPECT_EQ(StoredDefaults(), c.defaultsAfter);
  if (c.outcome == 2) {
    EXPECT_NE(dynamic_cast<CDefaultLanguageDlg*>(App().GetCurrentDialog()), nullptr);
    // The program must not finish yet: the default-language page is still open.
    EXPECT_EQ(App().finishCalls, 0);
  } else {
    EXPECT_EQ(App().GetCurrentDialog(), nullptr);
    EXPECT_EQ(App().finishCalls, 1);
  }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, RemovalTest, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& info) { return std::string(info.param.name); });

using RemovalPageTest = wizard_test::ImageWizardTest;

// "No" asks the removal's exit question; "&No" there keeps the page, "&Yes"
// ends in the removal-interrupted variant with nothing removed.
TEST_F(RemovalPageTest, NoAsksTheRemovalQuestionAndEndsInterrupted) {
  InstallKit(OneLanguageKit{});
  const std::string dictionary = ToolDir() + "SP1034.LEX";
  auto* remove = new CRemoveDlg;
  App().SetCurrentDialog(remove);
  const std::string question = App().LoadResString(IDS_CONFIRM_EXIT_REMOVAL);
  // A search from the end limited to position 0 finds the text only at the very start, so this
  // tests a prefix.
  EXPECT_EQ(question.rfind("Are you sure you want to exit Setup?\n\nSetup has not yet completed the removal", 0), 0u);
  // The first answer keeps the page and the second leaves it. The second round can press Cancel
  // again only because the first left the page current.
  for (int answer : {IDCANCEL, IDOK}) {
    std::string asked;
    // Set before the press, since the question runs its modal loop inside PressButton. It serves
    // one box, so each round sets it anew.
    test_driver::OnNextModal([&](Dialog& box) {
      asked = box.GetDlgItemText(IDC_MESSAGE_TEXT);
      EXPECT_TRUE(PressButton(box, answer));
    });
    ASSERT_TRUE(PressButton(*App().GetCurrentDialog(), IDCANCEL));
    EXPECT_EQ(asked, question);
  }
  auto* end = dynamic_cast<CSetupEndDlg*>(App().GetCurrentDialog());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(ControlText(*end, IDC_END_NOT_REMOVED),
            "Proofing Tools Setup was interrupted before your Spanish Proofing Tools were removed.");
  for (int id : {IDC_END_NOT_REMOVED, IDOK}) EXPECT_TRUE(IsVisible(*end, id)) << id;
  for (int id : {IDC_END_INTERRUPTED, IDC_END_NOT_CHANGED, IDC_OPEN_MANUAL_QUESTION, IDC_OPEN_MANUAL_YES}) {
    EXPECT_FALSE(IsVisible(*end, id)) << id;
  }
  // The exit came before OnOK, where the deleting is done, so file and registration are both still
  // there.
  EXPECT_TRUE(Exists(dictionary));
  EXPECT_TRUE(IsSpellerInstalled(1034, 0));
}

// A thesaurus-only kit: no Spelling package, so no language and outcome 0,
// and only the question shows.
TEST_F(RemovalPageTest, AThesaurusOnlyKitAsksTheQuestionAlone) {
  // With this entry the outcome would be 1 if the kit had a spelling language. The expected 0
  // therefore comes from the early return, not from an empty list of tools.
  RegisterOtherSpeller(1033, "Normal");
  // The packages and files the kit already holds are taken out, so that no "Spelling" package is
  // left to yield a language.
  CSetupKit& kit = App().m_kit;
  while (kit.GetPackageCount() > 0) kit.RemovePackageAt(0);
  while (kit.GetFileCount() > 0) kit.RemoveFile(0);
  // The file goes in before the packages, which refer to it by its index 0. Both packages share
  // that one file.
  CSetupFileArray files;
  files.push_back(CSetupFile("THES.LEX", "C:\\TOOLS\\THES.LEX", 1000, 0, 1));
  kit.AppendFiles(files);
  // "CompleteThes" is the package the page looks for when it hides the explanation.
  for (const char* name : {"CompleteThes", "Thesaurus"}) {
    CSetupPackage package(name);
    package.AddFileIndex(0);
    kit.AddPackage(package);
  }
  // Must be set before the page is created, which puts the name into the question while
  // initialising.
  App().m_strProductName = "Comprehensive Thesaurus";
  auto* remove = new CRemoveDlg;
  App().SetCurrentDialog(remove);
  EXPECT_EQ(App().m_nRemovalOutcome, 0);
  EXPECT_EQ(ControlText(*remove, IDC_REMOVE_QUESTION), "Are you sure you want to remove the Comprehensive Thesaurus?");
  EXPECT_TRUE(IsVisible(*remove, IDC_REMOVE_QUESTION));
  // Outcome 0 first fills and shows the explanation; the check for "CompleteThes" then hides it
  // again.
  for (int id : {IDC_REMOVE_EXPLANATION, IDC_REMOVE_NONE_LEFT, IDC_REMOVE_ONE_LEFT, IDC_REMOVE_WORD_NOTE}) {
    EXPECT_FALSE(IsVisible(*remove, id)) << id;
  }
}

}  // namespace
