#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/registry/registry_change_observer.h"
#include "platform/text/ansi.h"

#include "setup/engine/engine_test_support.h"
#include "setup/kit/setup_kit.h"

namespace {

class KitWalks : public EngineTest {
 protected:
  // Adds a file entry for %TOOLDIR% and returns its index.
  std::uint16_t AddFile(const std::string& name, std::uint32_t size, std::uint16_t disk = 1) {
    CSetupFileArray one{Entry(name, "%TOOLDIR%", size, 0, disk)};
    kit_.AppendFiles(one);
    return static_cast<std::uint16_t>(kit_.GetFileCount() - 1);
  }
  void AddPackage(const std::string& name, std::initializer_list<std::uint16_t> files,
                  std::initializer_list<const char*> keys = {}) {
    CSetupPackage package(name);
    for (std::uint16_t index : files) package.AddFileIndex(index);
    for (const char* key : keys) package.AddWordKey(CSetupWordKey(key, "E.DLL", "D.LEX"));
    kit_.AddPackage(package);
  }
  CSetupPackage PackageWhoseSecondFileIsARegisteredEngine(const std::string& engine);
};

TEST_F(KitWalks, EveryPackageOfTheNameTakesPartAndNamesAreExact) {
  WriteSource("A.LEX", "aaaa");
  WriteSource("B.LEX", "bbbbbb");
  kit_.AddDiskNamed("Disk 1");
  AddPackage("Spelling", {AddFile("A.LEX", 4)});
  AddPackage("Spelling", {AddFile("B.LEX", 6)});
  EXPECT_EQ(kit_.GetPackageSize("Spelling", true), 10u);
  EXPECT_EQ(kit_.GetPackageSize("spelling", true), 0u);
  EXPECT_TRUE(kit_.InstallPackageDisk("spelling", 1, status_));
  EXPECT_FALSE(ToolFileExists("A.LEX"));
  ASSERT_TRUE(kit_.InstallPackageDisk("Spelling", 1, status_));
  EXPECT_EQ(ToolFile("A.LEX"), "aaaa");
  EXPECT_EQ(ToolFile("B.LEX"), "bbbbbb");
  EXPECT_EQ(kit_.GetPackageSize("Spelling", false), 0u);  // nothing more is needed
  EXPECT_TRUE(kit_.PackageHasFilePresent("Spelling"));
  EXPECT_TRUE(kit_.IsPackageInstalled("Spelling"));
  EXPECT_EQ(kit_.GetPackage(0)->GetFileArray(), nullptr);  // the walks worked on copies
}

// The word keys are registered again after each file only when something
// they depend on changed; a file whose installation deletes a registration
// (an English replacement takes the complete speller's place) is followed by
// the registration all the same.
TEST_F(KitWalks, RegistrationDeletedByAFileIsWrittenAgainAfterIt) {
  const char* kComplete = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1033\\Complete";
  WriteSource("A.LEX", "a");
  WriteSource("MSSP2ENC.LEX", "replacement");
  WriteSource("B.LEX", "b");
  const std::uint16_t first = AddFile("A.LEX", 1);
  CSetupFileArray replacement{Entry("MSSP2ENC.LEX", "%TOOLDIR%MSSP2_EN.LEX", 11, 0, 1)};
  kit_.AppendFiles(replacement);
  const auto replacing = static_cast<std::uint16_t>(kit_.GetFileCount() - 1);
  AddPackage("Spelling", {first, replacing, AddFile("B.LEX", 1)}, {"HKEY_LOCAL_MACHINE\\Spelling\\1033\\Complete"});
  ASSERT_TRUE(kit_.InstallPackageDisk("Spelling", 1, status_));
  EXPECT_EQ(status_.m_nState, stateRunning);
  EXPECT_EQ(ToolFile("MSSP2_EN.LEX"), "replacement");
  platform::HKEY key = nullptr;
  ASSERT_EQ(platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, kComplete, 0, platform::KEY_READ, &key),
            platform::ERROR_SUCCESS);
  char engine[260] = {};
  std::uint32_t size = sizeof engine;
  EXPECT_EQ(platform::RegQueryValueExA(key, "Engine", nullptr, nullptr, reinterpret_cast<std::uint8_t*>(engine),
                                       &size),
            platform::ERROR_SUCCESS);
  EXPECT_EQ(std::string(engine), std::string(kToolDir) + "E.DLL");
  platform::RegCloseKey(key);
}

// The engine value a registration wrote for a key below the proofing root.
std::string RegisteredEngine(const std::string& subKey) {
  const std::string path = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\" + subKey;
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, path.c_str(), 0, platform::KEY_READ, &key) !=
      platform::ERROR_SUCCESS) {
    return "<absent>";
  }
  char engine[260] = {};
  std::uint32_t size = sizeof engine;
  const long result =
      platform::RegQueryValueExA(key, "Engine", nullptr, nullptr, reinterpret_cast<std::uint8_t*>(engine), &size);
  platform::RegCloseKey(key);
  return result == platform::ERROR_SUCCESS ? std::string(engine) : "<absent>";
}

// A registered German tool names `engine` in the tool folder; the package's
// first file is A.LEX and its second the engine itself.
CSetupPackage KitWalks::PackageWhoseSecondFileIsARegisteredEngine(const std::string& engine) {
  const char* other = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1031\\Normal";
  image_.SetSystemValue(other, "Engine", engine);
  image_.SetSystemValue(other, "Dictionary", std::string(kToolDir) + "DE.LEX");
  WriteSource("A.LEX", "a");
  WriteSource("MSSP232.DLL", "MZ");
  CSetupPackage package("Spelling");
  package.AddFileIndex(AddFile("A.LEX", 1));
  package.AddFileIndex(AddFile("MSSP232.DLL", 2));
  return package;
}

// A key naming one of Zezivi's engines registers the copy a registered tool
// names, which the package's own second file puts in place: the
// registration after that file finds it, although nothing in the registry
// changed since the one before, which did not.
TEST_F(KitWalks, AFileThatMakesARegistrationValidIsFollowedByIt) {
  const std::string engine = std::string(kToolDir) + "MSSP232.DLL";
  CSetupPackage package = PackageWhoseSecondFileIsARegisteredEngine(engine);
  package.AddWordKey(CSetupWordKey("HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "MSSP232.DLL", "A.LEX"));
  kit_.AddPackage(package);
  ASSERT_TRUE(kit_.InstallPackageDisk("Spelling", 1, status_));
  // Found among the registered tools, the path as the inventory keeps it.
  EXPECT_EQ(RegisteredEngine("SPELLING\\1033\\NORMAL"), platform::AnsiToUpper(engine));
}

// The same when Zezivi's engine is named (in lower case) only after keys
// that all name another engine: the keys before it do not hide it.
TEST_F(KitWalks, AZeziviEngineAfterOtherKeysIsStillLookedFor) {
  const std::string engine = std::string(kToolDir) + "MSSP232.DLL";
  CSetupPackage package = PackageWhoseSecondFileIsARegisteredEngine(engine);
  package.AddWordKey(CSetupWordKey("HKEY_LOCAL_MACHINE\\Spelling\\1034\\Normal", "X.DLL", "A.LEX"));
  package.AddWordKey(CSetupWordKey("HKEY_LOCAL_MACHINE\\Spelling\\1036\\Normal", "X.DLL", "A.LEX"));
  package.AddWordKey(CSetupWordKey("HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "mssp232.dll", "A.LEX"));
  kit_.AddPackage(package);
  ASSERT_TRUE(kit_.InstallPackageDisk("Spelling", 1, status_));
  EXPECT_EQ(RegisteredEngine("SPELLING\\1033\\NORMAL"), platform::AnsiToUpper(engine));
  EXPECT_EQ(RegisteredEngine("SPELLING\\1036\\NORMAL"), std::string(kToolDir) + "X.DLL");
}

// After each file a package's keys are registered again only when that can
// give another result: not when the last registration succeeded and nothing
// it reads has changed, but always after one that failed.
TEST_F(KitWalks, OnlyAFailedRegistrationIsRepeatedAfterTheNextFile) {
  struct ValueSets final : platform::RegistryChangeObserver {
    void OnRegistryChange(platform::RegistryChange&& change) override {
      if (change.kind == platform::RegistryChange::Kind::kValueSet) ++count;
    }
    int count = 0;
  };
  const std::string refused = "HKEY_LOCAL_MACHINE\\Spelling\\" + std::string(300, 'x') + "\\Normal";
  struct Case {
    std::vector<std::string> keys;
    SetupState state;
    int valueSets;  // Engine and Dictionary of the good key, per registration
  };
  const Case cases[] = {
      {{"HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal"}, stateRunning, 2},
      {{refused, "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal"}, stateRegisterFailed, 6},
  };
  WriteSource("A.LEX", "a");
  WriteSource("B.LEX", "b");
  WriteSource("C.LEX", "c");
  const std::uint16_t files[] = {AddFile("A.LEX", 1), AddFile("B.LEX", 1), AddFile("C.LEX", 1)};
  int round = 0;
  for (const Case& c : cases) {
    const std::string name = "Package" + std::to_string(round++);
    CSetupPackage package(name);
    for (std::uint16_t file : files) package.AddFileIndex(file);
    for (const std::string& key : c.keys) package.AddWordKey(CSetupWordKey(key, "E.DLL", "D.LEX"));
    kit_.AddPackage(package);
    ValueSets sets;
    platform::SetRegistryChangeObserver(&sets);
    status_.m_nState = stateRunning;
    EXPECT_TRUE(kit_.InstallPackageDisk(name, 1, status_));
    platform::SetRegistryChangeObserver(nullptr);
    EXPECT_EQ(status_.m_nState, c.state) << name;
    EXPECT_EQ(sets.count, c.valueSets) << name;
  }
}

TEST_F(KitWalks, PackageExistsTest) {
  AddPackage("Empty", {});
  AddPackage("Zero", {AddFile("Z.LEX", 0)});
  EXPECT_EQ(kit_.GetPackageSize("Empty", true), 1u);
  EXPECT_EQ(kit_.GetPackageSize("Empty", false), 0u);
  EXPECT_EQ(kit_.GetPackageSize("Zero", true), 0u);
  EXPECT_EQ(kit_.GetPackageSize("Missing", true), 0u);
  EXPECT_EQ(kit_.GetTotalSize(true), 1u);
  EXPECT_TRUE(kit_.InstallPackageDisk("Empty", 1, status_));
  EXPECT_FALSE(kit_.IsPackageInstalled("Empty"));
  EXPECT_FALSE(kit_.AnyFilePresent());
}

TEST_F(KitWalks, EntriesOfLaterDisksWaitForTheirDisk) {
  WriteSource("TWO.LEX", "22");
  AddPackage("Later", {AddFile("TWO.LEX", 2, 2)});
  EXPECT_TRUE(kit_.InstallDisk(1, status_));
  EXPECT_FALSE(ToolFileExists("TWO.LEX"));
  EXPECT_EQ(status_.m_nState, stateRunning);
  EXPECT_TRUE(kit_.InstallDisk(2, status_));
  EXPECT_EQ(ToolFile("TWO.LEX"), "22");
}

TEST_F(KitWalks, FirstFailingFileEndsTheWholeInstall) {
  WriteSource("GOOD.LEX", "ok");
  AddPackage("First", {AddFile("MISSING.LEX", 3), AddFile("GOOD.LEX", 2)});
  AddPackage("Second", {AddFile("GOOD.LEX", 2)});
  EXPECT_FALSE(kit_.InstallDisk(1, status_));
  EXPECT_EQ(status_.m_nState, stateNeedDisk);
  EXPECT_FALSE(ToolFileExists("GOOD.LEX"));  // neither later entry nor later package
}

TEST_F(KitWalks, RemovalFinishesThePackageButNotTheKit) {
  image_.MakeFolder(std::string(kToolHost) + "STUCK.LEX");  // cannot be deleted as a file
  WriteToolFile("OWN.LEX", "x");
  WriteToolFile("OTHER.LEX", "y");
  AddPackage("First", {AddFile("STUCK.LEX", 1), AddFile("OWN.LEX", 1)});
  AddPackage("Second", {AddFile("OTHER.LEX", 1)});
  EXPECT_FALSE(kit_.RemoveAll());
  EXPECT_FALSE(ToolFileExists("OWN.LEX"));
  EXPECT_TRUE(ToolFileExists("OTHER.LEX"));
  EXPECT_TRUE(kit_.RemovePackage("Second"));
  EXPECT_FALSE(ToolFileExists("OTHER.LEX"));
  EXPECT_TRUE(kit_.RemovePackage("Nothing"));
}

TEST_F(KitWalks, SharedLibrariesDoNotMakeAPackagePresent) {
  WriteToolFile("ENGINE.DLL", "MZ");
  AddPackage("Engine", {AddFile("ENGINE.DLL", 2)});
  EXPECT_FALSE(kit_.PackageHasFilePresent("Engine"));
  EXPECT_FALSE(kit_.IsPackageInstalled("Engine"));
}

TEST_F(KitWalks, SpellingLanguagesComeFromNormalAndCompleteKeys) {
  struct Case {
    std::initializer_list<const char*> keys;
    bool found;
    std::uint32_t first;
    std::uint32_t second;
  };
  const Case cases[] = {
      {{"HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "HKEY_LOCAL_MACHINE\\Spelling\\2057\\Complete"},
       true, 1033, 2057},
      {{"HKEY_LOCAL_MACHINE\\Spelling\\1036\\normal"}, true, 1036, 77},
      {{"A\\1\\Normal", "B\\2\\Normal", "C\\3\\Complete"}, true, 1, 3},  // later overwrite second
      {{"HKEY_LOCAL_MACHINE\\Spelling\\x12\\Normal"}, true, 0, 77},
      {{"HKEY_LOCAL_MACHINE\\Spelling\\1033\\Legal"}, false, 66, 77},
      {{}, false, 66, 77},
  };
  for (const Case& c : cases) {
    CSetupKit kit;
    CSetupPackage package("Spelling");
    for (const char* key : c.keys) package.AddWordKey(CSetupWordKey(key, "", ""));
    kit.AddPackage(CSetupPackage("Other"));
    kit.AddPackage(package);
    std::uint32_t first = 66;
    std::uint32_t second = 77;
    EXPECT_EQ(kit.GetSpellingLanguages(first, second), c.found);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
  CSetupKit none;
  std::uint32_t first = 5;
  std::uint32_t second = 6;
  EXPECT_FALSE(none.GetSpellingLanguages(first, second));
  EXPECT_EQ(first, 5u);
}

}  // namespace
