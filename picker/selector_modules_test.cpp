/*
 * Checks the choice of module folder and language, and that loading a module swaps the texts and
 * freeing it brings the program's own back. The fixture resets the resource source around each
 * test, since it is shared state that would otherwise carry over.
 */
#include "picker/selector_modules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "resources/embedded_resources.h"
#include "resources/resource_ids.h"

namespace {

// One menu text serves as the probe for which resources are in use, as it differs between the
// program and each module tested.
std::string AboutEntry() {
  std::string text;
  platform::LoadResourceString(platform::ResourceSource(), IDS_ABOUTBOX, text);
  return text;
}

class SelectorModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto res = resources::DictpickResourceData();
    ASSERT_TRUE(platform::SetProgramResources(res.data(), res.size()));
    platform::SetResourceSource(platform::ProgramModule());
  }
  void TearDown() override { platform::SetResourceSource(platform::ProgramModule()); }
};

TEST_F(SelectorModulesTest, AModuleOfTheLanguageReplacesTheProgramsTexts) {
  const struct {
    std::uint32_t lcid;
    const char* folder;
    bool loads;
    const char* about;
  } cases[] = {
      {1040, LEX_PICKER_MODULES_DIR, true, "&Informazioni su Lexipicker..."},
      {1046, LEX_PICKER_MODULES_DIR, true, "&Sobre o Lexipicker..."},
      {2070, LEX_PICKER_MODULES_DIR, true, "&Acerca do Lexipicker..."},
      {1033, LEX_PICKER_MODULES_DIR, false, "&About Lexipicker..."},
      {1036, LEX_PICKER_MODULES_DIR, false, "&About Lexipicker..."},
      {0, LEX_PICKER_MODULES_DIR, false, "&About Lexipicker..."},
      {1040, "/nonexistent", false, "&About Lexipicker..."},
      {1040, "", false, "&About Lexipicker..."},
  };
  // The rows that do not load expect the English text: a language without a module, LCID 0, a
  // folder that does not exist and an empty folder name.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lcid) + " in " + c.folder);
    platform::HMODULE module = LoadSelectorModule(c.folder, c.lcid);
    EXPECT_EQ(module != nullptr, c.loads);
    EXPECT_EQ(AboutEntry(), c.about);
    if (module) {
      EXPECT_TRUE(platform::FreeLibrary(module));
    }
    // Holds after a successful load too: freeing the module that is the source must hand the role
    // back to the program.
    EXPECT_EQ(platform::ResourceSource(), platform::ProgramModule());
  }
}

TEST_F(SelectorModulesTest, TheDialogFollowsTheUsersLanguageAndTheCommandLineOnlyLang) {
  const char* saved = std::getenv("LC_ALL");
  // Copied because setenv may invalidate the pointer getenv returned.
  const std::string before = saved ? saved : "";
  setenv("LC_ALL", "pt_BR.UTF-8", 1);
  EXPECT_EQ(SelectorLanguage(std::nullopt, true), 1046u);
  EXPECT_EQ(SelectorLanguage(std::nullopt, false), 0u);
  EXPECT_EQ(SelectorLanguage(2070u, true), 2070u);
  EXPECT_EQ(SelectorLanguage(2070u, false), 2070u);
  // A variable that was unset is removed again, not left set to an empty string.
  if (saved) {
    setenv("LC_ALL", before.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

TEST_F(SelectorModulesTest, AGivenFolderWins) {
  EXPECT_EQ(SelectorModuleFolder(std::string("/opt/x"), "/built"), "/opt/x");
  // The test program has no lexipicker/ beside it.
  EXPECT_EQ(SelectorModuleFolder(std::nullopt, "/built"), "/built");
}

}  // namespace
