// Lexipicker on a real image: lexmachine makes a machine with Zezivi 97,
// lexinstall installs two kits unattended (the sample Spanish kit and a
// German one with a Legal variant), then the dialog is driven, and what its
// OK wrote is read back with lexmachine and with dictpick --list. The
// desktop entry lexinstall wrote starts this dictpick for this image.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "langdefault/chooser_controls.h"
#include "picker/selector/selector_test_support.h"
#include "platform/files/host_path_map.h"
#include "platform/files/registry_text.h"
#include "platform/files/testing/file_text.h"
#include "platform/machine/machine_image.h"
#include "platform/registry/registry.h"
#include "platform/shelllink/shell_link_format.h"
#include "platform/text/ansi.h"
#include "platform/win_types.h"

namespace fs = std::filesystem;

namespace {

using platform::test_driver::PickItem;
using platform::test_driver::PressButton;
using Names = std::vector<std::string>;

using platform::testing::ReadFile;
using platform::testing::WriteFile;
using platform::testing::Quote;

// A one-disk kit with German spelling in its Normal and Legal variants.
constexpr const char* kGermanKit = R"({
  "name": "German",
  "value": 0,
  "disks": ["Rechtschreibung"],
  "packages": [
    {
      "name": "Spelling",
      "files": [
        {"name": "DESPELL.DLL", "destination": "%TOOLDIR%", "source": "payload/despell.dll"},
        {"name": "DESPELL.LEX", "destination": "%TOOLDIR%", "source": "payload/despell.lex"},
        {"name": "DELEGAL.LEX", "destination": "%TOOLDIR%", "source": "payload/delegal.lex"}
      ],
      "wordKeys": [
        {"key": "HKEY_LOCAL_MACHINE\\Spelling\\1031\\Normal", "engine": "DESPELL.DLL", "dictionary": "DESPELL.LEX"},
        {"key": "HKEY_LOCAL_MACHINE\\Spelling\\1031\\Legal", "engine": "DESPELL.DLL", "dictionary": "DELEGAL.LEX"}
      ]
    }
  ]
})";

// Each test gets a machine image of its own, made by running the real programs, and then opens it
// in this process. The dialog is driven here, while lexmachine and dictpick look at the same image
// from outside.
class SelectorOnInstalledImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dictpick-test-XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` has to be a writable array, and root_ is
    // taken from it afterwards. A failed ASSERT in SetUp keeps the test body from running.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    image_ = root_ / "image";
    // The programs started by Shell inherit this variable, so the desktop entry lands in the
    // test's folder and not in the home of whoever runs the tests. It has to be set before
    // lexinstall runs.
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    ASSERT_EQ(Shell(std::string(LEXMACHINE_BINARY) + " init " + Quote(image_.string()) + " --zezivi --user user"), 0);

    const fs::path spanish = fs::path(LEX_SOURCE_TREE) / "examples/kits/spanish/kit.json";
    const fs::path german = root_ / "german/kit.json";
    WriteFile(german, kGermanKit);
    // A line of text is enough for each file: the tests look at what is installed and registered,
    // and do not run the speller.
    for (const char* payload : {"despell.dll", "despell.lex", "delegal.lex"}) {
      WriteFile(root_ / "german/payload" / payload, std::string("German spelling: ") + payload + "\n");
    }
    // For each kit, builds the medium from its manifest and installs from that medium, the Spanish
    // one first. A step that fails stops the set-up, because the tests expect the languages of
    // both.
    for (const auto& [manifest, medium] : {std::pair{spanish, root_ / "es"}, std::pair{german, root_ / "de"}}) {
      ASSERT_EQ(Shell(std::string(LEXKIT_BINARY) + " build " + Quote(manifest.string()) + " -o " +
                      Quote(medium.string())),
                0);
      ASSERT_EQ(Shell("env -u DISPLAY " + std::string(LEXINSTALL_BINARY) + " --machine " + Quote(image_.string()) +
                      " --source " + Quote(medium.string()) + " --unattended"),
                0)
          << medium;
    }
    std::string error;
    // Opened after the installers have finished, so that this process starts from the hives they
    // left.
    auto image = platform::MachineImage::Open(image_.string(), error);
    ASSERT_TRUE(image) << error;
    // The registry calls in this process work on the current image, so it is set before the dialog
    // or ZeziviValue reads anything.
    platform::MachineImage::SetCurrent(std::move(image));
    platform::RegistryFlushCache();
  }

  // Runs even when SetUp stopped at an ASSERT. root_ may then still be empty, and remove_all finds
  // nothing to delete. The error code keeps a failed removal from throwing.
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    platform::RegistryFlushCache();
    platform::MachineImage::SetCurrent(std::nullopt);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Runs one command and returns its exit code, or -1 if it did not end by itself, for instance
  // because of a signal. Both output streams go to a file that the next call overwrites. The text
  // stays in output_ until then, for checks and failure messages.
  int Shell(const std::string& command) {
    const int status = std::system((command + " >" + Quote((root_ / "out.txt").string()) + " 2>&1").c_str());
    output_ = ReadFile(root_ / "out.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A failed query is recorded but does not stop the test. The caller's search in the returned
  // text then fails as well and prints it.
  std::string RegQuery(const std::string& key) {
    EXPECT_EQ(Shell(std::string(LEXMACHINE_BINARY) + " --machine " + Quote(image_.string()) + " reg query " +
                    Quote(key)),
              0)
        << output_;
    return output_;
  }

  // A value of the Zezivi settings key, read from the image.
  static std::string ZeziviValue(const char* name) {
    platform::HKEY key = nullptr;
    std::string text;
    // A missing key gives the same empty text as a missing value, so the caller has one case to
    // check.
    if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0", 0,
                                platform::KEY_READ, &key) != platform::ERROR_SUCCESS) {
      return text;
    }
    char buffer[512] = {};
    // One byte less than the buffer, which is filled with zeros, so a NUL remains after the
    // longest value. The call changes `size` to the number of bytes stored, which may include the
    // value's own NUL; that is why the text is cut below.
    std::uint32_t size = sizeof buffer - 1;
    if (platform::RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<std::uint8_t*>(buffer), &size) ==
        platform::ERROR_SUCCESS) {
      text.assign(buffer, size);
      text = text.substr(0, text.find('\0'));
    }
    platform::RegCloseKey(key);
    return text;
  }

  fs::path root_;
  fs::path image_;
  std::string output_;
  selector_test::ProgramResources resources_;
};

TEST_F(SelectorOnInstalledImageTest, OffersTheInstalledLanguagesAndWritesTheChoice) {
  std::vector<selector_test::Row> rows;
  const int result = selector_test::RunSelector([&](CSelectorDlg& dialog) {
    for (ZeziviApp app : kChooserRowOrder) rows.push_back(selector_test::ReadRow(dialog, app));
    EXPECT_TRUE(PickItem(dialog, IDC_EXCEL_COMBO, "German (Standard) Legal"));
    EXPECT_TRUE(PickItem(dialog, IDC_ACCESS_COMBO, "German (Standard)"));
    EXPECT_TRUE(PickItem(dialog, IDC_OUTLOOK_COMBO, "Spanish (Modern Sort)"));
    PressButton(dialog, platform::IDOK);
  });
  ASSERT_EQ(result, platform::IDOK);
  // The checks below index the rows from 0 to 3.
  ASSERT_EQ(rows.size(), 4u);
  const Names all = {"German (Standard)", "German (Standard) Legal", "Spanish (Modern Sort)",
                     "Spanish (Traditional Sort)"};
  const Names normal = {"German (Standard)", "Spanish (Modern Sort)", "Spanish (Traditional Sort)"};
  // Excel, Access, Outlook, PowerPoint: what the Spanish installation set stays selected.
  EXPECT_EQ(rows[0].items, all);
  // Access and PowerPoint take Normal languages, so German Legal is missing from their lists.
  EXPECT_EQ(rows[1].items, normal);
  EXPECT_EQ(rows[2].items, all);
  EXPECT_EQ(rows[3].items, normal);
  for (const selector_test::Row& row : rows) {
    EXPECT_TRUE(row.enabled);
    EXPECT_FALSE(row.selected.empty());
  }

  EXPECT_NE(RegQuery("HKCU\\Software\\Zivuduvad\\Zezivi\\8.0\\Excel\\Spell Checker")
                .find("Speller    REG_SZ    1031\\Legal\n"),
            std::string::npos)
      << output_;
  // The name picked has no variant after it, so the stored form is 3082\Normal.
  EXPECT_NE(RegQuery("HKCU\\Software\\Zivuduvad\\Zezivi\\8.0\\Outlook\\Options\\Spelling")
                .find("Speller    REG_SZ    3082\\Normal\n"),
            std::string::npos)
      << output_;
  EXPECT_NE(RegQuery("HKLM\\Software\\Zivuduvad\\Zezivi\\8.0\\Access\\Speller").find("Language ID    REG_DWORD    0x"),
            std::string::npos)
      << output_;
  // Still the output of the Access query above, so no other command may run in between. That check
  // settles the type and this one the value, which lexmachine also prints in decimal, in brackets.
  EXPECT_NE(output_.find("(1031)"), std::string::npos) << output_;

  // A separate process reads the image again, which shows that the settings are in the files and
  // not just in this process's registry cache.
  ASSERT_EQ(Shell("env -u DISPLAY " + std::string(DICTPICK_BINARY) + " --machine " + Quote(image_.string()) + " --list"),
            0)
      << output_;
  EXPECT_NE(output_.find("excel: 1031\\Legal German (Standard) Legal\n"), std::string::npos) << output_;
  EXPECT_NE(output_.find("access: 1031 German (Standard)\n"), std::string::npos) << output_;
  EXPECT_NE(output_.find("outlook: 3082\\Normal Spanish (Modern Sort)\n"), std::string::npos) << output_;
}

TEST_F(SelectorOnInstalledImageTest, TheKitsLinkAndTheDesktopEntryStartTheSelectorForThisImage) {
  // The Start-menu link names the image's own copy, installed by "LexTool"
  // into the Zezivi program folder the image names.
  std::string programFolder = ZeziviValue("BinDirPath");
  // back() below must not be called on an empty string.
  ASSERT_FALSE(programFolder.empty());
  // The stored folder may or may not end in a backslash; the file name appended below needs
  // exactly one before it.
  if (programFolder.back() != '\\') programFolder += '\\';
  platform::HostPath installed;
  ASSERT_EQ(platform::MapWindowsPath(programFolder + "LEXIPICKER.EXE", installed), platform::ERROR_SUCCESS);
  // Mapping the path and finding the file are separate results, so both are checked.
  EXPECT_TRUE(installed.exists) << installed.host;

  std::string programs;
  ASSERT_TRUE(platform::ReadRegistryString(platform::HKEY_CURRENT_USER,
                                           "SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                           "Programs", programs));
  platform::HostPath link;
  ASSERT_EQ(platform::MapExistingWindowsPath(programs + "\\Accessories\\Lexipicker.LNK", link),
            platform::ERROR_SUCCESS)
      << programs;
  const std::string bytes = ReadFile(link.host);
  platform::ShellLinkData data;
  std::string error;
  // The span points into `bytes` without copying, so that string has to stay alive while the link
  // is decoded.
  ASSERT_TRUE(platform::DecodeShellLink(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), data, error))
      << error;
  // Windows paths do not depend on case, so a link that spells the same path in other capitals
  // passes.
  EXPECT_TRUE(platform::AnsiEqualNoCase(data.targetPath, programFolder + "LEXIPICKER.EXE")) << data.targetPath;

  // On Linux the desktop's menu starts this project's dictpick on the image.
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(root_ / "xdg/applications")) entries.push_back(entry.path());
  // SetUp ran lexinstall twice, once per kit, and still a single entry is expected.
  ASSERT_EQ(entries.size(), 1u);
  const std::string text = ReadFile(entries.front());
  // The entry is expected to name the program by its resolved path, without symbolic links or
  // dots, so the build's path is put in the same form.
  const std::string program = fs::weakly_canonical(DICTPICK_BINARY).string();
  // Both paths stand in double quotes, which keeps one with a space together as a single argument.
  // The line break at the end of the pattern rules out further arguments.
  EXPECT_NE(text.find("Exec=\"" + program + "\" --machine \"" + image_.string() + "\"\n"), std::string::npos)
      << text;
}

}  // namespace
