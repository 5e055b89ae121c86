/*
 * Checks how language modules take the place of the program's own texts and how the program's
 * texts come back. The fixture registers program.res as the program's resources and puts three
 * modules into a test image, then each test loads modules through a CResourceLanguage and reads
 * the outcome from a string, a dialog caption or the current resource source. That source is
 * shared by the whole process, so the tests compare it with ProgramModule() to see whether a
 * module is still in use.
 */
#include "setup/app/resource_language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/files/testing/test_image.h"

namespace {

// A file that cannot be opened yields an empty string, not an error, because the iterators of a
// failed stream are at their end from the start.
std::string ReadModuleFile(const std::string& name) {
  std::ifstream in(std::string(LEX_APP_MODULE_DIR) + "/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ResourceLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string program = ReadModuleFile("program.res");
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without the
    // program's texts.
    ASSERT_TRUE(platform::SetProgramResources(reinterpret_cast<const std::uint8_t*>(program.data()),
                                              program.size()));
    for (const char* name : {"1040.DLL", "1046.DLL", "2070.DLL"}) {
      image.WriteFile(std::string("drive_c/Setup/") + name, ReadModuleFile(name));
    }
  }

  std::string Text(std::uint32_t id) const {
    // The seed shows up in a comparison if LoadResString leaves its output untouched, which would
    // otherwise look like an empty text.
    std::string text = "unset";
    resources.LoadResString(text, id);
    return text;
  }

  platform::testing::TestImage image;
  std::string moduleDir = "C:\\Setup\\";
  std::uint32_t resourceLanguage = 0;
  // Declared last because it is built from the two members above and is destroyed before them. The
  // path test reassigns moduleDir later and expects ModulePath to follow.
  CResourceLanguage resources{moduleDir, resourceLanguage};
};

TEST_F(ResourceLanguageTest, LanguageModulesReplaceTheProgramTexts) {
  struct Case {
    std::uint32_t lcid;
    const char* title;  // string 110
  } cases[] = {
      {1040, "Benvenuti. Pi\xF9"},
      {1046, "Bem-vindo (Brasil)"},
      {2070, "Bem-vindo (Portugu\xEAs)"},
  };
  EXPECT_EQ(Text(110), "Welcome");
  for (const Case& c : cases) {
    // Nothing is released between the rounds, so each load also has to replace the module of the
    // round before.
    resources.LoadLanguageModule(c.lcid);
    EXPECT_TRUE(resources.HasModule()) << c.lcid;
    EXPECT_EQ(resourceLanguage, c.lcid);
    EXPECT_EQ(Text(110), c.title) << c.lcid;
    const auto dialog = platform::FindDialogTemplate(platform::ResourceSource(), 155);
    ASSERT_TRUE(dialog) << c.lcid;
    EXPECT_EQ(dialog->caption, c.title);
  }
  // Strings come from the module alone: one it lacks is not taken from the program.
  std::string text = "stale";
  EXPECT_FALSE(resources.LoadResString(text, 111));
  EXPECT_EQ(text, "");
  resources.ReleaseResources();
  EXPECT_FALSE(resources.HasModule());
  EXPECT_EQ(platform::ResourceSource(), platform::ProgramModule());
  EXPECT_EQ(Text(110), "Welcome");
  EXPECT_EQ(Text(111), "only in the program");
}

TEST_F(ResourceLanguageTest, LoadingAnotherLanguageFreesTheModuleFirst) {
  resources.LoadLanguageModule(2070);
  const platform::HMODULE portuguese = platform::ResourceSource();
  ASSERT_NE(portuguese, platform::ProgramModule());
  // A language without a module loads nothing new, so no new module can
  // take the freed one's address and pass for it.
  resources.LoadLanguageModule(1033);
  // The old handle serves as a probe: selecting it must fail once its module is unloaded.
  EXPECT_FALSE(platform::SetResourceSource(portuguese)) << "2070 is still loaded";
  resources.LoadLanguageModule(2070);
  resources.LoadLanguageModule(1040);
  EXPECT_EQ(Text(110), "Benvenuti. Pi\xF9");
}

TEST_F(ResourceLanguageTest, AMissingModuleLeavesTheProgramTextsAndRecordsTheLanguage) {
  // A module is loaded first, so that the program's texts seen below are the result of falling
  // back and not just the starting state.
  resources.LoadLanguageModule(2070);
  image.WriteFile("drive_c/Setup/1040.DLL", "not a module");
  for (std::uint32_t lcid : {1040u, 1033u}) {  // unreadable, then absent
    resources.LoadLanguageModule(lcid);
    EXPECT_FALSE(resources.HasModule()) << lcid;
    EXPECT_EQ(resourceLanguage, lcid);
    EXPECT_EQ(platform::ResourceSource(), platform::ProgramModule());
    EXPECT_EQ(Text(110), "Welcome") << lcid;
  }
}

TEST_F(ResourceLanguageTest, AFailedLoadKeepsTheCurrentModule) {
  resources.LoadLanguageModule(1046);
  EXPECT_FALSE(resources.LoadResourceModule("C:\\Setup\\9999.DLL"));
  EXPECT_TRUE(resources.HasModule());
  EXPECT_EQ(Text(110), "Bem-vindo (Brasil)");
  EXPECT_TRUE(resources.LoadResourceModule("C:\\Setup\\2070.DLL"));
  EXPECT_EQ(Text(110), "Bem-vindo (Portugu\xEAs)");
}

TEST_F(ResourceLanguageTest, PathsOverTwoHundredFiftyFiveCharactersCountAsMissing) {
  // "C:\" + folder + "\" + "1040.DLL" is the folder's length plus 12.
  struct Case {
    std::size_t folderLength;
    bool loads;
  } cases[] = {{243, true}, {244, false}, {600, false}};
  for (const Case& c : cases) {
    const std::string folder(c.folderLength, 'L');
    // Both 243 and 244 get a real file, so only the path length separates them: 243 + 12 = 255
    // loads, 244 + 12 = 256 does not. The folder of 600 is not created, since common file systems
    // limit a name to 255 bytes.
    if (c.folderLength < 255) image.WriteFile("drive_c/" + folder + "/1040.DLL", ReadModuleFile("1040.DLL"));
    moduleDir = "C:\\" + folder + "\\";
    ASSERT_EQ(resources.ModulePath(1040).size(), c.folderLength + 12);
    resources.LoadLanguageModule(1040);
    EXPECT_EQ(resources.HasModule(), c.loads) << c.folderLength;
    EXPECT_EQ(resourceLanguage, 1040u);
    EXPECT_EQ(Text(110), c.loads ? "Benvenuti. Pi\xF9" : "Welcome") << c.folderLength;
    EXPECT_EQ(resources.LoadResourceModule(resources.ModulePath(1040)), c.loads);
  }
}

TEST_F(ResourceLanguageTest, TheDestructorReleasesTheModule) {
  std::uint32_t language = 0;
  {
    // The inner block ends this object's life while the fixture's own object, which has loaded
    // nothing, lives on.
    CResourceLanguage scoped(moduleDir, language);
    scoped.LoadLanguageModule(1040);
    EXPECT_NE(platform::ResourceSource(), platform::ProgramModule());
  }
  EXPECT_EQ(platform::ResourceSource(), platform::ProgramModule());
  EXPECT_EQ(language, 1040u);
}

}  // namespace
