/*
 * Exercises the Start-menu link, the desktop entry and the group names against a scratch machine
 * image instead of the user's own menus. The fixture prepares the registry value, folders and
 * environment that CreateShortcut and RemoveShortcut consult, and each test then changes the
 * language, the Windows version or the folders before calling them. Results are checked on disk,
 * because both functions return true even when nothing was made or deleted. The last two tests
 * check pure text functions and need no image.
 */
#include "setup/shell/shortcuts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/files/testing/test_image.h"
#include "platform/shelllink/shell_link_format.h"
#include "setup/shell/accessories_name.h"
#include "setup/shell/desktop_entry.h"

namespace {

// Must equal the key that ProgramsFolder reads in shortcuts.cpp; otherwise no Programs folder is
// found and no link is made.
constexpr const char* kShellFolders = "SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// The host-side form, relative to the image root, of the Windows path that SetUp stores in the
// registry. The two have to name the same folder.
constexpr const char* kPrograms = "drive_c/windows/Start Menu/Programs";
constexpr const char* kTarget = "C:\\Program Files\\Office\\LEXIPICKER.EXE";

// An image whose Start menu is set up as Windows sets it up, with the
// desktop's menu folder in a scratch folder and a chosen system language.
class ShortcutsTest : public ::testing::Test {
 protected:
  // Runs before each test, so every test starts with an empty Programs folder, a new shell link
  // target and an English locale.
  void SetUp() override {
    image_.SetUserValue(kShellFolders, "Programs", "C:\\windows\\Start Menu\\Programs");
    image_.MakeFolder(kPrograms);
    // The content is 11 bytes long, which the first test expects to find again as the link's
    // fileSize.
    image_.WriteFile("drive_c/Program Files/Office/LEXIPICKER.EXE", "MZ selector");
    xdg_ = image_.Path("xdg");
    // DesktopEntryFolder accepts this variable only if it starts with a slash. Without it the
    // entry would go below HOME, into the real menu of whoever runs the tests.
    setenv("XDG_DATA_HOME", xdg_.c_str(), 1);
    SetLanguage("en_US.UTF-8");
  }
  // Clears the variables for the next test; values they had before the run are not put back.
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("LC_ALL");
  }
  void SetLanguage(const char* locale) { setenv("LC_ALL", locale, 1); }
  void SetVersion(const char* version) { image_.SetUserValue("Software\\Wine", "Version", version); }
  std::string Programs(const std::string& relative) const { return std::string(kPrograms) + "/" + relative; }

  // Decodes a link file given by its path relative to the image root. A decoding failure is
  // recorded with its error text but does not stop the test, so the caller's own comparisons still
  // run on whatever link holds.
  platform::ShellLinkData ReadLink(const std::string& relative) const {
    const std::string text = image_.ReadFile(relative);
    platform::ShellLinkData link;
    std::string error;
    EXPECT_TRUE(platform::DecodeShellLink(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), link, error))
        << error;
    return link;
  }

  platform::testing::TestImage image_;
  std::string xdg_;
};

// The same folder is named in two encodings: ó is the single byte F3 in the group name handed to
// CreateShortcut and the pair C3 B3 on disk. The link can be read back only if the path was
// converted between them.
TEST_F(ShortcutsTest, LinkGoesIntoTheLanguagesAccessoriesGroupAndPointsAtTheSelector) {
  SetLanguage("pt_BR.UTF-8");
  image_.MakeFolder(Programs("Acess\xC3\xB3rios"));  // on disk in UTF-8
  ASSERT_EQ(GetAccessoriesName(), "Acess\xF3rios");
  EXPECT_TRUE(CreateShortcut(kTarget, GetAccessoriesName(), "Lexipicker"));
  const auto link = ReadLink(Programs("Acess\xC3\xB3rios/Lexipicker.LNK"));
  EXPECT_EQ(link.targetPath, kTarget);
  EXPECT_EQ(link.description, "Lexipicker");
  EXPECT_EQ(link.fileSize, 11u);
}

// Every language's group name is text in its system's code page: the link
// lands in the folder of that name, never in the Programs root and never in
// a folder named as the same bytes read in Windows-1252 would name it.
TEST_F(ShortcutsTest, LinkLandsInTheAccessoriesFolderOfEachLanguage) {
  // The locale selects the group name through the system language, and the folder is where the
  // link then has to appear.
  const struct {
    const char* locale;
    const char* folder;  // on disk in UTF-8
  } cases[] = {
      {"ru_RU.UTF-8", "Стандартные"},   {"sl_SI.UTF-8", "Pripomočki"},  {"cs_CZ.UTF-8", "Príslušenství"},
      {"hu_HU.UTF-8", "Kellékek"},      {"el_GR.UTF-8", "Βοηθήματα"},    {"ja_JP.UTF-8", "ｱｸｾｻﾘ"},
      {"ko_KR.UTF-8", "보조프로그램"},  {"zh_CN.UTF-8", "附件"},         {"zh_TW.UTF-8", "附屬應用程式"},
      {"de_DE.UTF-8", "Zubehör"},       {"pt_BR.UTF-8", "Acessórios"},   {"sv_SE.UTF-8", "Tillbehör"},
  };
  // The Russian name's bytes read in Windows-1252: the folder of the old fault.
  const std::string misread = Programs("Ñòàíäàðòíûå");
  // This folder has to exist: a link sent to a missing folder would fall back to the Programs
  // root, and the emptiness check at the end would prove nothing.
  image_.MakeFolder(misread);
  // All folders are made before the first link, so each case has to pick its own among the others.
  for (const auto& c : cases) image_.MakeFolder(Programs(c.folder));
  for (const auto& c : cases) {
    SetLanguage(c.locale);
    // Has to follow SetLanguage, or the group name's bytes would be converted with the previous
    // case's code page.
    image_.MakeCurrent();  // the code page follows the locale of the image's selection
    EXPECT_TRUE(CreateShortcut(kTarget, GetAccessoriesName(), "Lexipicker"));
    EXPECT_TRUE(image_.Exists(Programs(std::string(c.folder) + "/Lexipicker.LNK"))) << c.locale;
    EXPECT_FALSE(image_.Exists(Programs("Lexipicker.LNK"))) << c.locale;
    // The link goes by the target's base name, not by the short name: LEXIPICKER.LNK matches
    // Lexipicker.LNK when case is ignored. Removing it also keeps a leftover from satisfying a
    // later check.
    EXPECT_TRUE(RemoveShortcut(kTarget, GetAccessoriesName(), "LEXIPI~1"));
    EXPECT_FALSE(image_.Exists(Programs(std::string(c.folder) + "/Lexipicker.LNK"))) << c.locale;
  }
  EXPECT_TRUE(std::filesystem::is_empty(image_.Path(misread)));
}

TEST_F(ShortcutsTest, EnglishAccessoriesFolderWithNotepadWinsOverTheLanguagesName) {
  SetLanguage("de_DE.UTF-8");
  // One byte is enough, since CreateShortcut merely tests whether notepad.lnk opens for reading
  // and does not parse it.
  image_.WriteFile(Programs("Accessories/notepad.lnk"), "x");
  // The German folder exists as well, so a link missing from it shows the notepad check at work
  // and not the fallback for a missing folder.
  image_.MakeFolder(Programs("Zubeh\xC3\xB6r"));
  CreateShortcut(kTarget, GetAccessoriesName(), "Lexipicker");
  EXPECT_TRUE(image_.Exists(Programs("Accessories/Lexipicker.LNK")));
  EXPECT_FALSE(image_.Exists(Programs("Zubeh\xC3\xB6r/Lexipicker.LNK")));
}

// With no Accessories folder the first CreateShellLink cannot open its file, and CreateShortcut
// tries again directly below Programs.
TEST_F(ShortcutsTest, MissingGroupFolderPutsTheLinkInThePrograms) {
  CreateShortcut(kTarget, "Accessories", "Lexipicker");
  EXPECT_TRUE(image_.Exists(Programs("Lexipicker.LNK")));
}

TEST_F(ShortcutsTest, NothingIsMadeForAnEmptyTitleOrOnTheOldShell) {
  image_.MakeFolder(Programs("Accessories"));
  EXPECT_TRUE(CreateShortcut(kTarget, "Accessories", ""));
  // NT with major version 3 fails the "above 3" test, so CreateShortcut takes the Program Manager
  // branch and returns before it writes a link or a desktop entry.
  SetVersion("nt351");
  EXPECT_FALSE(IsNewShell());
  EXPECT_TRUE(CreateShortcut(kTarget, "Accessories", "Lexipicker"));
  EXPECT_TRUE(std::filesystem::is_empty(image_.Path(Programs("Accessories"))));
  // Covers both calls above: the empty title and the old shell each return before
  // WriteDesktopEntry.
  EXPECT_FALSE(std::filesystem::exists(DesktopEntryPath()));
}

TEST_F(ShortcutsTest, NewShellVersionsTable) {
  // The Windows 95 family passes by platform id alone, while NT also needs a major version above
  // 3: nt351 has 3 and fails, nt40 has 4 and passes.
  const struct {
    const char* version;
    bool newShell;
  } cases[] = {{"win95", true}, {"win98", true}, {"nt351", false}, {"nt40", true}, {"win10", true}};
  for (const auto& c : cases) {
    SetVersion(c.version);
    EXPECT_EQ(IsNewShell(), c.newShell) << c.version;
  }
}

TEST_F(ShortcutsTest, RemovalDeletesEveryFormOfTheLinkAndTheDesktopEntry) {
  image_.MakeFolder(Programs("Accessories"));
  CreateShortcut(kTarget, "Accessories", "Lexipicker");
  ASSERT_TRUE(std::filesystem::exists(DesktopEntryPath()));
  // Together with the created link, these two files give each of RemoveShortcut's three deletions
  // something to delete: the short name in the group, the base name in the group and the base name
  // in Programs.
  image_.WriteFile(Programs("Accessories/LEXIPI~1.LNK"), "x");
  image_.WriteFile(Programs("LEXIPICKER.LNK"), "x");
  // The link was made as Lexipicker.LNK; names match without regard to case.
  EXPECT_TRUE(RemoveShortcut(kTarget, "Accessories", "LEXIPI~1"));
  EXPECT_TRUE(std::filesystem::is_empty(image_.Path(Programs("Accessories"))));
  EXPECT_FALSE(image_.Exists(Programs("LEXIPICKER.LNK")));
  EXPECT_FALSE(std::filesystem::exists(DesktopEntryPath()));
  EXPECT_TRUE(RemoveShortcut(kTarget, "Accessories", "LEXIPI~1"));  // nothing left: still fine
}

TEST_F(ShortcutsTest, TheDesktopEntryIsNamedAfterItsImageAndCanBeTurnedOff) {
  const std::string name = std::filesystem::path(DesktopEntryPath()).filename().string();
  const std::string image = std::filesystem::path(image_.Root()).filename().string();
  EXPECT_EQ(name.rfind("lexipicker-" + image + "-", 0), 0u) << name;
  SetDesktopEntriesEnabled(false);
  image_.MakeFolder(Programs("Accessories"));
  EXPECT_TRUE(CreateShortcut(kTarget, "Accessories", "Lexipicker"));
  EXPECT_FALSE(std::filesystem::exists(DesktopEntryPath()));
  SetDesktopEntriesEnabled(true);
  // Puts an entry in place first, so that its absence after RemoveShortcut shows a removal.
  ASSERT_TRUE(WriteDesktopEntry());
  // Removal takes an entry an earlier run made, whatever the setting.
  SetDesktopEntriesEnabled(false);
  EXPECT_TRUE(RemoveShortcut(kTarget, "Accessories", "LEXIPI~1"));
  EXPECT_FALSE(std::filesystem::exists(DesktopEntryPath()));
  SetDesktopEntriesEnabled(true);
}

// CreateShortcut gives up once ProgramsFolder fails, before any link or desktop entry.
// RemoveShortcut has already dropped the desktop entry by then, and still returns true.
TEST_F(ShortcutsTest, WithoutTheShellFoldersValueNothingHappens) {
  platform::testing::TestImage bare;  // no Programs value
  setenv("XDG_DATA_HOME", xdg_.c_str(), 1);
  EXPECT_TRUE(CreateShortcut(kTarget, "Accessories", "Lexipicker"));
  EXPECT_TRUE(RemoveShortcut(kTarget, "Accessories", "LEXIPI~1"));
  // Makes the fixture's image current again before bare goes out of scope.
  image_.MakeCurrent();
}

TEST(DesktopEntry, ExecQuotesWhatTheFormatReserves) {
  // The path's one backslash becomes two in QuoteExecArgument and four in EscapeValue; $ becomes
  // \$ and then \\$. The C++ literals below double each backslash once more.
  const std::string text = DesktopEntryText("/opt/lex/dictpick", "/home/ana/my $HOME \"100%\"\\x");
  EXPECT_NE(text.find("Name=Lexipicker (my $HOME \"100%\"\\\\x)\n"), std::string::npos) << text;
  // Inside quotes $ " and \ take a backslash, % doubles, and the value's own
  // escaping doubles every backslash.
  EXPECT_NE(text.find("Exec=\"/opt/lex/dictpick\" --machine \"/home/ana/my \\\\$HOME \\\\\"100%%\\\\\"\\\\\\\\x\"\n"),
            std::string::npos)
      << text;
}

// Covers listed identifiers, including 15370 at the very end of its row and the bare 19, and the
// English fallback through 1033 and 9999.
TEST(AccessoriesName, NamesAreTheBytesOfTheLanguagesCodePage) {
  const struct {
    std::uint16_t language;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {1033, {'A', 'c', 'c', 'e', 's', 's', 'o', 'r', 'i', 'e', 's'}},
      {1031, {0x5a, 0x75, 0x62, 0x65, 0x68, 0xf6, 0x72}},
      {1029, {0x50, 0x72, 0xed, 0x73, 0x6c, 0x75, 0x9a, 0x65, 0x6e, 0x73, 0x74, 0x76, 0xed}},
      {1028, {0xaa, 0xfe, 0xc4, 0xdd, 0xc0, 0xb3, 0xa5, 0xce, 0xb5, 0x7b, 0xa6, 0xa1}},
      {2070, {0x41, 0x63, 0x65, 0x73, 0x73, 0xf3, 0x72, 0x69, 0x6f, 0x73}},
      {15370, {'A', 'c', 'c', 'e', 's', 'o', 'r', 'i', 'o', 's'}},
      {19, {'B', 'u', 'r', 'e', 'a', 'u', '-', 'a', 'c', 'c', 'e', 's', 's', 'o', 'i', 'r', 'e', 's'}},
      {2052, {0xb8, 0xbd, 0xbc, 0xfe}},
      {1060, {0x50, 0x72, 0x69, 0x70, 0x6f, 0x6d, 0x6f, 0xe8, 0x6b, 0x69}},
      {9999, {'A', 'c', 'c', 'e', 's', 's', 'o', 'r', 'i', 'e', 's'}},
  };
  for (const auto& c : cases) {
    const std::string name = AccessoriesNameFor(c.language);
    // Compared as unsigned bytes, because a plain char may be signed and would turn 0xf6 into -10.
    EXPECT_EQ(std::vector<std::uint8_t>(name.begin(), name.end()), c.bytes) << c.language;
  }
}

}  // namespace
