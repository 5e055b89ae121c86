/*
 * Exercises module handles, the current resource source and the lookups through the public calls,
 * using fixture files, resources built in memory and a temporary machine image. Module state is
 * shared by the whole process, so the test class registers the program's resources before a test,
 * and afterwards restores the source and frees what was loaded.
 */
#include "platform/res/module.h"

#include <gtest/gtest.h>

#include "platform/files/testing/test_image.h"
#include "platform/res/test_fixtures.h"

namespace platform {
namespace {

using testing::Bytes;

Bytes ProgramRes() {
  Bytes res = testing::ResFileStart();
  // The empty first string makes "program" string 1, as block 1 starts at id 0. It is stored under
  // language 0x0409 while the tests here set no language, so finding it relies on the fallback to
  // the first one stored.
  testing::AddResRecord(res, RT_STRING, 1, 0x0409, testing::StringBlock({u"", u"program"}));
  return res;
}

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const Bytes res = ProgramRes();
    ASSERT_TRUE(SetProgramResources(res.data(), res.size()));
  }
  // Assertions can leave a test early, so cleanup is done here from the recorded handles.
  void TearDown() override {
    SetResourceSource(ProgramModule());
    for (HMODULE m : loaded) FreeLibrary(m);
  }
  // Records the handle for TearDown. Tests that free a module themselves clear the list.
  HMODULE Load(const std::string& name) {
    HMODULE m = LoadLibraryFromHostPath(testing::FixturePath(name));
    if (m != nullptr) loaded.push_back(m);
    return m;
  }
  std::vector<HMODULE> loaded;
};

TEST_F(ModuleTest, LoadStringTruncatesAndTerminatesAsWindowsDoes) {
  HMODULE module = Load("fixture.dll");
  ASSERT_NE(module, nullptr);
  // "first" needs 6 bytes with its terminator: size 6 holds it whole, while size 5 leaves room for
  // 4 characters.
  struct Case {
    std::uint32_t id;
    int size;
    int result;
    const char* text;  // null: the buffer is left untouched
  } cases[] = {
      {1, 100, 5, "first"}, {1, 6, 5, "first"}, {1, 5, 4, "firs"}, {1, 2, 1, "f"},
      {1, 1, 0, ""},        {1, 0, 0, nullptr}, {1, -3, 0, nullptr}, {2, 100, 0, ""},
      {200, 100, 9, "Portugu\xEAs"},
  };
  for (const Case& c : cases) {
    char buffer[100];
    // The filler shows which bytes were written. An empty result still writes a terminator,
    // whereas a size below 1 must leave the first '#' standing.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(LoadStringA(module, c.id, buffer, c.size), c.result) << c.id << "/" << c.size;
    if (c.text == nullptr) {
      EXPECT_EQ(buffer[0], '#') << c.size;
    } else {
      EXPECT_STREQ(buffer, c.text) << c.id << "/" << c.size;
      // For "firs" the terminator is at index 4, so index 5 must still be '#'.
      EXPECT_EQ(buffer[std::strlen(c.text) + 1], '#') << "wrote past the terminator";
    }
  }
  EXPECT_EQ(LoadStringA(module, 1, nullptr, 10), 0);
}

TEST_F(ModuleTest, LookupsFollowTheResourceSource) {
  std::string text;
  EXPECT_EQ(ResourceSource(), ProgramModule());
  EXPECT_TRUE(LoadResourceString(ResourceSource(), 1, text));
  EXPECT_EQ(text, "program");
  // The program's resources hold a single string block, so the dialog can come from the loaded
  // module alone.
  EXPECT_FALSE(FindDialogTemplate(ResourceSource(), 155));

  HMODULE module = Load("fixture.dll");
  ASSERT_NE(module, nullptr);
  ASSERT_TRUE(SetResourceSource(module));
  EXPECT_TRUE(LoadResourceString(ResourceSource(), 1, text));
  EXPECT_EQ(text, "first");
  EXPECT_TRUE(FindDialogTemplate(ResourceSource(), 155));
  EXPECT_TRUE(FindIcon(ResourceSource(), 128));

  // Freeing the source must not leave lookups pointing at a freed module.
  EXPECT_TRUE(FreeLibrary(module));
  loaded.clear();
  // The source falls back without a call to SetResourceSource, and string 1 is the program's
  // again.
  EXPECT_EQ(ResourceSource(), ProgramModule());
  EXPECT_TRUE(LoadResourceString(ResourceSource(), 1, text));
  EXPECT_EQ(text, "program");
}

TEST_F(ModuleTest, RefusesUnknownHandlesAndBadModules) {
  EXPECT_EQ(Load("missing.dll"), nullptr);
  EXPECT_EQ(LoadLibraryFromHostPath(std::string(LEX_SOURCE_DIR_FOR_TESTS) + "/platform/res/testdata/fixture.rc"),
            nullptr);
  EXPECT_FALSE(FreeLibrary(nullptr));
  // The program module is known to lookups but cannot be unloaded.
  EXPECT_FALSE(FreeLibrary(ProgramModule()));
  HMODULE module = Load("fixture.res");
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  loaded.clear();
  // The freed object is kept, so this address cannot have been given to another module in the
  // meantime.
  EXPECT_FALSE(FreeLibrary(module)) << "freed twice";
  EXPECT_FALSE(SetResourceSource(module));
  EXPECT_FALSE(SetResourceSource(nullptr));
  // Starts non-empty to show that a failed lookup clears the text.
  std::string text = "stale";
  EXPECT_FALSE(LoadResourceString(module, 1, text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(FindDialogTemplate(module, 155));

  const Bytes junk = {1, 2, 3};
  EXPECT_FALSE(SetProgramResources(junk.data(), junk.size()));
  EXPECT_TRUE(LoadResourceString(ProgramModule(), 1, text)) << "kept the previous resources";
}

TEST_F(ModuleTest, LoadsAModuleByItsWindowsPathInTheMachineImage) {
  testing::TestImage image;
  const Bytes dll = testing::ReadHostFile(testing::FixturePath("fixture.dll"));
  image.WriteFile("drive_c/Setup/1040.dll", std::string(dll.begin(), dll.end()));
  // The file was written as Setup/1040.dll, so this also checks that case is ignored in both
  // folder and file name.
  HMODULE module = LoadLibraryA("C:\\SETUP\\1040.DLL");
  ASSERT_NE(module, nullptr);
  // This load bypasses Load, so the handle has to be recorded by hand.
  loaded.push_back(module);
  std::string text;
  EXPECT_TRUE(LoadResourceString(module, 201, text));
  EXPECT_EQ(text, "Pi\xF9");
  // In turn: no such file, a drive the image lacks, a folder instead of a file, and an empty path.
  for (const char* missing : {"C:\\SETUP\\1046.DLL", "Q:\\SETUP\\1040.DLL", "C:\\SETUP", ""}) {
    EXPECT_EQ(LoadLibraryA(missing), nullptr) << missing;
  }
}

}  // namespace
}  // namespace platform
