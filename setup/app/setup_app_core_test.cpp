/*
 * Drives CSetupAppCore through start-up and the unattended run inside a test image whose drive_c
 * folder stands for drive C. The usual path is to save a kit, hand a command line to BeginStartUp,
 * call LoadKit and then ApplyKit, and read the outcome from the shared application state. The
 * order matters, because LoadKit looks in the folder the line named and ApplyKit decides from the
 * loaded kit and the options. RunUnattended needs only BeginStartUp before it. Table tests build a
 * fresh application for each row but share the fixture's image.
 */
#include "setup/app/setup_app_core.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/files/testing/test_image.h"
#include "platform/res/module.h"

namespace {

// Binary mode keeps the bytes of a module as they are. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadModuleFile(const std::string& name) {
  std::ifstream in(std::string(LEX_APP_MODULE_DIR) + "/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr const char* kZeziviKey = "Software\\Zivuduvad\\Zezivi\\8.0";

// The application state with its resource source and services, current
// while it lives, as the program's application object holds them.
struct TestApp {
  // The earlier current application is remembered before the slot is overwritten, so a TestApp
  // made inside a test hands the slot back to the fixture's one when it ends.
  TestApp() : previous(CurrentSetupAppSlot()) { SetCurrentSetupApp(&state); }
  // The destructor body runs before the members are destroyed, so the slot no longer points to
  // this state when the state goes.
  ~TestApp() { SetCurrentSetupApp(previous); }
  CSetupAppState* previous;
  CSetupAppState state;
  // Declaration order is construction order: the resource source is built from fields of the
  // state, and the core is bound to both, so neither may move above what it uses.
  CResourceLanguage resources{state.m_strModuleDir, state.m_nResourceLanguage};
  CSetupAppCore core{state, resources};
};

class SetupAppCoreTest : public ::testing::Test {
 protected:
  // A kit of packages without files (each exists) saved as C:\KIT\SETUP.KIT.
  void WriteKit(const std::set<std::string>& packages) {
    CSetupKit kit("Test");
    for (const std::string& name : packages) kit.AddPackage(CSetupPackage(name));
    image.MakeFolder("drive_c/KIT");
    // A failed ASSERT leaves only this helper. The calling test goes on, and its own check of
    // LoadKit then reports the failure as well.
    ASSERT_TRUE(kit.Save(image.Path("drive_c/KIT/SETUP.KIT")));
  }
  // Stops after LoadKit, so that a test can look at the state before ApplyKit or call ApplyKit
  // itself.
  void StartWith(const std::set<std::string>& packages, const std::string& options = "") {
    WriteKit(packages);
    app.BeginStartUp("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" " + options);
    ASSERT_TRUE(app.LoadKit());
  }

  // Declared before the application, so the image is there first and outlives it.
  platform::testing::TestImage image;
  TestApp test;
  CSetupAppState& state = test.state;
  CSetupAppCore& app = test.core;
};

TEST_F(SetupAppCoreTest, ZeziviCountsAsInstalledForTheMachineOrTheUser) {
  EXPECT_FALSE(app.IsDedade97Installed());
  image.SetUserValue(kZeziviKey, "BinDirPath", "C:\\Zezivi");
  EXPECT_TRUE(app.IsDedade97Installed());

  // The fixture's image now has the user value, which would answer yes on its own. The
  // machine-wide key therefore gets an image without one.
  platform::testing::TestImage machineOnly;
  machineOnly.SetSystemValue(kZeziviKey, "BinDirPath", "C:\\Zezivi");
  EXPECT_TRUE(app.IsDedade97Installed());
  // Puts the fixture's image back in charge before the second one goes out of scope.
  image.MakeCurrent();
}

TEST_F(SetupAppCoreTest, StartUpResetsTheWizardStateAndNamesThePackages) {
  // Each field starts with a value that start-up must replace, so a reset that is left out shows
  // up below.
  state.m_bRemoving = state.m_bDefaultLanguageStep = true;
  state.m_bOverwrite = false;
  state.m_strToolDirCache = "C:\\OLD\\";
  state.m_strSpelling = "x";
  // The text before the marker is passed over. The source folder keeps its closing backslash, so
  // KitPath adds none, and the module folder is the program's path cut after its last backslash:
  // C:\Setup\SETUP.EXE gives C:\Setup\.
  app.BeginStartUp("SETUP.EXE WEXO \"C:\\KIT\\\" \"C:\\Setup\\SETUP.EXE\" /S");
  EXPECT_FALSE(state.m_bRemoving);
  EXPECT_FALSE(state.m_bDefaultLanguageStep);
  EXPECT_TRUE(state.m_bOverwrite);
  EXPECT_EQ(state.m_strToolDirCache, "");
  EXPECT_EQ(state.m_strSpelling, "Spelling");
  EXPECT_EQ(state.m_strNetworkPackage, "Network");
  EXPECT_EQ(state.m_strManualPackage, "OtherEnglish");
  EXPECT_EQ(state.m_strSourceDir, "C:\\KIT\\");
  EXPECT_EQ(state.m_strModuleDir, "C:\\Setup\\");
  EXPECT_EQ(state.m_strOptions, "/S");
  EXPECT_EQ(app.KitPath(), "C:\\KIT\\SETUP.KIT");
}

TEST_F(SetupAppCoreTest, AHostSourceFolderTakesItsWindowsFormThroughTheDrives) {
  image.MakeFolder("drive_c/KIT");
  app.BeginStartUp("WEXO \"" + image.Path("drive_c/KIT") + "\" \"C:\\Setup\\SETUP.EXE\"");
  EXPECT_EQ(state.m_strSourceDir, "C:\\KIT");
}

TEST_F(SetupAppCoreTest, AMissingOrDamagedKitDoesNotLoad) {
  app.BeginStartUp("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\"");
  // Nothing has been written to C:\KIT yet, so this is the missing file; the next step covers a
  // file that exists but does not hold a kit.
  EXPECT_FALSE(app.LoadKit());
  image.WriteFile("drive_c/KIT/SETUP.KIT", "\x09short");
  EXPECT_FALSE(app.LoadKit());
}

TEST_F(SetupAppCoreTest, CountToolPackagesSetsTheFlagsOfThePackagesTheKitHas) {
  StartWith({"Spelling", "Grammar", "Network"});
  state.m_bThesaurus = true;  // left as it was
  // Counts packages, not flags: "Spelling" and "Grammar" make 2, "Network" is no tool, and the
  // thesaurus flag set beforehand stays on without being counted.
  EXPECT_EQ(app.CountToolPackages(), 2);
  EXPECT_TRUE(state.m_bSpelling);
  EXPECT_TRUE(state.m_bGrammar);
  EXPECT_TRUE(state.m_bThesaurus);
  EXPECT_FALSE(state.m_bHyphenation);
}

// One row: the kit, the options and the kind of run, then the modes and languages expected. A
// language of 0 is the state's initial value, meaning that ApplyKit chose none.
struct ApplyCase {
  std::set<std::string> packages;
  const char* options;
  bool unattended;
  bool foreign;
  bool sharedCopy;
  bool adminMode;
  std::uint32_t kitLanguage;
  std::uint32_t resourceLanguage;
};

TEST_F(SetupAppCoreTest, TheKitAndTheOptionsDecideTheModes) {
  // The shared-copy flag is set just when "Network" is absent. With "Italian" and "Portugese" the
  // kit language ends at 2070, the later table row, while the modules requested are 1040 and then
  // 1046, so 1046 remains. Two "/L:" options leave the last one, 2070, and do not alter the kit
  // language 1040.
  const ApplyCase cases[] = {
      {{"Network"}, "/a", false, false, false, true, 0, 0},
      {{"Network"}, "/A", false, false, false, true, 0, 0},
      {{"Network"}, "/A /s", true, false, false, false, 0, 0},  // unattended honours only /a
      {{"Network"}, "/a /s", true, false, false, true, 0, 0},
      {{"Spelling"}, "/a", false, false, true, false, 0, 0},    // no Network: an ordinary install
      {{"Foreign", "Spanish", "English", "Network"}, "", false, true, false, false, 1033, 0},
      {{"Foreign", "Italian", "Portugese"}, "", false, true, true, false, 2070, 1046},
      {{"Foreign", "Italian"}, "/L:1040 /L:2070", false, true, true, false, 1040, 2070},
      {{"Foreign", "Italian"}, "/L:1040 /s", true, true, true, false, 0, 0},  // never a module unattended
      {{"Italian"}, "/L:1040", false, false, true, false, 0, 0},  // without Foreign: no module
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.options);
    // A new application for each row, so that the languages start at 0 and no flag carries over
    // from the row before. The kit file in the shared image is simply written again.
    TestApp fresh;
    // Set beforehand to show that the steps up to ApplyKit clear them.
    fresh.state.m_bSpelling = fresh.state.m_bPollDialog = fresh.state.m_bProofFilesMissing = true;
    WriteKit(c.packages);
    fresh.core.BeginStartUp(std::string("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" ") + c.options);
    ASSERT_TRUE(fresh.core.LoadKit());
    fresh.core.ApplyKit(c.unattended);
    EXPECT_EQ(fresh.state.m_bForeign, c.foreign);
    EXPECT_EQ(fresh.state.m_bSharedCopy, c.sharedCopy);
    EXPECT_EQ(fresh.state.m_bAdminMode, c.adminMode);
    EXPECT_EQ(fresh.state.m_nKitLanguage, c.kitLanguage);
    EXPECT_EQ(fresh.state.m_nResourceLanguage, c.resourceLanguage);
    // Holds even for the kit with "Spelling": ApplyKit clears the tool flags, and setting them is
    // left to CountToolPackages.
    EXPECT_FALSE(fresh.state.m_bSpelling);
    EXPECT_FALSE(fresh.state.m_bPollDialog);
    EXPECT_FALSE(fresh.state.m_bProofFilesMissing);
    // Compares the last six characters. A folder shorter than that would make the unsigned
    // subtraction wrap, and substr would throw.
    EXPECT_EQ(fresh.state.m_strAdminDir.substr(fresh.state.m_strAdminDir.size() - 6), "\\PROOF");
  }
}

TEST_F(SetupAppCoreTest, AnItalianKitSwitchesTheTextsToItsModule) {
  const std::string program = ReadModuleFile("program.res");
  ASSERT_TRUE(platform::SetProgramResources(reinterpret_cast<const std::uint8_t*>(program.data()),
                                            program.size()));
  // The module must lie in the module folder the command line gives, under its language number,
  // before ApplyKit asks for it.
  image.WriteFile("drive_c/Setup/1040.DLL", ReadModuleFile("1040.DLL"));
  std::string own;
  // Taken before any module is loaded, as the program's own text to compare with.
  ASSERT_TRUE(test.resources.LoadResString(own, 109));
  StartWith({"Foreign", "Italian"});
  app.ApplyKit(false);
  std::string translated;
  ASSERT_TRUE(test.resources.LoadResString(translated, 109));
  EXPECT_NE(translated, own);
  // Releasing the module brings the program's own text back for the same id.
  test.resources.ReleaseResources();
  ASSERT_TRUE(test.resources.LoadResString(translated, 109));
  EXPECT_EQ(translated, own);
}

TEST_F(SetupAppCoreTest, TheFirstDialogFollowsTheModes) {
  // "/a" leads to 144 only with "Network" in the kit, and an Italian or Portuguese kit asks for
  // the language first unless "/L:" already answers. A Spanish kit is foreign too but offers no
  // such choice, so it goes straight to 155.
  const struct {
    std::set<std::string> packages;
    const char* options;
    std::uint16_t dialog;
  } cases[] = {
      {{"Spelling"}, "", 155},
      {{"Network"}, "/a", 144},
      {{"Foreign", "Italian", "Network"}, "/a", 129},
      {{"Foreign", "Italian", "Network"}, "/a /L:1040", 144},
      {{"Foreign", "Portugese"}, "", 129},
      {{"Foreign", "Portugese"}, "/L:2070", 155},
      {{"Foreign", "Spanish"}, "", 155},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    TestApp fresh;
    WriteKit(c.packages);
    fresh.core.BeginStartUp(std::string("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" ") + c.options);
    ASSERT_TRUE(fresh.core.LoadKit());
    fresh.core.ApplyKit(false);
    EXPECT_EQ(fresh.core.ChooseFirstDialog(), c.dialog);
  }
}

TEST_F(SetupAppCoreTest, TheUnattendedRunStopsAtEachMissingCondition) {
  WriteKit({"Spelling", "Network"});
  // Each step removes the obstacle the one before stopped at. The kit was saved in C:\KIT, so this
  // folder has none.
  app.BeginStartUp("WEXO \"C:\\NOKIT\" \"C:\\Setup\\SETUP.EXE\" /s");
  EXPECT_EQ(app.RunUnattended(true), kUnattendedKitUnreadable);
  app.BeginStartUp("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" /s");
  EXPECT_EQ(app.RunUnattended(true), kUnattendedZeziviMissing);
  image.SetSystemValue(kZeziviKey, "BinDirPath", "C:\\Zezivi");
  app.BeginStartUp("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" /s /a");
  EXPECT_EQ(app.RunUnattended(true), kUnattendedAdminMode);
  // The unattended run takes only the lower-case "/a" as administrative, so "/A" installs
  // normally. The packages have no files, so there is nothing to copy.
  app.BeginStartUp("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" /s /A");
  EXPECT_EQ(app.RunUnattended(true), kUnattendedDone);
  EXPECT_EQ(app.RunUnattended(false), kUnattendedDone);
  // Each failure listed must have a message; the number printed on failure tells which one has
  // none.
  for (UnattendedResult result : {kUnattendedKitUnreadable, kUnattendedZeziviMissing, kUnattendedAppsRunning,
                                  kUnattendedAdminMode, kUnattendedSourceMissing, kUnattendedDiskFull,
                                  kUnattendedNoAccess, kUnattendedNotRegistered,
                                  kUnattendedRemovalIncomplete, kUnattendedLaterDiskMissing, kUnattendedEntryRefused,
                                  kUnattendedInvalidDestination, kUnattendedRegistryUnwritable,
                                  kUnattendedSourceDamaged}) {
    EXPECT_FALSE(app.DescribeUnattendedResult(result).empty()) << result;
  }
  EXPECT_TRUE(app.DescribeUnattendedResult(kUnattendedDone).empty());
}

}  // namespace
