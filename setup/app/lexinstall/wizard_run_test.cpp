// The interactive installation end to end: the program's application object
// on a machine image made by lexmachine, with the sample kits laid out by
// lexkit, driven page by page through the test driver as a user would.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "platform/files/host_path_map.h"
#include "platform/files/testing/scoped_tmpfs.h"
#include "platform/machine/machine_image.h"
#include "platform/registry/registry.h"
#include "platform/res/module.h"
#include "platform/ui/test_driver.h"
#include "platform/ui/window.h"
#include "platform/win_types.h"
#include "resources/embedded_resources.h"
#include "resources/resource_ids.h"
#include "setup/app/lexinstall/setup_app.h"
#include "setup/engine/install_locations.h"
#include "setup/wizard/default_language_dlg.h"
#include "setup/wizard/insert_disk_dlg.h"
#include "setup/wizard/language_changed_dlg.h"
#include "setup/wizard/progress_dlg.h"
#include "setup/wizard/remove_dlg.h"
#include "setup/wizard/removed_files_dlg.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/setup_success_dlg.h"
#include "setup/wizard/run_refusal.h"
#include "tools/lexkit/hand_written_kit.h"
#include "tools/lexkit/kit_build.h"

namespace fs = std::filesystem;
namespace driver = platform::test_driver;

namespace {

// Makes one shell word of the text for std::system. Inside single quotes the shell takes every
// character literally, so only a quote needs care: it closes the word, adds an escaped quote and
// opens the word again, and it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Makes the parent folders first and replaces whatever the file held. The stream is a temporary,
// so the file is flushed and closed when the statement ends and another process can read it at
// once.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Every regular file below `folder`, relative to it.
std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> files;
  std::error_code missing;
  // A folder that does not exist counts as an empty one, so a test can ask about a tool folder
  // that the run did not create. The error code keeps the check from throwing.
  if (!fs::is_directory(folder, missing)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
  }
  return files;
}

// The application as the program makes it, with the running-application
// scan answered by the test (no desktop to scan).
class RunApp : public CSetupApp {
 public:
  using CSetupApp::CSetupApp;
  // An empty mask tells the wizard that none of the applications it looks for is running, so the
  // result does not depend on the machine that runs the test.
  std::uint32_t RunningAppsMask() override { return 0; }
};

// Gives a test its own temporary folder with a machine image, an application object and helpers
// that press buttons and read back files and registry. The image, the resources and XDG_DATA_HOME
// are process-wide, so tests in one process must run one after another. Most helpers use ASSERT,
// which on failure leaves only the helper; a test that must not go on checks the page again
// itself.
class WizardRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver::EnsureApplication();
    const auto res = resources::LexinstallResourceData();
    // The dialogs take their templates and texts from this resource data, so it has to be in place
    // before an application object is started.
    ASSERT_TRUE(platform::SetProgramResources(res.data(), res.size()));
    platform::SetResourceSource(platform::ProgramModule());
    char pattern[] = "/tmp/lexinstall-wizard-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, which is why the pattern is a writable
    // array and not a string literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    image_ = root_ / "image";
    // Points the user data folder into the temporary folder. The lexmachine processes started
    // below inherit the variable, so they use the same place as the code in this process.
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    ASSERT_EQ(Machine("init " + Quote(image_.string()) + " --zezivi --user user"), 0);
    // Comes last because the image exists only after the init command has made it.
    OpenImage();
  }
  void TearDown() override {
    // The application goes first, while the image and the folder it works on still exist. The
    // events left over from its windows are handled next, before the image is taken away and the
    // folder deleted.
    app_.reset();
    driver::ProcessEvents();
    unsetenv("XDG_DATA_HOME");
    platform::MachineImage::SetCurrent(std::nullopt);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Makes the image on disk the current one for this process. Tests call it again after lexmachine
  // has added a drive, because the image opened in SetUp dates from before that change.
  void OpenImage() {
    std::string error;
    auto image = platform::MachineImage::Open(image_.string(), error);
    ASSERT_TRUE(image) << error;
    platform::MachineImage::SetCurrent(std::move(image));
    platform::RegistryFlushCache();
  }

  // lexmachine on the test's image; its exit code.
  int Machine(const std::string& arguments) {
    // The init command names the folder it creates in its own arguments, so it gets no --machine
    // option; the other commands work on the existing image. rfind with position 0 is a test for
    // the prefix.
    const std::string machine = arguments.rfind("init ", 0) == 0 ? "" : " --machine " + Quote(image_.string());
    const std::string command = std::string(LEXMACHINE_BINARY) + machine + " " + arguments + " >/dev/null";
    // std::system returns a wait status, in which an exit code of 1 appears as 256 on Linux.
    // Callers therefore compare the result with 0 only.
    const int code = std::system(command.c_str());
    // The command ran in another process and may have rewritten the hive files, so what this
    // process has cached of them is dropped.
    platform::RegistryFlushCache();
    return code;
  }

  static fs::path SourceDir() {
    const char* dir = std::getenv("LEX_SOURCE_DIR");
    // Without the variable the sample kits are looked for below the working directory, which must
    // then be the top of the source tree.
    return dir ? fs::path(dir) : fs::path(".");
  }

  void BuildMedium(const fs::path& manifest, const fs::path& out) {
    lexkit::KitPlan plan;
    std::string error;
    // Sample kits are given relative to the source tree; kits that a test writes itself lie under
    // root_, are absolute and are taken as they are.
    const fs::path path = manifest.is_absolute() ? manifest : SourceDir() / manifest;
    ASSERT_EQ(lexkit::BuildKitMedium(path, out, lexkit::PlanOptions{}, plan, error), lexkit::BuildResult::kBuilt)
        << error;
  }

  static std::string WindowsPath(const fs::path& host) {
    std::string windows, error;
    EXPECT_TRUE(platform::WindowsPathFromHost(host.string(), windows, error)) << error;
    return windows;
  }

  // Starts the wizard on the kit in `source` (a Windows path).
  void Start(const std::string& source, const std::string& options = "") {
    // Any options are appended directly after the closing quote, so they must bring their own
    // leading space, as in " /A".
    app_ = std::make_unique<RunApp>("WEXO \"" + source + "\" \"C:\\SETUP\\SETUP.EXE\"" + options);
    ASSERT_TRUE(app_->InitInstance());
    ASSERT_NE(Page(), nullptr);
  }

  CSetupDlg* Page() const { return app_->GetCurrentDialog(); }
  template <typename T>
  bool PageIs() const {
    // A dynamic_cast of a null pointer gives null, so the answer is simply false when no page is
    // up.
    return dynamic_cast<T*>(Page()) != nullptr;
  }

  // The message loop's work, until `done` or a minute has passed.
  bool RunUntil(const std::function<bool()>& done) {
    // The steady clock keeps the limit at one minute even if the system time is changed during the
    // test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      driver::ProcessEvents();
      // The test has no running message loop, so it does the idle call itself. Together with
      // ProcessEvents this is what lets the progress page follow its worker and give way to the
      // next page; the short sleep below leaves the worker time to run.
      app_->OnIdle(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Handles what the last idle call may have queued, so that the caller looks at a page that has
    // settled.
    driver::ProcessEvents();
    return true;
  }

  // Clicks `id` on the current page and lets the next page come up.
  void Press(int id) {
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(driver::PressButton(*Page(), id)) << "button " << id;
    driver::ProcessEvents();
  }

  // Answers the next message box with `id` and keeps its text.
  void AnswerNextMessage(int id) {
    // Must be called before the press or the wait that brings up the box, because the box is
    // answered while that call is still running. The id is captured by value, since the handler
    // runs after this function has returned.
    driver::OnNextModal([this, id](platform::Dialog& box) {
      // The texts add up over the whole test, so a check for exactly one message needs a list that
      // was empty before.
      messages_.push_back(driver::ControlText(box, IDC_MESSAGE_TEXT));
      driver::PressButton(box, id);
    });
  }

  // An installation from `medium` whose copy stops with one message (OK'd),
  // which must contain `text`; the end page follows with the hive intact.
  void InstallUntilOneMessageThenTheEnd(const fs::path& medium, const char* text) {
    Start(WindowsPath(medium));
    // An ASSERT that fails inside ToToolSelection would only leave that helper; this wrapper stops
    // here as well instead of pressing buttons on the wrong page.
    ASSERT_NO_FATAL_FAILURE(ToToolSelection());
    Press(platform::IDOK);
    ASSERT_TRUE(PageIs<CProgressDlg>());
    // Armed only now that the progress page is up: the message comes from the copy, which goes on
    // while RunUntil runs the loop.
    AnswerNextMessage(platform::IDOK);
    ASSERT_TRUE(RunUntil([this] { return !PageIs<CProgressDlg>(); }));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find(text), std::string::npos) << messages_[0];
    ASSERT_TRUE(PageIs<CSetupEndDlg>());
    // Checked while the end page is still open: a copy that broke off must not leave a registry
    // that lexmachine cannot read.
    EXPECT_TRUE(HiveLoads());
    Press(platform::IDOK);
  }

  // Welcome, then Install on the mode page: the tool selection is shown.
  void ToToolSelection() {
    ASSERT_EQ(Page()->Template().caption, "Welcome");
    Press(platform::IDOK);
    // The Remove button identifies the mode page here, where the neighbouring steps go by the
    // caption.
    ASSERT_TRUE(driver::IsVisible(*Page(), IDC_REMOVE));
    Press(platform::IDOK);
    ASSERT_EQ(Page()->Template().caption, "Select Tools");
  }

  // From the progress page to the success page, its Continue to the
  // default-language page and OK there without a change: the end page's
  // OK ends setup.
  void FinishOnSuccessPage() {
    ASSERT_TRUE(RunUntil([this] { return !PageIs<CProgressDlg>(); }));
    ASSERT_TRUE(PageIs<CSetupSuccessDlg>()) << Page()->Template().caption;
    Press(platform::IDOK);
    ASSERT_TRUE(PageIs<CDefaultLanguageDlg>()) << Page()->Template().caption;
    Press(platform::IDOK);
    ASSERT_TRUE(PageIs<CSetupEndDlg>()) << Page()->Template().caption;
    EXPECT_TRUE(driver::IsVisible(*Page(), IDC_END_NOT_CHANGED));
    Press(platform::IDOK);
    // A main window pointer of null is how these tests recognise that the run is over. The
    // application object itself lives on, so ToolDir and WordDir can still be asked afterwards.
    EXPECT_EQ(app_->m_pMainWnd, nullptr);
  }

  // Turns a Windows path into the host path that the current image maps it to, or into an empty
  // string when the mapping fails.
  std::string HostOf(const std::string& windowsPath) const {
    platform::HostPath mapped;
    if (platform::MapWindowsPath(windowsPath, mapped) != platform::ERROR_SUCCESS) return "";
    return mapped.host;
  }
  std::string ToolDir() const {
    // Asks the engine's own location function with the run's data, so the tests look where the
    // installation was told to write. It needs a living app_, also after the last page has closed.
    std::string dir;
    GetToolDir(app_->m_run, dir);
    return HostOf(dir);
  }
  std::string WordDir() const {
    std::string dir;
    GetWordDir(app_->m_run, dir);
    return HostOf(dir);
  }

  bool KeyExists(platform::HKEY root, const std::string& path) {
    // Forces a fresh look at the hive, so that the answer is not one remembered from before the
    // run or from before another process wrote.
    platform::RegistryFlushCache();
    platform::HKEY key = nullptr;
    if (platform::RegOpenKeyExA(root, path.c_str(), 0, platform::KEY_READ, &key) != platform::ERROR_SUCCESS) {
      return false;
    }
    platform::RegCloseKey(key);
    return true;
  }
  bool HiveLoads() {
    // The export runs in a separate process, so it has to load the hive from the files on disk and
    // cannot profit from anything held in this one. An exit code other than 0 means that it
    // failed.
    return Machine("reg export " + Quote("HKLM\\SOFTWARE") + " -o " + Quote((root_ / "export.reg").string())) == 0;
  }

  fs::path root_;
  fs::path image_;
  // Built anew by Start. A test that starts a second run resets it first, so that two application
  // objects never overlap.
  std::unique_ptr<RunApp> app_;
  std::vector<std::string> messages_;
};

// Ends in a backslash so that a tool's subkey can be appended directly, giving for example
// ...\Proofing Tools\Spelling\1034\Normal.
constexpr const char* kProofingTools = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\";

TEST_F(WizardRunTest, InstallsTheChosenToolsAndManualAndNothingElse) {
  const fs::path medium = root_ / "spanish";
  BuildMedium("examples/kits/spanish/kit.json", medium);
  Start(WindowsPath(medium));
  ToToolSelection();
  EXPECT_EQ(driver::CheckState(*Page(), IDC_GRAMMAR), 1);
  EXPECT_EQ(driver::CheckState(*Page(), IDC_MANUAL_SPANISH), 1);  // the kit language's manual
  // Kept as text from before the click, since the test asks only that the figure changes and not
  // what it is.
  const std::string required = driver::ControlText(*Page(), IDC_SPACE_REQUIRED);
  Press(IDC_GRAMMAR);
  EXPECT_FALSE(app_->m_bGrammar);
  EXPECT_NE(driver::ControlText(*Page(), IDC_SPACE_REQUIRED), required);  // the space follows the choice
  Press(IDC_MANUAL_SPANISH);
  // The page hands its choice on as a package name; the spanish.doc looked for below is the proof
  // that this package was copied.
  EXPECT_EQ(app_->m_strManualPackage, "OtherSpanish");
  Press(platform::IDOK);
  ASSERT_TRUE(PageIs<CProgressDlg>());
  FinishOnSuccessPage();

  // Compares the whole set, so a grammar file copied in spite of the cleared box would fail the
  // test. The Word folder below is only asked for single files.
  EXPECT_EQ(FilesBelow(ToolDir()),
            (std::set<std::string>{"ESSPELL.DLL", "ESSPELL.LEX", "ESTHES.DLL", "ESTHES.LEX", "ESHYPH.DLL",
                                   "ESHYPH.LEX"}));
  const std::set<std::string> word = FilesBelow(WordDir());
  EXPECT_TRUE(word.count("spanish.doc"));
  EXPECT_TRUE(word.count("LEXIPICKER.EXE"));
  EXPECT_TRUE(KeyExists(platform::HKEY_LOCAL_MACHINE, std::string(kProofingTools) + "Spelling\\1034\\Normal"));
  EXPECT_TRUE(KeyExists(platform::HKEY_LOCAL_MACHINE, std::string(kProofingTools) + "Thesaurus\\1034\\Normal"));
  EXPECT_FALSE(KeyExists(platform::HKEY_LOCAL_MACHINE, std::string(kProofingTools) + "Grammar\\1034\\Normal"));
  EXPECT_TRUE(HiveLoads());
}

TEST_F(WizardRunTest, AKitInDiskFoldersGoesOnToTheNextFolderWithoutAPrompt) {
  const fs::path medium = root_ / "english";
  BuildMedium("examples/kits/english/kit.json", medium);
  Start(WindowsPath(medium / "DISK1"));
  ToToolSelection();
  Press(platform::IDOK);
  // Counted before the copy begins, because the counter runs on through the test and only the
  // difference matters.
  const int beeps = driver::BeepCount();
  ASSERT_TRUE(RunUntil([this] { return !PageIs<CProgressDlg>(); }));
  EXPECT_TRUE(PageIs<CSetupSuccessDlg>());
  EXPECT_EQ(driver::BeepCount(), beeps);  // no disk prompt
  // The run started in DISK1, so a source folder naming DISK2 shows that it moved on by itself.
  EXPECT_NE(app_->GetSourceDir().find("DISK2"), std::string::npos) << app_->GetSourceDir();
  EXPECT_EQ(FilesBelow(ToolDir()), (std::set<std::string>{"ENSPELL.DLL", "ENSPELL.LEX", "README.TXT", "ENTHES.DLL",
                                                          "ENTHES.LEX", "ENHYPH.DLL", "ENHYPH.LEX"}));
  Press(platform::IDOK);
}

// The English kit's disk 1 in floppy drive A:, installed until the worker
// asks for disk 2.
class WizardDiskPromptTest : public WizardRunTest {
 protected:
  // Leaves the wizard on the disk prompt. The medium is a single drive that holds only DISK1, so
  // there is no neighbouring disk folder to go on to as in the test above.
  void ToDiskPromptOfTheFloppy(const fs::path& medium) {
    BuildMedium("examples/kits/english/kit.json", medium);
    ASSERT_EQ(Machine("drive add A " + Quote((medium / "DISK1").string()) + " --type floppy"), 0);
    // The drive was added by another process after SetUp had opened the image; without reopening,
    // A: would be unknown here.
    OpenImage();
    Start("A:\\");
    ToToolSelection();
    Press(platform::IDOK);
    ASSERT_TRUE(RunUntil([this] { return PageIs<CInsertDiskDlg>(); }));
  }
};

TEST_F(WizardDiskPromptTest, ADiskChangedInTheDriveWhileThePromptIsOpenIsInstalled) {
  const fs::path medium = root_ / "english";
  ToDiskPromptOfTheFloppy(medium);
  // Repeats the helper's last check, because a failure in there returns to this point and the test
  // would otherwise go on.
  ASSERT_TRUE(PageIs<CInsertDiskDlg>());
  EXPECT_NE(driver::ControlText(*Page(), IDC_DISK_NEEDED).find("disk 2"), std::string::npos);
  EXPECT_EQ(driver::ControlText(*Page(), IDC_FOLDER_EDIT), "A:\\");
  // The user takes disk 1 out and puts disk 2 in.
  ASSERT_EQ(Machine("drive add A " + Quote((medium / "DISK2").string()) + " --type floppy --force"), 0);
  // The image is deliberately not reopened by the test after the swap: the run itself has to find
  // disk 2 behind the same path A:\.
  Press(platform::IDOK);
  ASSERT_TRUE(PageIs<CProgressDlg>());
  ASSERT_TRUE(RunUntil([this] { return !PageIs<CProgressDlg>(); }));
  ASSERT_TRUE(PageIs<CSetupSuccessDlg>()) << Page()->Template().caption;
  EXPECT_TRUE(FilesBelow(ToolDir()).count("ENHYPH.LEX"));  // from disk 2
  EXPECT_TRUE(FilesBelow(WordDir()).count("LEXIPICKER.EXE"));
  Press(platform::IDOK);
}

TEST_F(WizardDiskPromptTest, CancelInTheDiskPromptEndsOnTheInterruptionPage) {
  const fs::path medium = root_ / "english";
  ToDiskPromptOfTheFloppy(medium);
  ASSERT_TRUE(PageIs<CInsertDiskDlg>());
  AnswerNextMessage(platform::IDCANCEL);  // "&No": the prompt stays
  Press(platform::IDCANCEL);
  // The first answer declines, so the same prompt must still be there; only the second Cancel,
  // answered with OK, ends the run.
  EXPECT_TRUE(PageIs<CInsertDiskDlg>());
  AnswerNextMessage(platform::IDOK);
  Press(platform::IDCANCEL);
  ASSERT_TRUE(PageIs<CSetupEndDlg>());
  EXPECT_TRUE(driver::IsVisible(*Page(), IDC_END_INTERRUPTED));
  EXPECT_TRUE(HiveLoads());
  Press(platform::IDOK);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
}

TEST_F(WizardRunTest, TheAdministrativePathCopiesTheKitToTheChosenFolder) {
  const fs::path medium = root_ / "spanish";
  BuildMedium("examples/kits/spanish/kit.json", medium);
  Start(WindowsPath(medium), " /A");
  ASSERT_EQ(Page()->Template().caption, "Zezivi Proofing Tools");
  // The folder's last character is the single byte E9, an accented letter that the page must
  // refuse.
  ASSERT_TRUE(driver::TypeText(*Page(), IDC_FOLDER_EDIT, "C:\\Shared\\Proof\xe9"));
  const int beeps = driver::BeepCount();
  Press(platform::IDOK);  // refused: the accented letter is selected
  EXPECT_EQ(driver::BeepCount(), beeps + 1);
  int start = 0, end = 0;
  ASSERT_TRUE(Page()->GetDlgItem(IDC_FOLDER_EDIT)->GetSel(start, end));
  // The text before the letter, C:\Shared\Proof, has 15 characters (3 for C:\, 6 for Shared, 1
  // backslash, 5 for Proof), so the letter lies at position 15 and a selection of it alone runs
  // from 15 to 16.
  EXPECT_EQ(start, 15);
  EXPECT_EQ(end, 16);
  ASSERT_TRUE(driver::TypeText(*Page(), IDC_FOLDER_EDIT, "C:\\Shared\\Proof"));
  Press(platform::IDOK);
  ASSERT_TRUE(PageIs<CProgressDlg>());
  ASSERT_TRUE(RunUntil([this] { return !PageIs<CProgressDlg>(); }));
  ASSERT_TRUE(PageIs<CSetupSuccessDlg>());
  EXPECT_NE(driver::ControlText(*Page(), IDC_SUCCESS_TEXT).find("copied to a shared folder"), std::string::npos);
  // In this mode the success page is the last one: its button reads OK, and pressing it ends the
  // run without a default-language page.
  EXPECT_EQ(driver::ControlText(*Page(), platform::IDOK), "OK");
  Press(platform::IDOK);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
  const std::set<std::string> copied = FilesBelow(HostOf("C:\\Shared\\Proof"));
  // The grammar module and the kit description are both there, although no tools were selected:
  // the folder is to serve as a medium itself.
  EXPECT_TRUE(copied.count("ESGRAM.DLL"));
  EXPECT_TRUE(copied.count("SETUP.KIT"));
  // An administrative copy registers no tool on this machine.
  EXPECT_FALSE(KeyExists(platform::HKEY_LOCAL_MACHINE, std::string(kProofingTools) + "Spelling\\1034\\Normal"));
}

TEST_F(WizardRunTest, AnAdministrativeFolderOnAFullDriveShowsTheSpacePageAndComesBack) {
  const fs::path small = root_ / "small";
  // Lives until the end of the test body and so is gone before TearDown deletes the folder that
  // contains the mount point.
  const platform::testing::ScopedTmpfs disk(small.string(), "64k");
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  ASSERT_EQ(Machine("drive add E " + Quote(small.string())), 0);
  OpenImage();
  // The filler is 64 * 1024 = 65536 bytes, exactly the size the file system was mounted with, so
  // nothing is left for the kit.
  WriteFile(small / "FILLER", std::string(64 * 1024, 'x'));  // the drive is full
  const fs::path medium = root_ / "spanish";
  BuildMedium("examples/kits/spanish/kit.json", medium);
  Start(WindowsPath(medium), " /A");
  ASSERT_TRUE(driver::TypeText(*Page(), IDC_FOLDER_EDIT, "E:\\SHARED"));
  Press(platform::IDOK);
  ASSERT_EQ(Page()->Template().caption, "Insufficient Disk Space");
  platform::Control* list = Page()->GetDlgItem(IDC_DRIVE_LIST);
  ASSERT_EQ(list->GetCount(), 1);
  // Looks only at the start of the row, the drive up to the first tab; the figures after it are
  // left open.
  EXPECT_EQ(list->GetItemText(0).rfind("  E:\\\t", 0), 0u) << list->GetItemText(0);
  Press(IDC_TRY_AGAIN);  // still no room: the page stays
  EXPECT_EQ(Page()->Template().caption, "Insufficient Disk Space");
  Press(IDC_CHANGE_OPTIONS);
  ASSERT_EQ(Page()->Template().caption, "Zezivi Proofing Tools");
  // The page comes back with the folder that was typed, now with a closing backslash.
  EXPECT_EQ(driver::ControlText(*Page(), IDC_FOLDER_EDIT), "E:\\SHARED\\");
  AnswerNextMessage(platform::IDOK);
  Press(platform::IDCANCEL);
  ASSERT_TRUE(PageIs<CSetupEndDlg>());
  Press(platform::IDOK);
}

TEST_F(WizardRunTest, AFolderThatCannotBeWrittenShowsTheNoAccessMessageThenTheInterruptionPage) {
  // A file where the shared proofing folder should be.
  const std::string commonFiles = HostOf("C:\\Program Files\\Common Files");
  // With an empty string the path below would become relative, and the file would land in the
  // working directory instead of the image.
  ASSERT_FALSE(commonFiles.empty());
  // Proof becomes a regular file, so no file can be created beneath it and the copy fails at its
  // destination. WriteFile makes the folder above it on the way.
  WriteFile(fs::path(commonFiles) / "Zivuduvad Shared" / "Proof", "not a folder");
  const fs::path medium = root_ / "spanish";
  BuildMedium("examples/kits/spanish/kit.json", medium);
  InstallUntilOneMessageThenTheEnd(medium, "do not have access");
}

TEST_F(WizardRunTest, AFullDiskShowsTheMessageThenTheInterruptionPage) {
  const fs::path small = root_ / "small";
  const platform::testing::ScopedTmpfs disk(small.string(), "64k");
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  ASSERT_EQ(Machine("drive add E " + Quote(small.string())), 0);
  // Zezivi's folder on the small drive: the space check measures the shared
  // proofing folder's drive, so the copy itself meets the full disk.
  fs::create_directories(small / "Office");
  // The kit below sends its file to %WORDDIR%, which follows this registry value; that is how the
  // copy ends up on the small drive.
  ASSERT_EQ(Machine("reg set 'HKLM\\Software\\Zivuduvad\\Zezivi\\8.0' BinDirPath 'E:\\Office'"), 0);
  OpenImage();
  const fs::path kitDir = root_ / "big";
  // 200 KiB cannot fit on a file system of 64 KiB, whatever else lies there, so the write must run
  // out of space partway.
  WriteFile(kitDir / "payload" / "big.lex", std::string(200 * 1024, 'x'));
  WriteFile(kitDir / "kit.json", R"({
    "name": "Big", "value": 0, "disks": ["Disk 1"],
    "packages": [
      {"name": "Spelling", "files": [{"name": "BIG.LEX", "destination": "%WORDDIR%BIG.LEX", "source": "payload/big.lex"}]},
      {"name": "Network"}
    ]})");
  const fs::path medium = root_ / "big-medium";
  BuildMedium(kitDir / "kit.json", medium);
  InstallUntilOneMessageThenTheEnd(medium, "disk is full");
}

// A kit of many files, so that the worker is still copying when Cancel is
// pressed.
class WizardCancelTest : public WizardRunTest {
 protected:
  // Each test of this fixture starts on the progress page with the installation already under way.
  void SetUp() override {
    WizardRunTest::SetUp();
    const fs::path kitDir = root_ / "many";
    std::string files;
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = "F" + std::to_string(i) + ".LEX";
      // The contents cycle through the alphabet: F0 is filled with a, F25 with z and F26 with a
      // again. All files have the same length, which the check for whole files relies on.
      WriteFile(kitDir / "payload" / name, std::string(kFileSize, static_cast<char>('a' + i % 26)));
      // Builds the JSON list by hand, with a comma before each entry but the first.
      files += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "destination": "%TOOLDIR%", )" +
               R"("source": "payload/)" + name + "\"}";
    }
    // The second package adds one more file, LAST.LEX, which reuses the payload of F0.LEX. A
    // complete run therefore leaves kFiles + 1 files in the tool folder.
    WriteFile(kitDir / "kit.json", R"({"name": "Many", "value": 0, "disks": ["Disk 1"], "packages": [
        {"name": "Spelling", "files": [)" + files + R"(]},
        {"name": "Thesaurus", "files": [{"name": "LAST.LEX", "destination": "%TOOLDIR%", "source": "payload/F0.LEX"}]},
        {"name": "Network"}]})");
    BuildMedium(kitDir / "kit.json", root_ / "many-medium");
    Start(WindowsPath(root_ / "many-medium"));
    ToToolSelection();
    Press(platform::IDOK);
    ASSERT_TRUE(PageIs<CProgressDlg>());
  }

  // 100 files of 64 KiB make 6.25 MiB, the work that keeps the worker busy while the test reaches
  // the Cancel button.
  static constexpr int kFiles = 100;
  static constexpr std::size_t kFileSize = 64 * 1024;
};

TEST_F(WizardCancelTest, DecliningTheConfirmationRestartsTheRunWhichCompletes) {
  AnswerNextMessage(platform::IDCANCEL);  // "&No"
  Press(platform::IDCANCEL);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("not yet completed installation"), std::string::npos);
  ASSERT_TRUE(PageIs<CProgressDlg>());
  FinishOnSuccessPage();
  // 100 numbered files and LAST.LEX make 101: the interruption neither lost a file nor left an
  // extra one behind.
  EXPECT_EQ(FilesBelow(ToolDir()).size(), static_cast<std::size_t>(kFiles) + 1);
}

TEST_F(WizardCancelTest, ConfirmingEndsOnTheInterruptionPageAndKeepsWhatWasCopiedWhole) {
  // Once the worker names its first file it is copying.
  auto* progress = dynamic_cast<CProgressDlg*>(Page());
  // The pointer belongs to the progress page and is used only here, before Cancel replaces that
  // page.
  ASSERT_TRUE(RunUntil([progress] { return !progress->Status().GetCurrentFile().empty(); }));
  AnswerNextMessage(platform::IDOK);  // "&Yes"
  Press(platform::IDCANCEL);
  ASSERT_TRUE(PageIs<CSetupEndDlg>());
  EXPECT_TRUE(driver::IsVisible(*Page(), IDC_END_INTERRUPTED));
  EXPECT_TRUE(HiveLoads());
  const std::set<std::string> copied = FilesBelow(ToolDir());
  EXPECT_FALSE(copied.empty());
  // A file cut off by the cancellation would be shorter than 65536 bytes, so the size alone shows
  // that no partial copy was left.
  for (const std::string& name : copied) EXPECT_EQ(fs::file_size(fs::path(ToolDir()) / name), kFileSize) << name;
  Press(platform::IDOK);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
}

// The other run modes, each walked to the page that ends it.
class WizardRunModeTest : public WizardRunTest {
 protected:
  // The data of a value below HKEY_CURRENT_USER, as text.
  static std::string UserText(const char* key, const char* name) {
    platform::RegistryFlushCache();
    platform::HKEY opened = nullptr;
    if (platform::RegOpenKeyExA(platform::HKEY_CURRENT_USER, key, 0, platform::KEY_READ, &opened) !=
        platform::ERROR_SUCCESS) {
      // The marker stands for a missing key as well as for a value that cannot be read, and it
      // differs from an empty text.
      return "<missing>";
    }
    char data[256] = {};
    // One byte of the zeroed buffer is withheld from the call, so the data ends in a null even
    // when the stored value has none. Up to 255 bytes fit; a longer value makes the call fail and
    // reads as missing.
    std::uint32_t size = sizeof data - 1;
    const long read =
        platform::RegQueryValueExA(opened, name, nullptr, nullptr, reinterpret_cast<std::uint8_t*>(data), &size);
    platform::RegCloseKey(opened);
    return read == platform::ERROR_SUCCESS ? std::string(data) : "<missing>";
  }

  // A second run of the program on the same image, at its mode page.
  void StartAgainAtModePage(const fs::path& medium) {
    // The first application has to be destroyed before Start makes the next one. Assigning over
    // app_ directly would construct the new object while the old one still lives.
    app_.reset();
    driver::ProcessEvents();
    Start(WindowsPath(medium));
    ASSERT_EQ(Page()->Template().caption, "Welcome");
    Press(platform::IDOK);
    ASSERT_TRUE(driver::IsVisible(*Page(), IDC_CHANGE_DEFAULT));
  }
};

// Both paths are relative to HKEY_CURRENT_USER, as UserText expects them.
constexpr const char* kOutlookSpelling = "Software\\Zivuduvad\\Zezivi\\8.0\\Outlook\\Options\\Spelling";
constexpr const char* kExcelSpelling = "Software\\Zivuduvad\\Zezivi\\8.0\\Excel\\Spell Checker";

TEST_F(WizardRunModeTest, InstallationThenOutlookSetToTheLegalVariantEndsOnTheChangedPage) {
  const fs::path kitDir = root_ / "legal";
  WriteFile(kitDir / "payload" / "spell.dll", "engine");
  WriteFile(kitDir / "payload" / "spell.lex", "dictionary");
  WriteFile(kitDir / "payload" / "picker.exe", "selector");
  // Two registrations, Normal and Legal, share one engine and one dictionary for language 1033.
  // That gives the default-language page a second variant to choose without a second set of files.
  WriteFile(kitDir / "kit.json", R"({"name": "Legal", "value": 0, "disks": ["Disk 1"], "packages": [
      {"name": "Spelling", "files": [
         {"name": "ENSPELL.DLL", "destination": "%TOOLDIR%", "source": "payload/spell.dll"},
         {"name": "ENSPELL.LEX", "destination": "%TOOLDIR%", "source": "payload/spell.lex"}],
       "wordKeys": [
         {"key": "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "engine": "ENSPELL.DLL", "dictionary": "ENSPELL.LEX"},
         {"key": "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Legal", "engine": "ENSPELL.DLL", "dictionary": "ENSPELL.LEX"}]},
      {"name": "LexTool", "files": [{"name": "LEXIPICKER.EXE", "destination": "%WORDDIR%", "source": "payload/picker.exe"}]},
      {"name": "Network"}]})");
  BuildMedium(kitDir / "kit.json", root_ / "legal-medium");
  Start(WindowsPath(root_ / "legal-medium"));
  ToToolSelection();
  Press(platform::IDOK);
  ASSERT_TRUE(RunUntil([this] { return !PageIs<CProgressDlg>(); }));
  ASSERT_TRUE(PageIs<CSetupSuccessDlg>()) << Page()->Template().caption;
  Press(platform::IDOK);
  ASSERT_TRUE(PageIs<CDefaultLanguageDlg>());
  EXPECT_EQ(driver::ControlText(*Page(), IDC_OUTLOOK_COMBO), "English (United States)");
  ASSERT_TRUE(driver::PickItem(*Page(), IDC_OUTLOOK_COMBO, "English (United States) Legal"));
  Press(platform::IDOK);
  ASSERT_TRUE(PageIs<CLanguageChangedDlg>()) << Page()->Template().caption;
  EXPECT_EQ(UserText(kOutlookSpelling, "Speller"), "1033\\Legal");
  // Only the Outlook choice was changed, so Excel must keep the Normal variant; this catches a
  // page that writes one choice to both.
  EXPECT_EQ(UserText(kExcelSpelling, "Speller"), "1033\\Normal");
  Press(platform::IDOK);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
}

TEST_F(WizardRunModeTest, ChangeOfDefaultOnlyAndRemovalRunToTheirEndPages) {
  const fs::path medium = root_ / "spanish";
  BuildMedium("examples/kits/spanish/kit.json", medium);
  Start(WindowsPath(medium));
  ToToolSelection();
  Press(platform::IDOK);
  FinishOnSuccessPage();
  // Remembered so that the run through Change Default can be shown to have left the setting
  // exactly as it was.
  const std::string excel = UserText(kExcelSpelling, "Speller");

  // Change Default, OK with nothing changed: the end page says so.
  StartAgainAtModePage(medium);
  Press(IDC_CHANGE_DEFAULT);
  ASSERT_TRUE(PageIs<CDefaultLanguageDlg>());
  EXPECT_TRUE(app_->m_bDefaultLanguageStep);
  Press(platform::IDOK);
  ASSERT_TRUE(PageIs<CSetupEndDlg>());
  EXPECT_TRUE(driver::IsVisible(*Page(), IDC_END_NOT_CHANGED));
  Press(platform::IDOK);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
  EXPECT_EQ(UserText(kExcelSpelling, "Speller"), excel);

  // Remove: only the kit's own languages were installed, so the removal
  // ends the run after "Removed Files", the selector gone as well.
  StartAgainAtModePage(medium);
  Press(IDC_REMOVE);
  ASSERT_TRUE(PageIs<CRemoveDlg>());
  // The page has come up but OK has not been pressed, so no outcome may be recorded yet.
  EXPECT_EQ(app_->m_nRemovalOutcome, 0);
  Press(platform::IDOK);
  ASSERT_TRUE(PageIs<CRemovedFilesDlg>());
  EXPECT_EQ(driver::ControlText(*Page(), platform::IDOK), "OK");
  Press(platform::IDOK);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
  // The installed kit was the only source of files in this folder, so after the removal nothing
  // may remain.
  EXPECT_EQ(FilesBelow(ToolDir()), std::set<std::string>{});
  const std::set<std::string> word = FilesBelow(WordDir());
  EXPECT_FALSE(word.count("LEXIPICKER.EXE"));
  EXPECT_FALSE(KeyExists(platform::HKEY_LOCAL_MACHINE, std::string(kProofingTools) + "Spelling\\1034\\Normal"));
  EXPECT_TRUE(HiveLoads());
}

// A removal whose registrations cannot be deleted (a damaged hive) is
// refused before anything is deleted: the message, then the end page's
// removal-not-completed variant, every installed file still there.
TEST_F(WizardRunModeTest, ARemovalRefusedByADamagedHiveDeletesNothing) {
  const fs::path medium = root_ / "spanish";
  BuildMedium("examples/kits/spanish/kit.json", medium);
  Start(WindowsPath(medium));
  ToToolSelection();
  Press(platform::IDOK);
  FinishOnSuccessPage();
  const std::set<std::string> installed = FilesBelow(ToolDir());
  ASSERT_FALSE(installed.empty());

  // The second run is brought to its mode page while the hive is still intact; the damage is done
  // after that, so it is the removal that meets it.
  StartAgainAtModePage(medium);
  {
    std::ifstream in(image_ / "user.reg", std::ios::binary);
    const std::string hive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The added section header has no closing bracket and its dword value is not hexadecimal. The
    // text before it stays as it was, so only the end of the hive is unreadable.
    WriteFile(image_ / "user.reg", hive + "\n[Software\\\\Broken\n\"x\"=dword:zz\n");
    platform::RegistryFlushCache();
  }
  Press(IDC_REMOVE);
  ASSERT_TRUE(PageIs<CRemoveDlg>());
  // Drops anything noted earlier, so that the count below covers the removal alone.
  messages_.clear();
  AnswerNextMessage(platform::IDOK);
  Press(platform::IDOK);
  // No RunUntil is needed: the refusal is decided and its message answered within the press of OK.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("registry cannot be written"), std::string::npos) << messages_[0];
  ASSERT_TRUE(PageIs<CSetupEndDlg>()) << Page()->Template().caption;
  EXPECT_TRUE(driver::IsVisible(*Page(), IDC_END_NOT_REMOVED));
  EXPECT_EQ(FilesBelow(ToolDir()), installed);
  Press(platform::IDOK);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
}

// The interactive run is as confined and as honest as the unattended one: a
// kit entry that leaves its folder, or a registry that cannot take the
// registrations, stops it before its first file with a message, then the
// interruption page; nothing is copied.
class WizardRefusalTest : public WizardRunTest {
 protected:
  using File = lexkit::testing::HandWrittenKit::File;

  void SetUp() override {
    WizardRunTest::SetUp();
    medium_ = root_ / "medium";
  }
  // Writes the kit description and its files straight to the medium, without the kit builder used
  // by the other tests, so that a kit can hold entries of the test's own making.
  void WriteMedium(const lexkit::testing::HandWrittenKit& kit) {
    WriteFile(medium_ / "SETUP.KIT", kit.Bytes());
    for (const File& file : kit.files) WriteFile(medium_ / file.name, file.contents);
  }
  static lexkit::testing::HandWrittenKit PlainKit() {
    return lexkit::testing::HandWrittenKit::Spelling({File{"A.LEX", "%TOOLDIR%", "spelling words"}});
  }
  // The host file a hostile destination aims at, through z:.
  std::string Target() const { return (root_ / "host" / "passwd").string(); }
  lexkit::testing::HandWrittenKit HostileKit() const {
    std::string destination = "Z:" + Target();
    // Turns /tmp/x/host/passwd into Z:\tmp\x\host\passwd, a full Windows path where an ordinary
    // entry starts from %TOOLDIR%.
    for (char& c : destination) c = c == '/' ? '\\' : c;
    return lexkit::testing::HandWrittenKit::Spelling({File{"A.LEX", "%TOOLDIR%", "spelling words"},
                                                      File{"PASSWD", destination, "owned\n"}});
  }
  void DamageHive() {
    std::ifstream in(image_ / "user.reg", std::ios::binary);
    std::string hive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WriteFile(image_ / "user.reg", hive + "\n[Software\\\\Broken\n\"x\"=dword:zz\n");
    platform::RegistryFlushCache();
  }

  // Install chosen on the tool page; the message shown, then the end page.
  void ExpectRefusedWith(const std::string& text, const std::function<void()>& beforeOk = nullptr) {
    Start(WindowsPath(medium_));
    ToToolSelection();
    // The hook runs after the tool page is up and just before Install, so a test can damage
    // something that the earlier pages still needed whole.
    if (beforeOk) beforeOk();
    Press(platform::IDOK);
    // A destination that names an existing file makes the kit look
    // installed: the recopy question comes first, and changes nothing.
    if (Page()->Template().caption == "Recopy Existing Files") Press(platform::IDNO);
    ASSERT_TRUE(PageIs<CProgressDlg>()) << Page()->Template().caption;
    AnswerNextMessage(platform::IDOK);
    ASSERT_TRUE(RunUntil([this] { return !PageIs<CProgressDlg>(); }));
    ASSERT_EQ(messages_.size(), 1u) << Page()->Template().caption;
    EXPECT_NE(messages_[0].find(text), std::string::npos) << messages_[0];
    ASSERT_TRUE(PageIs<CSetupEndDlg>()) << Page()->Template().caption;
    EXPECT_TRUE(driver::IsVisible(*Page(), IDC_END_INTERRUPTED));
    // The kits used here list a harmless A.LEX first. An empty tool folder therefore shows that
    // the run stopped before the first file, and not merely at the offending one.
    EXPECT_TRUE(FilesBelow(ToolDir()).empty());
    Press(platform::IDOK);
  }

  // Exit confirmed on the first page, then the interruption page's OK.
  void Quit() {
    AnswerNextMessage(platform::IDOK);
    Press(platform::IDCANCEL);
    ASSERT_TRUE(PageIs<CSetupEndDlg>());
    Press(platform::IDOK);
  }

  fs::path medium_;
};

TEST_F(WizardRefusalTest, AKitEntryLeavingItsFolderStopsTheInstallationBeforeItsFirstFile) {
  // The target exists beforehand with known contents, so the comparison at the end shows whether
  // even one byte of it was changed.
  WriteFile(Target(), "root:x:0:0::/root:/bin/sh\n");
  WriteMedium(HostileKit());
  ExpectRefusedWith("a file or registry key that Setup may not use");
  std::ifstream in(Target(), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "root:x:0:0::/root:/bin/sh\n");
}

TEST_F(WizardRefusalTest, ASourceThatIsNoRegularFileStopsTheInstallationBeforeItsFirstFile) {
  WriteMedium(lexkit::testing::HandWrittenKit::Spelling(
      {File{"A.LEX", "%TOOLDIR%", "spelling words"}, File{"PIPE.LEX", "%TOOLDIR%", ""}}));
  // WriteMedium has just made an ordinary empty file of this name, and mkfifo fails on a name that
  // exists. Opening a pipe for reading waits for a writer, so a run that tried to copy it could
  // hang.
  fs::remove(medium_ / "PIPE.LEX");
  ASSERT_EQ(::mkfifo((medium_ / "PIPE.LEX").c_str(), 0600), 0);
  ExpectRefusedWith("a file or registry key that Setup may not use");
}

TEST_F(WizardRefusalTest, ADamagedHiveStopsTheInstallationBeforeItsFirstFile) {
  WriteMedium(PlainKit());
  ExpectRefusedWith("registry cannot be written", [this] { DamageHive(); });
}

// The removal page asks the same question before it deletes anything.
TEST_F(WizardRefusalTest, ARemovalIsRefusedForAHostileKitAndADamagedHive) {
  WriteMedium(HostileKit());
  Start(WindowsPath(medium_));
  // Asks the function directly, without walking to the removal page. It returns the id of the
  // message to show, or 0 when nothing stands in the way.
  EXPECT_EQ(wizard::RunRefusalTextId(app_->m_run, app_->m_kit, false, 1), static_cast<std::uint32_t>(IDS_KIT_ENTRY_REFUSED));
  Quit();
  app_.reset();  // before the next one is made: it is the current application while it lives
  // Replaces the kit description on the same medium. PASSWD stays there as a file, but the plain
  // kit no longer lists it.
  WriteMedium(PlainKit());
  Start(WindowsPath(medium_));
  // The plain kit on the intact hive is the counter-check: the refusal after DamageHive can then
  // come only from the hive.
  EXPECT_EQ(wizard::RunRefusalTextId(app_->m_run, app_->m_kit, false, 1), 0u);
  DamageHive();
  EXPECT_EQ(wizard::RunRefusalTextId(app_->m_run, app_->m_kit, false, 1),
            static_cast<std::uint32_t>(IDS_REGISTRY_UNWRITABLE));
  Quit();
}

}  // namespace
