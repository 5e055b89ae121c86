/*
 * Runs the registry subcommands against a scratch machine image and checks exit codes, printed
 * text and the hive files themselves. Most tests build their state with SetRegistryValue and then
 * look at it with the query, delete or export command, so the commands also check each other.
 * RegistryFlushCache is called where the hive must be read from its file again. The last test
 * makes its own 64-bit image to compare the two registry views.
 */
#include "tools/lexmachine/registry_commands.h"

#include <gtest/gtest.h>

#include "tools/lexmachine/registry_data.h"
#include "tools/lexmachine/scratch_image.h"

namespace lexmachine {
namespace {

using namespace platform;

// Uses EXPECT rather than ASSERT because a fatal assertion can only return from a function without
// a result.
RegistryPath Path(const std::string& text) {
  RegistryPath path;
  std::string error;
  EXPECT_TRUE(ParseRegistryPath(text, path, error)) << error;
  return path;
}

// GoogleTest builds a new fixture for each test, so each starts with its own image and no values
// from another. A fatal failure in SetUp keeps the test body from running.
class RegistryCommandsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(image_.InitOutcome().exitCode, kExitOk) << image_.InitOutcome().error; }
  ScratchImage image_;
};

TEST_F(RegistryCommandsTest, SetQueryDeleteRoundTripsEveryType) {
  struct Case {
    const char* type;
    std::vector<std::string> data;
    const char* shown;
  };
  // Input and display differ on purpose: 0x409 is shown with its decimal value 1033, and the zero
  // between two strings of a list appears as a backslash and the digit 0.
  const Case cases[] = {
      {"sz", {"C:\\Proof"}, "REG_SZ    C:\\Proof"},
      {"expand_sz", {"%WINDIR%"}, "REG_EXPAND_SZ    %WINDIR%"},
      {"multi_sz", {"a", "b"}, "REG_MULTI_SZ    a\\0b"},
      {"dword", {"0x409"}, "REG_DWORD    0x409 (1033)"},
      {"qword", {"5"}, "REG_QWORD    0x5 (5)"},
      {"binary", {"de,ad"}, "REG_BINARY    de ad"},
  };
  for (const Case& c : cases) {
    std::uint32_t type = 0;
    ASSERT_TRUE(ParseValueType(c.type, type));
    const Outcome set = SetRegistryValue(Path("HKLM\\Software\\Test\\New"), "V", type, c.data, 0);
    ASSERT_EQ(set.exitCode, kExitOk) << c.type << ": " << set.error;
    RegistryFlushCache();  // read back from the file, not from memory
    // Asks in another case than the value was set in; the output must still carry the stored
    // names.
    const Outcome query = QueryRegistry(Path("hklm\\SOFTWARE\\test\\new"), std::string("v"), 0);
    ASSERT_EQ(query.exitCode, kExitOk) << query.error;
    EXPECT_EQ(query.output, std::string("HKEY_LOCAL_MACHINE\\Software\\Test\\New\n    V    ") + c.shown + "\n");
    // Removes only the value, so the next type starts without V, though the key itself remains.
    EXPECT_EQ(DeleteRegistry(Path("HKLM\\Software\\Test\\New"), std::string("V"), 0).exitCode, kExitOk);
    EXPECT_EQ(QueryRegistry(Path("HKLM\\Software\\Test\\New"), std::string("V"), 0).exitCode, kExitNotFound);
  }
}

TEST_F(RegistryCommandsTest, QueryListsValuesThenSubkeysAndTheDefaultValueAsAt) {
  // The name is given as "@" but must be stored as the empty name, which the query shows as
  // (Default).
  ASSERT_EQ(SetRegistryValue(Path("HKCU\\Software\\Kit"), "@", REG_SZ, {"d"}, 0).exitCode, kExitOk);
  ASSERT_EQ(SetRegistryValue(Path("HKCU\\Software\\Kit\\Sub"), "x", REG_SZ, {"1"}, 0).exitCode, kExitOk);
  const Outcome query = QueryRegistry(Path("HKCU\\Software\\Kit"), std::nullopt, 0);
  EXPECT_EQ(query.output, "HKEY_CURRENT_USER\\Software\\Kit\n    (Default)    REG_SZ    d\n    [Sub]\n");
}

TEST_F(RegistryCommandsTest, DeletingAKeyWithSubkeysIsRefusedAndLeavesItWhole) {
  ASSERT_EQ(SetRegistryValue(Path("HKCU\\Software\\A\\B"), "x", REG_SZ, {"1"}, 0).exitCode, kExitOk);
  // The message has to name the subkey in the way, and the value below it must survive the
  // refusal.
  const Outcome refused = DeleteRegistry(Path("HKCU\\Software\\A"), std::nullopt, 0);
  EXPECT_EQ(refused.exitCode, kExitRefused);
  EXPECT_NE(refused.error.find("\"B\""), std::string::npos) << refused.error;
  EXPECT_EQ(QueryRegistry(Path("HKCU\\Software\\A\\B"), std::string("x"), 0).exitCode, kExitOk);
  // Deleting from the bottom up works: once B is gone, A has no subkeys and can go too.
  EXPECT_EQ(DeleteRegistry(Path("HKCU\\Software\\A\\B"), std::nullopt, 0).exitCode, kExitOk);
  EXPECT_EQ(DeleteRegistry(Path("HKCU\\Software\\A"), std::nullopt, 0).exitCode, kExitOk);
  EXPECT_EQ(QueryRegistry(Path("HKCU\\Software\\A"), std::nullopt, 0).exitCode, kExitNotFound);
  EXPECT_EQ(DeleteRegistry(Path("HKCU"), std::nullopt, 0).exitCode, kExitRefused);
}

TEST_F(RegistryCommandsTest, ErrorsCarryTheirExitCodes) {
  EXPECT_EQ(QueryRegistry(Path("HKLM\\Software\\Nothing"), std::nullopt, 0).exitCode, kExitNotFound);
  EXPECT_EQ(DeleteRegistry(Path("HKLM\\Software\\Nothing"), std::string("v"), 0).exitCode, kExitNotFound);
  EXPECT_EQ(DeleteRegistry(Path("HKLM\\Software\\Wine\\Drives"), std::string("nothing"), 0).exitCode, kExitNotFound);
  // "x" is no number, so encoding fails. The query two lines below proves that the key was not
  // created on the way.
  EXPECT_EQ(SetRegistryValue(Path("HKLM\\Software\\T"), "d", REG_DWORD, {"x"}, 0).exitCode, kExitUsage);
  EXPECT_EQ(SetRegistryValue(Path("HKLM"), "d", REG_SZ, {"x"}, 0).exitCode, kExitUsage);
  EXPECT_EQ(QueryRegistry(Path("HKLM\\Software\\T"), std::nullopt, 0).exitCode, kExitNotFound);  // nothing made

  // A damaged hive is a registry error, and is left as it was.
  const std::string damaged = "WINE REGISTRY Version 2\n\n[Software\\\\Broken] 0\n\"v\"=dword:zz\n";
  image_.WriteFile(image_.Root() + "/user.reg", damaged);
  // Drops the hive held in memory; otherwise the damaged file just written might go unnoticed.
  RegistryFlushCache();
  EXPECT_EQ(SetRegistryValue(Path("HKCU\\Software\\X"), "v", REG_SZ, {"1"}, 0).exitCode, kExitSystemError);
  // The rejected change must not rewrite the file, as that could lose whatever the reader was
  // unable to understand.
  EXPECT_EQ(ScratchImage::ReadFile(image_.Root() + "/user.reg"), damaged);
  // A query shows what is good in it, and says that the hive is damaged.
  const Outcome query = QueryRegistry(Path("HKCU\\Software"), std::nullopt, 0);
  EXPECT_EQ(query.exitCode, kExitSystemError);
  EXPECT_NE(query.error.find("damaged"), std::string::npos) << query.error;
  EXPECT_EQ(QueryRegistry(Path("HKLM\\Software"), std::nullopt, 0).exitCode, kExitOk);  // the other hive is whole
}

TEST_F(RegistryCommandsTest, ExportWritesTheFileOrTheOutput) {
  ASSERT_EQ(SetRegistryValue(Path("HKCU\\Software\\Kit"), "n", REG_DWORD, {"1"}, 0).exitCode, kExitOk);
  // The same text is expected from both destinations, including the CR LF line ends, so a file
  // opened in text mode would show up on Windows.
  const std::string expected = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kit]\r\n\"n\"=dword:00000001\r\n\r\n";
  EXPECT_EQ(ExportRegistry(Path("HKCU\\Software\\Kit"), std::nullopt, 0).output, expected);
  const std::string file = (image_.Folder() / "kit.reg").string();
  const Outcome written = ExportRegistry(Path("HKCU\\Software\\Kit"), file, 0);
  EXPECT_EQ(written.exitCode, kExitOk) << written.error;
  EXPECT_EQ(written.output, "");
  EXPECT_EQ(ScratchImage::ReadFile(file), expected);
  // Folders that do not exist are not created, so opening the file fails and is reported as a
  // system error.
  EXPECT_EQ(ExportRegistry(Path("HKCU\\Software\\Kit"), (image_.Folder() / "no/such/dir/x.reg").string(), 0).exitCode,
            kExitSystemError);
  EXPECT_EQ(ExportRegistry(Path("HKCU\\Software\\None"), std::nullopt, 0).exitCode, kExitNotFound);
}

// Stands outside the fixture because the image needs its own options.
TEST(RegistryCommandsWow64Test, TheDefaultViewIsThe32BitProgramsOne) {
  MachineInitOptions options;
  options.arch = "win64";
  ScratchImage image(options);
  ASSERT_EQ(image.InitOutcome().exitCode, kExitOk);
  // View 0 redirects this to Wow6432Node. The next two queries use the 64-bit view to prove it:
  // the key is found there and not directly under Software.
  ASSERT_EQ(SetRegistryValue(Path("HKLM\\Software\\Kit"), "v", REG_SZ, {"32"}, 0).exitCode, kExitOk);
  EXPECT_EQ(QueryRegistry(Path("HKLM\\Software\\Wow6432Node\\Kit"), std::string("v"), KEY_WOW64_64KEY).exitCode,
            kExitOk);
  EXPECT_EQ(QueryRegistry(Path("HKLM\\Software\\Kit"), std::string("v"), KEY_WOW64_64KEY).exitCode, kExitNotFound);
  const Outcome exported = ExportRegistry(Path("HKLM\\SOFTWARE\\KIT"), std::nullopt, 0);
  // The export names the key as the 32-bit view sees it, without Wow6432Node in the path.
  EXPECT_NE(exported.output.find("[HKEY_LOCAL_MACHINE\\Software\\Kit]"), std::string::npos) << exported.output;
  // Deletion has to follow the same redirection, so the key must be gone from the 64-bit view's
  // Wow6432Node path as well.
  EXPECT_EQ(DeleteRegistry(Path("HKLM\\Software\\Kit"), std::nullopt, 0).exitCode, kExitOk);
  EXPECT_EQ(QueryRegistry(Path("HKLM\\Software\\Wow6432Node\\Kit"), std::nullopt, KEY_WOW64_64KEY).exitCode,
            kExitNotFound);
}

}  // namespace
}  // namespace lexmachine
