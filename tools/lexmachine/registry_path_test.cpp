/*
 * Tests path parsing with accepted and refused spellings, then the joined full name. Backslashes
 * are doubled by C++ escaping, so four in a literal are two in the path.
 */
#include "tools/lexmachine/registry_path.h"

#include <gtest/gtest.h>

namespace lexmachine {
namespace {

struct PathCase {
  const char* text;
  bool machine;
  const char* subKey;
};

TEST(RegistryPathTest, AcceptsBothRootSpellingsInAnyCaseAndDropsEmptyNames) {
  const PathCase cases[] = {
      {"HKLM\\Software\\Wine", true, "Software\\Wine"},
      {"hkey_local_machine\\Software", true, "Software"},
      {"HKCU", false, ""},
      {"HKEY_CURRENT_USER\\", false, ""},
      {"HkCu\\\\Network\\\\N\\", false, "Network\\N"},
  };
  for (const PathCase& c : cases) {
    RegistryPath path;
    std::string error;
    ASSERT_TRUE(ParseRegistryPath(c.text, path, error)) << c.text << ": " << error;
    EXPECT_EQ(path.root, c.machine ? platform::HKEY_LOCAL_MACHINE : platform::HKEY_CURRENT_USER) << c.text;
    EXPECT_EQ(path.subKey, c.subKey) << c.text;
    EXPECT_EQ(path.rootName, c.machine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER");
  }
}

TEST(RegistryPathTest, RefusesUnknownRootsAndOverlongNames) {
  // 256 characters is one more than a key name may have; the last check of this test accepts
  // exactly 255.
  const std::string overlong = "HKLM\\" + std::string(256, 'k');
  // "\HKLM" fails because its root part is empty, and "HKLMX\a" because a root must match as a
  // whole, not by its beginning.
  for (const std::string& text : {std::string("HKCR\\x"), std::string(""), std::string("\\HKLM"),
                                  std::string("HKLMX\\a"), overlong}) {
    RegistryPath path;
    std::string error;
    EXPECT_FALSE(ParseRegistryPath(text, path, error)) << text;
    EXPECT_FALSE(error.empty());
  }
  RegistryPath path;
  std::string error;
  EXPECT_TRUE(ParseRegistryPath("HKLM\\" + std::string(255, 'k'), path, error)) << error;
}

TEST(RegistryPathTest, FullNameJoinsRootAndPath) {
  RegistryPath path;
  std::string error;
  ASSERT_TRUE(ParseRegistryPath("hklm\\a\\\\b", path, error));
  EXPECT_EQ(FullName(path), "HKEY_LOCAL_MACHINE\\a\\b");
  // The same object is parsed into again, so this also checks that the earlier subkey a\b is
  // replaced by an empty one.
  ASSERT_TRUE(ParseRegistryPath("hkcu", path, error));
  EXPECT_EQ(FullName(path), "HKEY_CURRENT_USER");
}

}  // namespace
}  // namespace lexmachine
