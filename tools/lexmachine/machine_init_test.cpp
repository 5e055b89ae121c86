/*
 * Checks InitMachine by making real images in scratch folders and reading them back. The tests
 * build a ScratchImage from Options and assert its InitOutcome, then look at the files and links
 * on the host disk and at the registry through the Reg calls. StringValue and KeyExists turn a
 * missing key into a plain result, so absence can be tested like a value. The registry calls name
 * no image and see the current one, so such checks must follow the making of their own image.
 */
#include "tools/lexmachine/machine_init.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/files/system_folders.h"
#include "platform/files/windows_version.h"
#include "platform/registry/hive.h"
#include "platform/shelllink/shell_link_format.h"
#include "platform/text/ansi.h"
#include "tools/lexmachine/registry_reader.h"
#include "tools/lexmachine/scratch_image.h"
#include "platform/machine/zezivi_folder.h"

namespace lexmachine {
namespace {

using namespace platform;
namespace fs = std::filesystem;

MachineInitOptions Options(const std::string& arch, const std::string& version, bool zezivi) {
  // zeziviLanguage keeps its default, 1033, unless a test sets it.
  MachineInitOptions options;
  options.arch = arch;
  options.version = version;
  options.zezivi = zezivi;
  options.userName = "tester";
  return options;
}

// The string value, or "<missing>".
std::string StringValue(HKEY root, const std::string& key, const std::string& name, std::uint32_t view = 0) {
  HKEY opened = nullptr;
  // The view flag joins the access rights. On a 64-bit image 0 reads what 32-bit programs see and
  // KEY_WOW64_64KEY reads the native side. A missing key and a missing value give the same text,
  // so a test cannot tell them apart by it.
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ | view, &opened) != ERROR_SUCCESS) return "<missing>";
  NamedValue value;
  const long error = ReadValue(opened, name, value);
  // Closed before the result is judged, so the early return below leaves no key open.
  RegCloseKey(opened);
  if (error != ERROR_SUCCESS) return "<missing>";
  // Numbers come back in decimal so that tables can hold them as text: the bytes 07 04 00 00 give
  // 7 + 4 * 256 = "1031". For other types the last byte, the terminating NUL of a string, is cut
  // off; empty data has none to cut.
  return value.type == REG_DWORD && value.data.size() == 4
             ? std::to_string(value.data[0] | value.data[1] << 8 | value.data[2] << 16)
             : std::string(value.data.begin(), value.data.end() - (value.data.empty() ? 0 : 1));
}

bool KeyExists(HKEY root, const std::string& key, std::uint32_t view = 0) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ | view, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

// The host path of a Windows folder on C:.
fs::path HostFolder(const ScratchImage& image, const std::string& windowsPath) {
  // The path must begin with "C:\", because DriveCHostPath drops the first three characters
  // without looking at them. C:\windows becomes drive_c/windows below the image root.
  return fs::path(image.Root()) / DriveCHostPath(windowsPath);
}

// SOFTWARE and Software reach the same key, since registry key names are compared without regard
// to case.
constexpr const char* kShellFolders = "SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kCurrentVersion = "SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion";
constexpr const char* kZezivi = "Software\\Zivuduvad\\Zezivi\\8.0";
constexpr const char* kClients = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\Vendor\\Clients";

TEST(MachineInitTest, MakesAnImageThatOpensAndWhoseHivesReadUndamaged) {
  ScratchImage image(Options("win32", "", true));
  ASSERT_EQ(image.InitOutcome().exitCode, kExitOk) << image.InitOutcome().error;
  std::string error;
  // InitMachine has opened the folder once already; this opens it afresh from what lies on disk.
  ASSERT_TRUE(MachineImage::Open(image.Root(), error).has_value()) << error;
  for (const char* hive : {"system.reg", "user.reg", "userdef.reg"}) {
    const std::string text = ScratchImage::ReadFile(fs::path(image.Root()) / hive);
    // A search from position 0 backwards can match only at the start, so the result 0 means that
    // the text begins with this header.
    EXPECT_EQ(text.rfind("WINE REGISTRY Version 2\n;; All keys relative to \\\\", 0), 0u) << hive;
    EXPECT_NE(text.find("\n#arch=win32\n"), std::string::npos) << hive;
    const Hive parsed = Hive::Parse(text, hive);
    EXPECT_FALSE(parsed.Damaged()) << parsed.Error();
    EXPECT_EQ(parsed.Render(), text) << hive;  // Wine's own form, so it reads back unchanged
  }
  // read_symlink returns the text stored in the link without following it, which shows that c: is
  // relative.
  EXPECT_EQ(fs::read_symlink(fs::path(image.Root()) / "dosdevices/c:"), "../drive_c");
  EXPECT_EQ(fs::read_symlink(fs::path(image.Root()) / "dosdevices/z:"), "/");
  EXPECT_EQ(StringValue(HKEY_LOCAL_MACHINE, "Software\\Wine\\Drives", "c:"), "hd");
}

// One row holds the options for a new image and what the Windows calls, the registry and the disk
// must then show.
struct LayoutCase {
  const char* arch;
  const char* version;
  const char* systemFolder;   // as GetSystemDirectoryA reports it
  const char* programs;       // Shell Folders "Programs", or "<missing>"
  const char* commonFiles;    // CommonFilesDir as 32-bit programs read it
  // A std::string, unlike its neighbours, because the win64 row joins two texts at run time.
  std::string binDir;
  std::uint32_t platformId;
};

TEST(MachineInitTest, LaysOutFoldersAndSettingsByVersionAndArchitecture) {
  // The rows stand for the Windows 95 family, NT with a Start menu, NT 3.51 without one, and a
  // 64-bit image. For NT 3.51 both folder values are expected to be missing, because
  // WriteWindowsSettings returns before it writes them.
  const LayoutCase cases[] = {
      {"win32", "win95", "C:\\windows\\system", "C:\\windows\\Start Menu\\Programs", "C:\\Program Files\\Common Files",
       kZeziviProgramFolder, VER_PLATFORM_WIN32_WINDOWS},
      {"win32", "nt40", "C:\\windows\\system32",
       "C:\\users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs",
       "C:\\Program Files\\Common Files", kZeziviProgramFolder, VER_PLATFORM_WIN32_NT},
      {"win32", "nt351", "C:\\windows\\system32", "<missing>", "<missing>",
       kZeziviProgramFolder, VER_PLATFORM_WIN32_NT},
      {"win64", "win7", "C:\\windows\\system32",
       "C:\\users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs",
       "C:\\Program Files (x86)\\Common Files", std::string("C:\\Program Files (x86)\\") + kZeziviFolderName,
       VER_PLATFORM_WIN32_NT},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::string(c.arch) + " " + c.version);
    // Each row makes its own image, which becomes the current one that SystemDirectory,
    // CurrentWindowsVersion and the registry calls then ask.
    ScratchImage image(Options(c.arch, c.version, true));
    ASSERT_EQ(image.InitOutcome().exitCode, kExitOk) << image.InitOutcome().error;
    EXPECT_EQ(SystemDirectory(), c.systemFolder);
    EXPECT_TRUE(fs::is_directory(HostFolder(image, c.systemFolder)));
    EXPECT_EQ(CurrentWindowsVersion().platformId, c.platformId);
    EXPECT_EQ(StringValue(HKEY_CURRENT_USER, "Software\\Wine", "Version"), c.version);
    EXPECT_EQ(StringValue(HKEY_CURRENT_USER, kShellFolders, "Programs"), c.programs);
    // Read without a view flag, so the win64 row gets the "(x86)" folder, not the native one.
    EXPECT_EQ(StringValue(HKEY_LOCAL_MACHINE, kCurrentVersion, "CommonFilesDir"), c.commonFiles);
    // "<missing>" is no path that HostFolder could map. Programs and CommonFilesDir are missing
    // together, as both depend on newShell, so one test guards both lines.
    if (std::string(c.programs) != "<missing>") {
      EXPECT_TRUE(fs::is_directory(HostFolder(image, std::string(c.programs) + "\\Accessories")));
      EXPECT_TRUE(fs::is_directory(HostFolder(image, c.commonFiles)));
    }
    // This holds for NT 3.51 too: the folder is made there although no registry value names it.
    EXPECT_TRUE(fs::is_directory(HostFolder(image, "C:\\Program Files\\Common Files")));
    EXPECT_EQ(StringValue(HKEY_LOCAL_MACHINE, kZezivi, "BinDirPath"), c.binDir);
    EXPECT_TRUE(fs::is_directory(HostFolder(image, c.binDir)));
  }
}

TEST(MachineInitTest, SixtyFourBitImagesKeepBothViewsOfTheProgramFolders) {
  ScratchImage image(Options("win64", "", true));
  ASSERT_EQ(image.InitOutcome().exitCode, kExitOk) << image.InitOutcome().error;
  EXPECT_NE(ScratchImage::ReadFile(fs::path(image.Root()) / "user.reg").find("#arch=win64"), std::string::npos);
  // The native side of the value that the win64 row of the test above reads as "C:\Program Files
  // (x86)\Common Files".
  EXPECT_EQ(StringValue(HKEY_LOCAL_MACHINE, kCurrentVersion, "CommonFilesDir", KEY_WOW64_64KEY),
            "C:\\Program Files\\Common Files");
  // Seen from the 64-bit side, the keys of 32-bit programs lie below Wow6432Node, so the path
  // spells that part out.
  EXPECT_EQ(StringValue(HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\Zivuduvad\\Zezivi\\8.0", "BinDirPath",
                        KEY_WOW64_64KEY),
            std::string("C:\\Program Files (x86)\\") + kZeziviFolderName);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kZezivi, KEY_WOW64_64KEY));  // Zezivi 97 is a 32-bit program
  EXPECT_TRUE(fs::is_directory(HostFolder(image, "C:\\windows\\syswow64")));
}

TEST(MachineInitTest, ZeziviIsSeenInstalledWithItsClientsAndLanguageSettings) {
  MachineInitOptions options = Options("win32", "win95", true);
  // 1031 differs from the default 1033, so a setting written without regard to the option would
  // show.
  options.zeziviLanguage = 1031;
  ScratchImage image(options);
  ASSERT_EQ(image.InitOutcome().exitCode, kExitOk) << image.InitOutcome().error;
  // Written as "Software\Zivuduvad\Zezivi\8.0"; the upper-case path must find the same key.
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZIVUDUVAD\\ZEZIVI\\8.0"));

  HKEY clients = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kClients, 0, KEY_QUERY_VALUE, &clients), ERROR_SUCCESS);
  std::vector<NamedValue> values;
  ASSERT_EQ(ReadValues(clients, values), ERROR_SUCCESS);
  RegCloseKey(clients);
  std::vector<std::string> names;
  // Both sides are put in upper case, so the comparison does not depend on how the program folder
  // is spelled.
  for (const NamedValue& value : values) names.push_back(AnsiToUpper(value.name));
  const std::string folder = AnsiToUpper(kZeziviProgramFolder) + "\\";
  // The names are expected in alphabetical order, not in the order of kClientExecutables, where
  // POWERPNT.EXE comes second.
  EXPECT_EQ(names, (std::vector<std::string>{folder + "EXCEL.EXE", folder + "MSACCESS.EXE", folder + "OUTLOOK.EXE",
                                             folder + "POWERPNT.EXE"}));

  // data is text for the REG_DWORD settings as well, because StringValue returns those in decimal.
  struct Setting {
    HKEY root;
    const char* key;
    const char* value;
    const char* data;
  };
  const Setting settings[] = {
      {HKEY_CURRENT_USER, "Software\\Zivuduvad\\Zezivi\\8.0\\Excel\\Spell Checker", "Speller", "1031\\Normal"},
      {HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\Excel\\Spell Checker", "Speller",
       "1031\\Normal"},
      {HKEY_CURRENT_USER, "Software\\Zivuduvad\\Zezivi\\8.0\\PowerPoint\\Options", "Language ID", "1031"},
      {HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\PowerPoint\\Options", "Language ID",
       "1031"},
      {HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0\\Access\\Speller", "Language ID", "1031"},
      {HKEY_CURRENT_USER, "Software\\Zivuduvad\\Zezivi\\8.0\\Outlook\\Options\\Spelling", "Speller", "1031\\Normal"},
      {HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\Outlook\\Options\\Spelling",
       "Speller", "1031\\Normal"},
  };
  for (const Setting& setting : settings) {
    EXPECT_EQ(StringValue(setting.root, setting.key, setting.value), setting.data) << setting.key;
  }
}

TEST(MachineInitTest, WithoutZeziviNothingOfItIsThere) {
  ScratchImage image(Options("win32", "", false));
  ASSERT_EQ(image.InitOutcome().exitCode, kExitOk) << image.InitOutcome().error;
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kZezivi));
  // WriteZeziviSettings writes below both roots, so each is checked for leftovers.
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kZezivi));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kClients));
  // The Windows settings are there all the same; no version value means Wine's default.
  EXPECT_EQ(StringValue(HKEY_LOCAL_MACHINE, kCurrentVersion, "CommonFilesDir"), "C:\\Program Files\\Common Files");
  EXPECT_EQ(StringValue(HKEY_CURRENT_USER, "Software\\Wine", "Version"), "<missing>");
}

TEST(MachineInitTest, AccessoriesHoldsAShortcutToNotepad) {
  ScratchImage image(Options("win32", "win98", false));
  ASSERT_EQ(image.InitOutcome().exitCode, kExitOk) << image.InitOutcome().error;
  // The Windows 95 family keeps the Start menu below C:\windows, so this path contains no user
  // name.
  const std::string bytes =
      ScratchImage::ReadFile(HostFolder(image, "C:\\windows\\Start Menu\\Programs\\Accessories\\Notepad.lnk"));
  ShellLinkData link;
  std::string error;
  // The span only borrows the string's memory, so bytes must outlive the call. The cast is needed
  // because the decoder reads unsigned bytes.
  ASSERT_TRUE(DecodeShellLink(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), link, error))
      << error;
  // The target lies in the windows folder itself; an NT version would have system32 here.
  EXPECT_EQ(link.targetPath, "C:\\windows\\notepad.exe");
}

TEST(MachineInitTest, RefusesFoldersInUseAndUnknownChoices) {
  ScratchImage image(Options("win32", "", false));
  ASSERT_EQ(image.InitOutcome().exitCode, kExitOk);
  // This image was made without Zezivi and the next call asks for it, so a run that got as far as
  // the settings would change the text.
  const std::string before = ScratchImage::ReadFile(fs::path(image.Root()) / "system.reg");
  EXPECT_EQ(InitMachine(image.Root(), Options("win32", "", true)).exitCode, kExitRefused);
  EXPECT_EQ(ScratchImage::ReadFile(fs::path(image.Root()) / "system.reg"), before);  // left as it was

  image.WriteFile(image.Folder() / "file", "x");
  // The target is a plain file, which is refused with the same code as a folder in use.
  EXPECT_EQ(InitMachine((image.Folder() / "file").string(), Options("win32", "", false)).exitCode, kExitRefused);
  image.MakeFolder("empty");
  // A folder that exists already is accepted as long as it is empty.
  EXPECT_EQ(InitMachine((image.Folder() / "empty").string(), Options("win32", "", false)).exitCode, kExitOk);

  MachineInitOptions noLanguage = Options("win32", "", true);
  noLanguage.zeziviLanguage = 0;
  MachineInitOptions slashUser = Options("win32", "", false);
  slashUser.userName = "../x";
  // PlanMachineLayout turns each of these down: language 0 together with Zezivi, a user name with
  // a slash, an architecture and two versions it does not accept, and win64 with win98, which are
  // valid one by one but not together.
  for (const MachineInitOptions& bad : {noLanguage, slashUser, Options("arm", "", false), Options("win32", "win31", false),
                                        Options("win32", "win2", false), Options("win64", "win98", false)}) {
    // The cases share one folder name. It must not come into being, because planning fails before
    // InitMachine makes anything on disk.
    EXPECT_EQ(InitMachine((image.Folder() / "new").string(), bad).exitCode, kExitUsage) << bad.arch << bad.version;
    EXPECT_FALSE(fs::exists(image.Folder() / "new")) << bad.arch << bad.version;
  }
}

}  // namespace
}  // namespace lexmachine
