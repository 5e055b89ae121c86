// The unattended run end to end: the built lexinstall program on a machine
// image made by lexmachine, with the sample kits laid out by lexkit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/host_path_map.h"
#include "platform/files/testing/file_text.h"
#include "platform/files/testing/program_run.h"
#include "platform/files/testing/scoped_tmpfs.h"
#include "platform/machine/machine_image.h"
#include "platform/machine/zezivi_folder.h"
#include "platform/registry/registry.h"
#include "platform/ui/core/xvfb_test_server.h"
#include "setup/app/unattended_result.h"
#include "setup/kit/setup_kit.h"
#include "tools/lexkit/kit_build.h"

namespace fs = std::filesystem;

namespace {

// The folder constants end in a backslash so that a file name can be appended directly.
const char* const kToolDir = "C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\";
const std::string kWordDir = std::string(kZeziviProgramFolder) + "\\";
// A host path relative to the image's root, unlike the Windows paths above, so it is joined to
// image_ and checked without mapping.
const char* const kShortcut =
    "drive_c/users/user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Accessories/Lexipicker.LNK";

using platform::testing::ReadFile;
using platform::testing::WriteFile;
using platform::testing::Quote;

using platform::testing::RunResult;

// The program under test runs as a separate process, while the checks run in this one. Both work
// on the same image folder: the program gets it through --machine, the test through
// MachineImage::SetCurrent. Everything a test makes lies below root_, which TearDown deletes.
class UnattendedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/lexinstall-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    image_ = root_ / "image";
    medium_ = root_ / "medium";
    // The selector's desktop entry goes below the test's folder, not into
    // the home of whoever runs the tests.
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    // The environment is set before this point because the programs started from here on inherit
    // it.
    MakeImage(true);
    BuildMedium("examples/kits/spanish/kit.json", medium_);
  }
  // The current image is dropped before its folder is deleted. Errors of the deletion are ignored,
  // so leftovers do not fail a test that passed.
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    platform::MachineImage::SetCurrent(std::nullopt);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Without LEX_SOURCE_DIR the example kits are looked for below the current folder, so the tests
  // then have to be started from the top of the source tree.
  static fs::path SourceDir() {
    const char* dir = std::getenv("LEX_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(".");
  }

  // Can be called again within a test: the old image is deleted first, which is how a test swaps
  // the default image for one without Zezivi. Opening it here as well lets this process map
  // Windows paths and read the registry of the image the program changes.
  void MakeImage(bool zezivi) {
    std::error_code ignored;
    fs::remove_all(image_, ignored);
    const std::string command = std::string(LEXMACHINE_BINARY) + " init " + Quote(image_.string()) +
                                (zezivi ? " --zezivi" : "") + " --user user >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string error;
    auto image = platform::MachineImage::Open(image_.string(), error);
    ASSERT_TRUE(image) << error;
    platform::MachineImage::SetCurrent(std::move(image));
  }

  // A relative manifest is taken from the source tree, an absolute one as it stands. The tests
  // that write their own kit.json below root_ depend on the second form.
  void BuildMedium(const fs::path& manifest, const fs::path& out, bool compress = false) {
    lexkit::KitPlan plan;
    std::string error;
    const fs::path path = manifest.is_absolute() ? manifest : SourceDir() / manifest;
    lexkit::PlanOptions options;
    options.compress = compress;
    ASSERT_EQ(lexkit::BuildKitMedium(path, out, options, plan, error), lexkit::BuildResult::kBuilt) << error;
  }

  // DISPLAY is removed by default, so windows open on the desktop of whoever runs the tests cannot
  // count as running applications. Tests that need an X server pass their own environment instead.
  RunResult Run(const std::string& arguments, const std::string& environment = "env -u DISPLAY") {
    RunResult result = platform::testing::RunCapturing(
        environment + " " + LEXINSTALL_BINARY + " --machine " + Quote(image_.string()) + " " + arguments, root_);
    // The program has changed the registry from another process. What this process read earlier
    // must not answer the checks that follow.
    platform::RegistryFlushCache();
    return result;
  }
  RunResult Install(const fs::path& medium) { return Run("--source " + Quote(medium.string()) + " --unattended"); }
  RunResult Remove(const fs::path& medium) {
    return Run("--source " + Quote(medium.string()) + " --unattended --remove");
  }

  // Every file of the image with its contents, and the registry's texts.
  std::string Snapshot() {
    // Only regular files enter the text, so a folder left behind makes no difference between two
    // snapshots. The map sorts by path, because the directory iterator gives no fixed order and
    // equal images must give equal texts.
    std::ostringstream text;
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(image_ / "drive_c")) {
      if (entry.is_regular_file()) files[fs::relative(entry.path(), image_).string()] = ReadFile(entry.path());
    }
    // A hash stands for the contents. That is enough because snapshots are compared only with
    // others taken in the same process.
    for (const auto& [name, contents] : files) text << name << " " << std::hash<std::string>{}(contents) << "\n";
    for (const char* key : {"HKLM\\SOFTWARE", "HKCU\\Software"}) {
      const fs::path exported = root_ / "export.reg";
      const std::string command = std::string(LEXMACHINE_BINARY) + " --machine " + Quote(image_.string()) +
                                  " reg export " + Quote(key) + " -o " + Quote(exported.string());
      EXPECT_EQ(std::system(command.c_str()), 0);
      text << KeysWithValues(ReadFile(exported));
    }
    return text.str();
  }

  // The keys of a REGEDIT4 export that hold values, with their values.
  // (Removal leaves the empty parent keys of the tools it unregisters.)
  static std::string KeysWithValues(const std::string& exported) {
    // Each value line is stored with its key in front, so a value that moves to another key shows
    // as a difference. "[A]" followed directly by "[B]" and "x"="y" gives the single line [B]
    // "x"="y"; the empty key A leaves no trace.
    std::istringstream lines(exported);
    std::string line, key, kept;
    while (std::getline(lines, line)) {
      // getline splits at the newline only. A carriage return left at the end would keep blank
      // lines from being seen as empty.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("[", 0) == 0) {
        key = line;
      } else if (!line.empty() && line != "REGEDIT4") {
        kept += key + " " + line + "\n";
      }
    }
    return kept;
  }

  // The host path of a Windows path on the image; empty when it is not there.
  static std::string HostFile(const std::string& windowsPath) {
    // Mapping can succeed for a path that names nothing, so the exists flag is checked as well.
    // Callers can then treat an empty result as "not installed".
    platform::HostPath mapped;
    if (platform::MapWindowsPath(windowsPath, mapped) != platform::ERROR_SUCCESS || !mapped.exists) return "";
    return mapped.host;
  }

  // Works out on its own where a file should land, so the test does not take the program's word
  // for it. "%TOOLDIR%" becomes the shared proofing folder, and as the result ends in a backslash
  // the file's own name is added. "%TOOLDIR%MSSP2_EN.LEX" already names a file and stays as it is,
  // so the installed name may differ from the name on the disk.
  static std::string Destination(const CSetupFile& file) {
    std::string pattern = file.GetDestination();
    const std::pair<const char*, std::string> macros[] = {{"%TOOLDIR%", kToolDir},
                                                         {"%WORDDIR%", kWordDir},
                                                         {"%TEMPLATEDIR%", std::string(kWordDir) + "PROOF\\"}};
    for (const auto& [macro, folder] : macros) {
      const std::size_t at = pattern.find(macro);
      if (at != std::string::npos) pattern.replace(at, std::strlen(macro), folder);
    }
    if (!pattern.empty() && pattern.back() == '\\') pattern += file.GetName();
    return pattern;
  }

  void LoadKit(CSetupKit& kit, const fs::path& medium) { ASSERT_TRUE(kit.Load((medium / "SETUP.KIT").string())); }

  // One byte of the zeroed buffer is held back, so the text is terminated even if the stored data
  // is not. strnlen then cuts at the first zero, as registry strings normally count their
  // terminator in the size.
  static std::string QueryString(platform::HKEY key, const char* name) {
    std::uint8_t data[1024] = {};
    std::uint32_t size = sizeof data - 1;
    if (platform::RegQueryValueExA(key, name, nullptr, nullptr, data, &size) != platform::ERROR_SUCCESS) {
      return "<missing>";
    }
    return std::string(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  }

  // Collects the values' data without their names, for keys where the test cares about what is
  // stored and not under which name. A value that is not REG_SZ still takes a place in the list,
  // as "<other>".
  static std::vector<std::string> StringValues(platform::HKEY key) {
    std::vector<std::string> values;
    for (std::uint32_t index = 0;; ++index) {
      char name[256] = {};
      // Both sizes are set again in each round, because RegEnumValueA overwrites them with the
      // lengths it found. Kept from the last round, they would make the buffers look too small for
      // a longer value.
      std::uint32_t nameSize = sizeof name;
      std::uint8_t data[1024] = {};
      std::uint32_t dataSize = sizeof data - 1;
      std::uint32_t type = 0;
      if (platform::RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize) !=
          platform::ERROR_SUCCESS) {
        break;
      }
      values.push_back(type == platform::REG_SZ ? std::string(reinterpret_cast<const char*>(data))
                                                : std::string("<other>"));
    }
    return values;
  }

  fs::path root_;
  fs::path image_;
  fs::path medium_;
};

// Walks the kit itself instead of a fixed list, so each package's files and word keys are checked
// against the image, whatever the example kit holds.
TEST_F(UnattendedRunTest, InstallsEveryDiskOneFileRegistersEveryWordKeyAndMakesTheShortcut) {
  const RunResult run = Install(medium_);
  EXPECT_EQ(run.code, 0) << run.err;
  // Nothing but the summary line.
  EXPECT_EQ(run.err.rfind("lexinstall: installed the kit from ", 0), 0u) << run.err;
  // Exactly one newline means no progress line was mixed in: stderr is captured here and not a
  // terminal, so the program leaves progress off by default.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;

  CSetupKit kit;
  LoadKit(kit, medium_);
  for (std::size_t p = 0; p < kit.GetPackageCount(); ++p) {
    CSetupPackage& package = *kit.GetPackage(p);
    for (std::size_t i = 0; i < package.GetFileIndexCount(); ++i) {
      const CSetupFile& file = kit.GetFiles()[package.GetFileIndex(i)];
      // Files of other disks are passed over; the tests with the English kit look at those.
      if (file.GetDisk() != 1) continue;
      const std::string host = HostFile(Destination(file));
      EXPECT_FALSE(host.empty()) << package.GetName() << ": " << Destination(file);
      if (!host.empty()) {
        EXPECT_EQ(fs::file_size(host), file.GetSize()) << host;
      }
    }
    for (std::size_t k = 0; k < package.GetWordKeyCount(); ++k) {
      CSetupWordKey key(*package.GetWordKey(k));
      platform::HKEY root = key.GetRootKey();
      std::string subKey;
      key.GetSubKey(subKey);
      platform::HKEY opened = nullptr;
      ASSERT_EQ(platform::RegOpenKeyExA(root, subKey.c_str(), 0, platform::KEY_READ, &opened), platform::ERROR_SUCCESS)
          << subKey;
      if (key.GetEngine().rfind('~', 0) == 0) {
        // A named value of a vendor's key: a dictionary is written as its
        // full path in the shared proofing folder.
        const std::vector<std::string> values = StringValues(opened);
        EXPECT_FALSE(values.empty()) << subKey;
        const std::string& dictionary = key.GetDictionary();
        // Only a name that ends in .LEX and has something before the ending is looked up as a
        // path. For any other entry it is enough that the key holds a value.
        if (dictionary.size() > 4 && dictionary.substr(dictionary.size() - 4) == ".LEX") {
          const std::string path = kToolDir + dictionary;
          EXPECT_NE(std::find(values.begin(), values.end(), path), values.end()) << subKey;
          EXPECT_FALSE(HostFile(path).empty()) << path;
        }
      } else {
        // An ordinary key must name both files by full path, and both must exist on the image. A
        // registration pointing at a file that was not copied fails here.
        for (const char* value : {"Engine", "Dictionary"}) {
          const std::string path = QueryString(opened, value);
          EXPECT_FALSE(HostFile(path).empty()) << subKey << " " << value << " = " << path;
        }
      }
      platform::RegCloseKey(opened);
    }
  }
  EXPECT_TRUE(fs::exists(image_ / kShortcut));
}

// The installed file is compared with the payload in the source tree, not with the medium, where
// it lies compressed. A file copied without being expanded would differ.
TEST_F(UnattendedRunTest, ACompressedMediumIsExpandedOnInstall) {
  const fs::path compressed = root_ / "compressed";
  BuildMedium("examples/kits/spanish/kit.json", compressed, true);
  const RunResult run = Install(compressed);
  EXPECT_EQ(run.code, 0) << run.err;
  const std::string installed = HostFile(std::string(kToolDir) + "ESSPELL.LEX");
  ASSERT_FALSE(installed.empty());
  EXPECT_EQ(ReadFile(installed), ReadFile(SourceDir() / "examples/kits/spanish/payload/esspell.lex"));
}

// The snapshot covers file contents and registry values, so a second install that added a
// duplicate value or rewrote a file differently would show.
TEST_F(UnattendedRunTest, RunningAgainLeavesTheSameEndState) {
  ASSERT_EQ(Install(medium_).code, 0);
  const std::string first = Snapshot();
  const RunResult again = Install(medium_);
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(Snapshot(), first);
}

// The whole line is quoted into one argument, as the starter hands it over, with /S taking the
// place of --unattended. The kit folder in it is a host path, while the module folder is a Windows
// path.
TEST_F(UnattendedRunTest, TheStartersCommandLineDoesTheSame) {
  const std::string line = "WEXO \"" + medium_.string() + "\" \"C:\\SETUP\\SETUP.EXE\" /S";
  const RunResult run = Run(Quote(line));
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_FALSE(HostFile(std::string(kToolDir) + "ESSPELL.LEX").empty());
}

// Runs in two rounds on one image. The first shows that removal undoes the install; the second
// installs again and adds a foreign registration before removing.
TEST_F(UnattendedRunTest, RemovalTakesAwayWhatInstallMadeButKeepsFilesOtherToolsName) {
  const std::string before = Snapshot();
  ASSERT_EQ(Install(medium_).code, 0);
  RunResult removal = Remove(medium_);
  EXPECT_EQ(removal.code, 0) << removal.err;
  EXPECT_FALSE(fs::exists(image_ / kShortcut));
  EXPECT_TRUE(HostFile(std::string(kToolDir) + "ESSPELL.DLL").empty());

  // Folders and empty keys the install made stay; every file and value is
  // as before.
  EXPECT_EQ(Snapshot(), before);

  // Another vendor's tool naming the dictionary keeps it at removal.
  ASSERT_EQ(Install(medium_).code, 0);
  platform::HKEY other = nullptr;
  ASSERT_EQ(platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE,
                                      "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1027\\Normal", 0,
                                      nullptr, 0, platform::KEY_ALL_ACCESS, nullptr, &other, nullptr),
            platform::ERROR_SUCCESS);
  // Only the dictionary is a file of this kit that the other tool names. So ESSPELL.LEX has to
  // stay while ESSPELL.DLL, which nobody else names, has to go.
  for (const auto& [name, file] : {std::pair{"Engine", "CASPELL.DLL"}, std::pair{"Dictionary", "ESSPELL.LEX"}}) {
    const std::string value = std::string(kToolDir) + file;
    // The size passed with REG_SZ data includes the terminating zero, hence the plus one.
    platform::RegSetValueExA(other, name, 0, platform::REG_SZ, reinterpret_cast<const std::uint8_t*>(value.c_str()),
                             static_cast<std::uint32_t>(value.size() + 1));
  }
  platform::RegCloseKey(other);
  removal = Remove(medium_);
  EXPECT_EQ(removal.code, 0) << removal.err;
  EXPECT_FALSE(HostFile(std::string(kToolDir) + "ESSPELL.LEX").empty());
  EXPECT_TRUE(HostFile(std::string(kToolDir) + "ESSPELL.DLL").empty());
}

// The kit's file is called MSSP2ENC.LEX but is installed as MSSP2_EN.LEX, over a file that is
// already there. Install has to keep the old file under the .ALX name, and removal has to move it
// back, leaving no .ALX behind.
TEST_F(UnattendedRunTest, RemovalPutsTheReplacedEnglishFileBack) {
  const fs::path kitDir = root_ / "english-replacement";
  WriteFile(kitDir / "payload" / "mssp2enc.lex", "replacement speller");
  WriteFile(kitDir / "kit.json", R"({
    "name": "Replacement", "value": 0, "disks": ["Disk 1"],
    "packages": [
      {"name": "Spelling", "files": [
        {"name": "MSSP2ENC.LEX", "destination": "%TOOLDIR%MSSP2_EN.LEX", "source": "payload/mssp2enc.lex"}]},
      {"name": "Network"}
    ]})");
  const fs::path medium = root_ / "replacement-medium";
  BuildMedium(kitDir / "kit.json", medium);
  const std::string original = std::string(kToolDir) + "MSSP2_EN.LEX";
  // Only the Common Files folder is mapped, and the rest of the path is added on the host side.
  // HostFile returns an empty string for a folder that does not exist yet, so the full path could
  // not be asked for before the first install.
  const std::string commonFiles = HostFile("C:\\Program Files\\Common Files");
  ASSERT_FALSE(commonFiles.empty());
  const fs::path toolDir = fs::path(commonFiles) / "Zivuduvad Shared" / "Proof";
  WriteFile(toolDir / "MSSP2_EN.LEX", "Zezivi's own speller");

  ASSERT_EQ(Install(medium).code, 0);
  EXPECT_EQ(ReadFile(toolDir / "MSSP2_EN.LEX"), "replacement speller");
  EXPECT_EQ(ReadFile(toolDir / "MSSP2_EN.ALX"), "Zezivi's own speller");

  const RunResult removal = Remove(medium);
  EXPECT_EQ(removal.code, 0) << removal.err;
  EXPECT_EQ(ReadFile(toolDir / "MSSP2_EN.LEX"), "Zezivi's own speller");
  EXPECT_FALSE(fs::exists(toolDir / "MSSP2_EN.ALX"));
}

// Two ways to fail with one code: a folder that does not exist, and a SETUP.KIT cut off after its
// first bytes. The snapshot is compared after both, so neither may leave a file or value behind.
TEST_F(UnattendedRunTest, AMissingOrDamagedKitChangesNothingAndSaysSo) {
  const std::string before = Snapshot();
  RunResult run = Install(root_ / "empty");
  EXPECT_EQ(run.code, kUnattendedKitUnreadable);
  EXPECT_NE(run.err.find("cannot read the kit"), std::string::npos) << run.err;

  // The length is given because the text holds a zero byte, at which a plain string constructor
  // would stop: one leading byte, seven letters and the zero make 9.
  WriteFile(medium_ / "SETUP.KIT", std::string("\x07Spanish\x00", 9));
  run = Install(medium_);
  EXPECT_EQ(run.code, kUnattendedKitUnreadable);
  EXPECT_NE(run.err.find("SETUP.KIT"), std::string::npos) << run.err;
  EXPECT_EQ(Snapshot(), before);
}

// Replaces the image SetUp made. The snapshot has to come after that, or it would describe the old
// one.
TEST_F(UnattendedRunTest, WithoutZeziviNothingIsInstalled) {
  MakeImage(false);
  const std::string before = Snapshot();
  const RunResult run = Install(medium_);
  EXPECT_EQ(run.code, kUnattendedZeziviMissing);
  EXPECT_NE(run.err.find("Zezivi 97 is not installed"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  EXPECT_EQ(Snapshot(), before);
}

// The two options parse together, so the refusal comes from the run and has its own exit code
// instead of the usage code 1. The kit is complete and Zezivi is there, which leaves the
// administrative mode as the only reason to stop.
TEST_F(UnattendedRunTest, AnAdministrativeRunIsNotMadeUnattended) {
  const std::string before = Snapshot();
  const RunResult run = Run("--source " + Quote(medium_.string()) + " --unattended --admin");
  EXPECT_EQ(run.code, kUnattendedAdminMode);
  EXPECT_NE(run.err.find("administrative"), std::string::npos) << run.err;
  EXPECT_EQ(Snapshot(), before);
}

// The running application is nothing but a window with a fitting title on a private X server. The
// English kit has to stop for it and the Spanish one does not, so both are run against the same
// server and image.
TEST_F(UnattendedRunTest, ARunningApplicationStopsAKitThatIsNotForeign) {
  if (!platform::testing::XvfbTestServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
  platform::testing::XvfbTestServer server;
  ASSERT_TRUE(server.Start());
  server.AddWindow("Document1 - Zivuduvad Word");
  const fs::path english = root_ / "english";
  BuildMedium("examples/kits/english/kit.json", english);
  const std::string before = Snapshot();
  // This environment replaces the default one, which removes DISPLAY; with that, the program could
  // not see the window.
  const RunResult run = Run("--source " + Quote((english / "DISK1").string()) + " --unattended",
                            "env DISPLAY=" + server.Display());
  EXPECT_EQ(run.code, kUnattendedAppsRunning);
  EXPECT_NE(run.err.find("application is running"), std::string::npos) << run.err;
  EXPECT_EQ(Snapshot(), before);

  // A foreign kit installs all the same.
  const RunResult foreign = Run("--source " + Quote(medium_.string()) + " --unattended",
                                "env DISPLAY=" + server.Display());
  EXPECT_EQ(foreign.code, 0) << foreign.err;
}

// Iconifying is a request to a window manager, so a bare Xvfb is not enough here. An iconified
// window is normally unmapped, and a search limited to visible windows would miss it.
TEST_F(UnattendedRunTest, AnIconifiedApplicationStopsTheRunToo) {
  using platform::testing::XvfbTestServer;
  if (!XvfbTestServer::Available() || !XvfbTestServer::WindowManagerAvailable()) {
    GTEST_SKIP() << "Xvfb or openbox is not installed";
  }
  XvfbTestServer server;
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(server.StartWindowManager());
  ASSERT_TRUE(server.Iconify(server.AddWindow("Document1 - Zivuduvad Word")));
  const fs::path english = root_ / "english";
  BuildMedium("examples/kits/english/kit.json", english);
  const RunResult run = Run("--source " + Quote((english / "DISK1").string()) + " --unattended",
                            "env DISPLAY=" + server.Display());
  EXPECT_EQ(run.code, kUnattendedAppsRunning) << run.err;
}

// The file is deleted after the medium was built, so SETUP.KIT still lists it and the kit loads.
// The gap is noticed only during copying, when earlier files may already be in place.
TEST_F(UnattendedRunTest, AFileMissingFromDiskOneIsNamed) {
  fs::remove(medium_ / "ESTHES.LEX");
  const RunResult run = Install(medium_);
  EXPECT_EQ(run.code, kUnattendedSourceMissing);
  EXPECT_NE(run.err.find("ESTHES.LEX"), std::string::npos) << run.err;
  // The packages after the failing one are not installed.
  EXPECT_TRUE(HostFile(std::string(kWordDir) + "LEXIPICKER.EXE").empty());
}

// The word key names an engine that this kit does not bring and the image does not have. The
// dictionary is copied all the same, and the exit code reports only the missing registration.
TEST_F(UnattendedRunTest, AToolWithoutZezivisOwnEngineIsInstalledButReported) {
  const fs::path kitDir = root_ / "own-engine";
  WriteFile(kitDir / "payload" / "enspell.lex", "dictionary");
  WriteFile(kitDir / "kit.json", R"({
    "name": "OwnEngine", "value": 0, "disks": ["Disk 1"],
    "packages": [
      {"name": "Spelling",
       "files": [{"name": "ENSPELL.LEX", "destination": "%TOOLDIR%", "source": "payload/enspell.lex"}],
       "wordKeys": [{"key": "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "engine": "MSSP232.DLL",
                     "dictionary": "ENSPELL.LEX"}]},
      {"name": "Network"}
    ]})");
  const fs::path medium = root_ / "own-engine-medium";
  BuildMedium(kitDir / "kit.json", medium);
  const RunResult run = Install(medium);
  EXPECT_EQ(run.code, kUnattendedNotRegistered);
  EXPECT_NE(run.err.find("could not be registered"), std::string::npos) << run.err;
  EXPECT_FALSE(HostFile(std::string(kToolDir) + "ENSPELL.LEX").empty());
}

// With a plain file in the folder's place, neither the folder nor anything below it can be
// created. This works for root as well, whom permission bits would not stop.
TEST_F(UnattendedRunTest, ADestinationThatCannotBeWrittenIsNamed) {
  // A file where the shared proofing folder should be.
  const std::string commonFiles = HostFile("C:\\Program Files\\Common Files");
  ASSERT_FALSE(commonFiles.empty());
  WriteFile(fs::path(commonFiles) / "Zivuduvad Shared" / "Proof", "not a folder");
  const RunResult run = Install(medium_);
  EXPECT_EQ(run.code, kUnattendedNoAccess);
  EXPECT_NE(run.err.find("ESSPELL.DLL"), std::string::npos) << run.err;
}

// The file is 200 * 1024 = 204800 bytes and the drive holds 64 KiB = 65536, so copying has to run
// out of space. The mount object is local and therefore goes before TearDown deletes the folder
// below it.
TEST_F(UnattendedRunTest, AFullDestinationDiskIsNamed) {
  const fs::path small = root_ / "small";
  const platform::testing::ScopedTmpfs disk(small.string(), "64k");
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  const std::string command = std::string(LEXMACHINE_BINARY) + " --machine " + Quote(image_.string()) +
                              " drive add E " + Quote(small.string()) + " >/dev/null";
  const bool driveAdded = std::system(command.c_str()) == 0;
  // The shared proofing folder on that drive.
  const std::string setCommonFiles = std::string(LEXMACHINE_BINARY) + " --machine " + Quote(image_.string()) +
                                     " reg set 'HKLM\\SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion' CommonFilesDir 'E:' >/dev/null";
  ASSERT_EQ(std::system(setCommonFiles.c_str()), 0);
  const fs::path kitDir = root_ / "big";
  WriteFile(kitDir / "payload" / "big.lex", std::string(200 * 1024, 'x'));
  WriteFile(kitDir / "kit.json", R"({
    "name": "Big", "value": 0, "disks": ["Disk 1"],
    "packages": [
      {"name": "Spelling", "files": [{"name": "BIG.LEX", "destination": "%TOOLDIR%", "source": "payload/big.lex"}]},
      {"name": "Network"}
    ]})");
  const fs::path medium = root_ / "big-medium";
  BuildMedium(kitDir / "kit.json", medium);
  const RunResult run = Install(medium);
  ASSERT_TRUE(driveAdded);
  EXPECT_EQ(run.code, kUnattendedDiskFull);
  EXPECT_NE(run.err.find("disk is full"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("BIG.LEX"), std::string::npos) << run.err;
}

// Removal must go on to report what it could not delete. The folder is not empty because deleting
// a file never takes away a folder with something in it, even for root.
TEST_F(UnattendedRunTest, AFileThatCannotBeDeletedMakesTheRemovalIncomplete) {
  ASSERT_EQ(Install(medium_).code, 0);
  // A folder with contents in place of an installed file cannot be deleted.
  const fs::path toolDir = fs::path(HostFile(kToolDir));
  ASSERT_FALSE(toolDir.empty());
  fs::remove(toolDir / "ESSPELL.DLL");
  WriteFile(toolDir / "ESSPELL.DLL" / "inside", "x");
  const RunResult run = Remove(medium_);
  EXPECT_EQ(run.code, kUnattendedRemovalIncomplete);
  EXPECT_NE(run.err.find("removal incomplete"), std::string::npos) << run.err;
}

// On the host, deleting a file depends on the rights of its folder and not on the file's own write
// bits. The file would simply vanish unless the program itself checks the bits and refuses, as
// this test demands.
TEST_F(UnattendedRunTest, AReadOnlyInstalledFileIsKeptAndTheRemovalReportedIncomplete) {
  ASSERT_EQ(Install(medium_).code, 0);
  const fs::path toolDir = fs::path(HostFile(kToolDir));
  ASSERT_FALSE(toolDir.empty());
  // Windows refuses to delete a file with the read-only attribute.
  fs::permissions(toolDir / "ESSPELL.DLL", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const RunResult run = Remove(medium_);
  EXPECT_EQ(run.code, kUnattendedRemovalIncomplete);
  EXPECT_NE(run.err.find("removal incomplete"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(toolDir / "ESSPELL.DLL"));
}

// The source names only DISK1; the program has to find DISK2 beside it. Both a file that lies
// wholly on the second disk and one that is spread over the two are checked.
TEST_F(UnattendedRunTest, AKitOfSeveralDisksIsInstalledFromItsDiskFolders) {
  const fs::path english = root_ / "english";
  BuildMedium("examples/kits/english/kit.json", english);
  const RunResult run = Install(english / "DISK1");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_FALSE(HostFile(std::string(kToolDir) + "ENSPELL.DLL").empty());
  EXPECT_FALSE(HostFile(std::string(kToolDir) + "ENHYPH.LEX").empty());  // disk 2
  // The file split across the disks is whole.
  const std::string split = HostFile(std::string(kToolDir) + "ENSPELL.LEX");
  ASSERT_FALSE(split.empty());
  // Joining the payload parts in order gives the expected file. A missing second part or a swapped
  // order would both differ.
  EXPECT_EQ(ReadFile(split), ReadFile(SourceDir() / "examples/kits/english/payload/enspell.lex.part1") +
                                 ReadFile(SourceDir() / "examples/kits/english/payload/enspell.lex.part2"));
}

// Nothing tells the program that the disks were merged: it has to notice that the files of disk 2
// lie in the folder it was given.
TEST_F(UnattendedRunTest, AllDisksInOneFolderAreInstalledFromIt) {
  const fs::path english = root_ / "english";
  BuildMedium("examples/kits/english/kit.json", english);
  const fs::path flat = root_ / "flat";
  fs::create_directories(flat);
  // DISK1 is copied last and may overwrite, so where both disks have a file of the same name, the
  // one from disk 1 stays.
  for (const char* disk : {"DISK2", "DISK1"}) {
    for (const auto& entry : fs::directory_iterator(english / disk)) {
      fs::copy_file(entry.path(), flat / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
  const RunResult run = Install(flat);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_FALSE(HostFile(std::string(kToolDir) + "ENHYPH.LEX").empty());
}

// An install that stops at a later disk is not rolled back. What came from disk 1 stays, and the
// message names the disk by number.
TEST_F(UnattendedRunTest, ALaterDiskThatCannotBeFoundIsNamed) {
  const fs::path english = root_ / "english";
  BuildMedium("examples/kits/english/kit.json", english);
  fs::remove_all(english / "DISK2");
  const RunResult run = Install(english / "DISK1");
  EXPECT_EQ(run.code, kUnattendedLaterDiskMissing);
  EXPECT_NE(run.err.find("disk 2 of the kit cannot be found"), std::string::npos) << run.err;
  EXPECT_FALSE(HostFile(std::string(kToolDir) + "ENSPELL.DLL").empty());  // disk 1 is in place
}

// Three runs on one image: an install without the entry, one with it, and a removal. The first
// still makes the shortcut inside the image, so the option is seen to affect only the host's
// desktop.
TEST_F(UnattendedRunTest, TheDesktopEntryIsNamedAfterTheImageAndCanBeLeftOut) {
  const fs::path applications = root_ / "xdg" / "applications";
  RunResult run = Run("--source " + Quote(medium_.string()) + " --unattended --no-desktop-entry");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(fs::exists(image_ / kShortcut));
  // The folder may be missing or may be there without entries; both count as nothing written.
  EXPECT_FALSE(fs::exists(applications) && !fs::is_empty(applications));
  run = Install(medium_);
  EXPECT_EQ(run.code, 0) << run.err;
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(applications)) entries.push_back(entry.path());
  ASSERT_EQ(entries.size(), 1u);
  // The middle part of the name is the image folder's own name, which is "image" in this fixture.
  // What follows it is not checked here.
  EXPECT_EQ(entries[0].filename().string().rfind("lexipicker-image-", 0), 0u) << entries[0];
  EXPECT_NE(ReadFile(entries[0]).find("Name=Lexipicker (image)"), std::string::npos);
  run = Remove(medium_);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_FALSE(fs::exists(entries[0]));
}

// --sauce fails in parsing, so it gives 1 although the image is good, and --help writes to stdout,
// not stderr.
TEST_F(UnattendedRunTest, UsageAndImageErrorsHaveTheirOwnCodes) {
  RunResult run = Run("--sauce x");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("unknown option --sauce"), std::string::npos);
  run = Run("--help");
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("Exit codes"), std::string::npos);
  // Run passes the fixture's image with each call, so the command for a missing image is put
  // together by hand.
  const std::string command = std::string(LEXINSTALL_BINARY) + " --machine " + Quote((root_ / "none").string()) +
                              " --source x --unattended 2>/dev/null";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code itself, so the code has to be taken out
  // of it first.
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
