#include "setup/app/setup_app_core.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/files/testing/test_image.h"
#include "platform/res/module.h"

namespace {

std::string ReadModuleFile(const std::string& name) {
  std::ifstream in(std::string(LEX_APP_MODULE_DIR) + "/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr const char* kZeziviKey = "Software\\Zivuduvad\\Zezivi\\8.0";

class SetupAppCoreTest : public ::testing::Test {
 protected:
  // A kit of packages without files (each exists) saved as C:\KIT\SETUP.KIT.
  void WriteKit(const std::set<std::string>& packages) {
    CSetupKit kit("Test");
    for (const std::string& name : packages) kit.AddPackage(CSetupPackage(name));
    image.MakeFolder("drive_c/KIT");
    ASSERT_TRUE(kit.Save(image.Path("drive_c/KIT/SETUP.KIT")));
  }
  void StartWith(const std::set<std::string>& packages, const std::string& options = "") {
    WriteKit(packages);
    app.BeginStartUp("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" " + options);
    ASSERT_TRUE(app.LoadKit());
  }

  platform::testing::TestImage image;
  CSetupAppCore app;
};

TEST_F(SetupAppCoreTest, IsTheCurrentApplicationWhileItLives) {
  EXPECT_EQ(&SetupApp(), &app);
  {
    CSetupAppCore inner;
    EXPECT_EQ(&SetupApp(), &inner);
  }
  EXPECT_EQ(&SetupApp(), &app);
}

TEST_F(SetupAppCoreTest, ZeziviCountsAsInstalledForTheMachineOrTheUser) {
  EXPECT_FALSE(app.IsDedade97Installed());
  image.SetUserValue(kZeziviKey, "BinDirPath", "C:\\Zezivi");
  EXPECT_TRUE(app.IsDedade97Installed());

  platform::testing::TestImage machineOnly;
  machineOnly.SetSystemValue(kZeziviKey, "BinDirPath", "C:\\Zezivi");
  EXPECT_TRUE(app.IsDedade97Installed());
  image.MakeCurrent();
}

TEST_F(SetupAppCoreTest, StartUpResetsTheWizardStateAndNamesThePackages) {
  app.m_bRemoving = app.m_bDefaultLanguageStep = true;
  app.m_bOverwrite = false;
  app.m_strToolDirCache = "C:\\OLD\\";
  app.m_strSpelling = "x";
  app.BeginStartUp("SETUP.EXE WEXO \"C:\\KIT\\\" \"C:\\Setup\\SETUP.EXE\" /S");
  EXPECT_FALSE(app.m_bRemoving);
  EXPECT_FALSE(app.m_bDefaultLanguageStep);
  EXPECT_TRUE(app.m_bOverwrite);
  EXPECT_EQ(app.m_strToolDirCache, "");
  EXPECT_EQ(app.m_strSpelling, "Spelling");
  EXPECT_EQ(app.m_strNetworkPackage, "Network");
  EXPECT_EQ(app.m_strManualPackage, "OtherEnglish");
  EXPECT_EQ(app.m_strSourceDir, "C:\\KIT\\");
  EXPECT_EQ(app.m_strModuleDir, "C:\\Setup\\");
  EXPECT_EQ(app.m_strOptions, "/S");
  EXPECT_EQ(app.KitPath(), "C:\\KIT\\SETUP.KIT");
}

TEST_F(SetupAppCoreTest, AHostSourceFolderTakesItsWindowsFormThroughTheDrives) {
  image.MakeFolder("drive_c/KIT");
  app.BeginStartUp("WEXO \"" + image.Path("drive_c/KIT") + "\" \"C:\\Setup\\SETUP.EXE\"");
  EXPECT_EQ(app.m_strSourceDir, "C:\\KIT");
}

TEST_F(SetupAppCoreTest, AMissingOrDamagedKitDoesNotLoad) {
  app.BeginStartUp("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\"");
  EXPECT_FALSE(app.LoadKit());
  image.WriteFile("drive_c/KIT/SETUP.KIT", "\x09short");
  EXPECT_FALSE(app.LoadKit());
}

TEST_F(SetupAppCoreTest, CountToolPackagesSetsTheFlagsOfThePackagesTheKitHas) {
  StartWith({"Spelling", "Grammar", "Network"});
  app.m_bThesaurus = true;  // left as it was
  EXPECT_EQ(app.CountToolPackages(), 2);
  EXPECT_TRUE(app.m_bSpelling);
  EXPECT_TRUE(app.m_bGrammar);
  EXPECT_TRUE(app.m_bThesaurus);
  EXPECT_FALSE(app.m_bHyphenation);
}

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
    CSetupAppCore fresh;
    fresh.m_bSpelling = fresh.m_bPollDialog = fresh.m_bProofFilesMissing = true;
    WriteKit(c.packages);
    fresh.BeginStartUp(std::string("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" ") + c.options);
    ASSERT_TRUE(fresh.LoadKit());
    fresh.ApplyKit(c.unattended);
    EXPECT_EQ(fresh.m_bForeign, c.foreign);
    EXPECT_EQ(fresh.HasForeignPackage(), c.foreign);
    EXPECT_EQ(fresh.m_bSharedCopy, c.sharedCopy);
    EXPECT_EQ(fresh.m_bAdminMode, c.adminMode);
    EXPECT_EQ(fresh.m_nKitLanguage, c.kitLanguage);
    EXPECT_EQ(fresh.m_nResourceLanguage, c.resourceLanguage);
    EXPECT_FALSE(fresh.m_bSpelling);
    EXPECT_FALSE(fresh.m_bPollDialog);
    EXPECT_FALSE(fresh.m_bProofFilesMissing);
    EXPECT_EQ(fresh.m_strAdminDir.substr(fresh.m_strAdminDir.size() - 6), "\\PROOF");
  }
}

TEST_F(SetupAppCoreTest, AnItalianKitSwitchesTheTextsToItsModule) {
  const std::string program = ReadModuleFile("program.res");
  ASSERT_TRUE(platform::SetProgramResources(reinterpret_cast<const std::uint8_t*>(program.data()),
                                            program.size()));
  image.WriteFile("drive_c/Setup/1040.DLL", ReadModuleFile("1040.DLL"));
  std::string own;
  ASSERT_TRUE(app.LoadResString(own, 109));
  StartWith({"Foreign", "Italian"});
  app.ApplyKit(false);
  std::string translated;
  ASSERT_TRUE(app.LoadResString(translated, 109));
  EXPECT_NE(translated, own);
  app.ReleaseResources();
  ASSERT_TRUE(app.LoadResString(translated, 109));
  EXPECT_EQ(translated, own);
}

TEST_F(SetupAppCoreTest, TheFirstDialogFollowsTheModes) {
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
    CSetupAppCore fresh;
    WriteKit(c.packages);
    fresh.BeginStartUp(std::string("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" ") + c.options);
    ASSERT_TRUE(fresh.LoadKit());
    fresh.ApplyKit(false);
    EXPECT_EQ(fresh.ChooseFirstDialog(), c.dialog);
  }
}

TEST_F(SetupAppCoreTest, ConfirmExitNamesTheStepTheWizardIsIn) {
  EXPECT_EQ(app.ConfirmExitTextId(), 108u);
  app.m_bRemoving = true;
  EXPECT_EQ(app.ConfirmExitTextId(), 198u);
  app.m_bDefaultLanguageStep = true;
  EXPECT_EQ(app.ConfirmExitTextId(), 197u);
}

TEST_F(SetupAppCoreTest, TheUnattendedRunStopsAtEachMissingCondition) {
  WriteKit({"Spelling", "Network"});
  app.BeginStartUp("WEXO \"C:\\NOKIT\" \"C:\\Setup\\SETUP.EXE\" /s");
  EXPECT_EQ(app.RunUnattended(true), kUnattendedKitUnreadable);
  app.BeginStartUp("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" /s");
  EXPECT_EQ(app.RunUnattended(true), kUnattendedZeziviMissing);
  image.SetSystemValue(kZeziviKey, "BinDirPath", "C:\\Zezivi");
  app.BeginStartUp("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" /s /a");
  EXPECT_EQ(app.RunUnattended(true), kUnattendedAdminMode);
  app.BeginStartUp("WEXO \"C:\\KIT\" \"C:\\Setup\\SETUP.EXE\" /s /A");
  EXPECT_EQ(app.RunUnattended(true), kUnattendedDone);
  EXPECT_EQ(app.RunUnattended(false), kUnattendedDone);
  for (UnattendedResult result : {kUnattendedKitUnreadable, kUnattendedZeziviMissing, kUnattendedAppsRunning,
                                  kUnattendedAdminMode, kUnattendedSourceMissing, kUnattendedDiskFull,
                                  kUnattendedNoAccess, kUnattendedNotRegistered,
                                  kUnattendedRemovalIncomplete}) {
    EXPECT_FALSE(app.DescribeUnattendedResult(result).empty()) << result;
  }
  EXPECT_TRUE(app.DescribeUnattendedResult(kUnattendedDone).empty());
}

}  // namespace
