// Hostile kits against the built lexinstall: each row is a kit written byte by
// byte by a small writer of the tests' own (not by the project's kit classes,
// so a fault shared by reader and writer cannot hide), the exit code and cause
// expected, and the check that neither the machine image nor the scratch host
// folder beside it changed. Rows that aim at the host's own /etc run in a
// private mount namespace with a scratch copy of /etc mounted over it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/testing/file_text.h"
#include "platform/files/testing/program_run.h"
#include "setup/app/unattended_result.h"
#include "tools/lexkit/hand_written_kit.h"

namespace fs = std::filesystem;
using lexkit::testing::HandWrittenKit;

namespace {

using platform::testing::ReadFile;
using platform::testing::WriteFile;
using platform::testing::Quote;

// Every entry below `folder`: its kind, mode, link target or contents.
std::string TreeSnapshot(const fs::path& folder) {
  // Keyed by relative path and sorted, so two snapshots of an unchanged tree compare equal
  // whatever order the file system lists its entries in.
  std::map<std::string, std::string> entries;
  std::error_code error;
  // The iterator does not descend into links to folders, so a planted link is recorded as a link
  // and what lies behind it stays out of the snapshot.
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path& path = it->path();
    struct stat info {};
    // lstat looks at the link itself, so a dangling or looping link is recorded too.
    if (::lstat(path.c_str(), &info) != 0) continue;
    // st_mode holds the kind as well as the permission bits: a regular file with mode 0600 gives
    // 33152 (octal 100600). A chmod therefore shows, and so does a file replaced by a link; owner
    // and times are not compared.
    std::string what = std::to_string(info.st_mode) + " ";
    if (S_ISLNK(info.st_mode)) {
      what += "-> " + fs::read_symlink(path, error).string();
    } else if (S_ISREG(info.st_mode)) {
      // std::hash need only agree with itself within one process, which is enough here since both
      // snapshots are taken in the same one. Only regular files are read; opening a named pipe
      // could block.
      what += std::to_string(std::hash<std::string>{}(ReadFile(path)));
    }
    entries[path.lexically_relative(folder).string()] = what;
  }
  std::string text;
  for (const auto& [name, what] : entries) text += name + " " + what + "\n";
  return text;
}

using platform::testing::RunResult;

class HostileKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/lexinstall-hostile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    image_ = root_ / "image";
    medium_ = root_ / "medium";
    host_ = root_ / "host";
    // Set in the test's own environment, from which the programs it starts inherit it; their
    // per-user data then stays below the scratch root.
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    const std::string init = std::string(LEXMACHINE_BINARY) + " init " + Quote(image_.string()) +
                             " --zezivi --user user >/dev/null";
    ASSERT_EQ(std::system(init.c_str()), 0);
    WriteFile(host_ / "etc" / "passwd", "root:x:0:0::/root:/bin/sh\n");
    WriteFile(host_ / "secret" / "id_key", "private key");
    fs::permissions(host_ / "secret" / "id_key", fs::perms::owner_read | fs::perms::owner_write);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    // remove_all deletes links without following them, and the error code keeps a failed cleanup
    // from throwing.
    fs::remove_all(root_, ignored);
  }

  // The host path of the folder that %TOOLDIR% means while CommonFilesDir has its usual value. It
  // need not exist yet, so rows that plant something in it create it first.
  std::string ToolFolder() const {
    return (image_ / "drive_c/Program Files/Common Files/Zivuduvad Shared/Proof").string();
  }

  // Has to run after a row's preparation, because it leaves alone whatever already stands under a
  // payload's name.
  void WriteMedium(const HandWrittenKit& kit) const {
    fs::create_directories(medium_);
    WriteFile(medium_ / "SETUP.KIT", kit.Bytes());
    for (const HandWrittenKit::File& file : kit.files) {
      const fs::path payload = medium_ / file.name;
      std::error_code error;
      // A name that leaves the medium, or one the row has put there itself,
      // gets no payload.
      if (file.name.find("..") != std::string::npos || fs::symlink_status(payload, error).type() !=
                                                           fs::file_type::not_found) {
        // symlink_status does not follow links, so a planted ID.LEX counts as present. Writing
        // through it would overwrite the host's id_key, and opening a planted pipe for writing
        // would wait for a reader.
        continue;
      }
      WriteFile(payload, file.contents);
    }
  }

  // The wrapper is put straight before the command, so it must end in a space. The timeout turns a
  // run that hangs, for instance on a pipe, into a failing exit code.
  RunResult Run(bool remove, const std::string& wrapper = "") const {
    return platform::testing::RunCapturing(wrapper + "timeout 60 env -u DISPLAY " + LEXINSTALL_BINARY + " --machine " +
                                               Quote(image_.string()) + " --source " + Quote(medium_.string()) +
                                               " --unattended" + (remove ? " --remove" : ""),
                                           root_);
  }

  std::string Everything() const { return TreeSnapshot(image_) + "--\n" + TreeSnapshot(host_); }

  fs::path root_;
  fs::path image_;
  fs::path medium_;
  fs::path host_;
};

// One case: the kit, what to plant beforehand, whether to install or remove, and the exit code and
// piece of the error text expected. The kit is a function, so it is built only when its row's turn
// comes.
struct HostileRow {
  const char* what;
  std::function<HandWrittenKit()> kit;
  std::function<void()> prepare;  // may be empty
  bool remove;
  int code;
  const char* cause;
};

// All rows share one image, so each must be undone before the next. The checks on the run are
// EXPECTs, which lets the remaining rows go on after one fails.
TEST_F(HostileKitTest, EveryHostileKitIsRefusedAndChangesNothing) {
  using File = HandWrittenKit::File;
  const std::string hostPasswd = "Z:" + (host_ / "etc" / "passwd").string();
  const std::string imageHive = "Z:" + (image_ / "system.reg").string();
  // Turns a host path into the kit's spelling: Z:/tmp/x/host/etc/passwd becomes
  // Z:\tmp\x\host\etc\passwd.
  auto backslashed = [](std::string path) {
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
  };
  const std::vector<HostileRow> rows = {
      {"a host file through z:", [&]() {
         return HandWrittenKit::Spelling({File{"PASSWD", backslashed(hostPasswd), "owned\n"}});
       }, nullptr, false, kUnattendedEntryRefused, "does not begin with one of the folders"},
      {"the same file removed", [&]() {
         return HandWrittenKit::Spelling({File{"PASSWD", backslashed(hostPasswd), "owned\n"}});
       }, nullptr, true, kUnattendedEntryRefused, "does not begin with one of the folders"},
      {"the image's own hive", [&]() {
         return HandWrittenKit::Spelling({File{"SYSTEM.REG", backslashed(imageHive), "WINE REGISTRY Version 2\n"}});
       }, nullptr, false, kUnattendedEntryRefused, "does not begin with one of the folders"},
      {"climbing out of the folder", [&]() {
         // Five steps up, one each for Proof, Zivuduvad Shared, Common Files, Program Files and
         // drive_c, end at the image's root, where system.reg lies.
         return HandWrittenKit::Spelling({File{"X.LEX", "%TOOLDIR%..\\..\\..\\..\\..\\system.reg", "x"}});
       }, nullptr, false, kUnattendedEntryRefused, "\"..\""},
      {"a link in the folder that leads out", [&]() {
         // A destination of %TOOLDIR% alone keeps the source's name, so this file would land on
         // the link PASSWD.LEX planted below.
         return HandWrittenKit::Spelling({File{"PASSWD.LEX", "%TOOLDIR%", "owned\n"}});
       }, [&]() {
         fs::create_directories(ToolFolder());
         fs::create_symlink(host_ / "etc" / "passwd", fs::path(ToolFolder()) / "PASSWD.LEX");
       }, false, kUnattendedEntryRefused, "leaves its folder"},
      {"a removal through a link in the folder", [&]() {
         // Here the link is a folder in the middle of the path: following ETC would delete the
         // host's etc/passwd.
         return HandWrittenKit::Spelling({File{"OUT.LEX", "%TOOLDIR%ETC\\passwd", "owned\n"}});
       }, [&]() {
         fs::create_directories(ToolFolder());
         fs::create_directory_symlink(host_ / "etc", fs::path(ToolFolder()) / "ETC");
       }, true, kUnattendedEntryRefused, "leaves its folder"},
      {"a source name that climbs", [&]() {
         // The contents given are those of the file the name leads to, so a mismatch between them
         // cannot be what stops the run.
         return HandWrittenKit::Spelling({File{"..\\host\\secret\\id_key", "%TOOLDIR%ID.LEX", "private key"}});
       }, nullptr, false, kUnattendedEntryRefused, "climbs out of the source folder"},
      {"a source that is a link off the medium", [&]() {
         return HandWrittenKit::Spelling({File{"ID.LEX", "%TOOLDIR%", "private key"}});
       }, [&]() {
         fs::create_directories(medium_);
         // The medium was deleted before this row, so the preparation creates it again;
         // WriteMedium then leaves the link in place.
         fs::create_symlink(host_ / "secret" / "id_key", medium_ / "ID.LEX");
       }, false, kUnattendedEntryRefused, "leaves the medium"},
      {"a source that is a named pipe", [&]() {
         return HandWrittenKit::Spelling({File{"PIPE.LEX", "%TOOLDIR%", "xxxx"}});
       }, [&]() {
         fs::create_directories(medium_);
         // ASSERT macros return from the function they stand in, which must return void, as this
         // lambda does.
         ASSERT_EQ(::mkfifo((medium_ / "PIPE.LEX").c_str(), 0600), 0);
       }, false, kUnattendedEntryRefused, "named pipe"},
      {"a word key in the platform's configuration", [&]() {
         // The file itself is a plain one, so only the registration's key can cause the refusal.
         return HandWrittenKit::Spelling({File{"A.LEX", "%TOOLDIR%", "a"}},
                                         {{"HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives", "X.DLL", "A.LEX"}});
       }, nullptr, false, kUnattendedEntryRefused, "platform's own configuration"},
      {"its removal", [&]() {
         return HandWrittenKit::Spelling({}, {{"HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives", "X.DLL", "A.LEX"}});
       }, nullptr, true, kUnattendedEntryRefused, "platform's own configuration"},
      {"a word key below SYSTEM", [&]() {
         // SOFTWARE does occur in this key, but as its last part below SYSTEM, so finding the word
         // somewhere in the key is not enough to accept it.
         return HandWrittenKit::Spelling(
             {}, {{"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\SOFTWARE", "X.DLL", "A.LEX"}});
       }, nullptr, false, kUnattendedEntryRefused, "names SOFTWARE below another key"},
      {"a word key among the programs run at logon", [&]() {
         return HandWrittenKit::Spelling(
             {File{"A.LEX", "%TOOLDIR%", "a"}},
             {{"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "A.LEX", "A.LEX"}});
       }, nullptr, false, kUnattendedEntryRefused, "platform's own configuration"},
      {"an engine name that leaves the proofing folder", [&]() {
         return HandWrittenKit::Spelling({File{"A.LEX", "%TOOLDIR%", "a"}},
                                         {{"HKEY_LOCAL_MACHINE\\Spelling\\1034\\Normal", "..\\..\\..\\evil.exe",
                                           "A.LEX"}});
       }, nullptr, false, kUnattendedEntryRefused, "does not stay in the shared proofing folder"},
      {"a control character in a name", [&]() {
         // An octal escape takes at most three digits, so this is the character 1 followed by B;
         // written in hexadecimal, the B would be read as another digit.
         return HandWrittenKit::Spelling({File{"A.LEX", "%TOOLDIR%A\001B.LEX", "a"}});
       }, nullptr, false, kUnattendedInvalidDestination, "not a valid path"},
      {"an empty destination", [&]() {
         return HandWrittenKit::Spelling({File{"A.LEX", "", "a"}});
       }, nullptr, false, kUnattendedInvalidDestination, "has no destination"},
      {"a folder on a drive the machine lacks", [&]() {
         return HandWrittenKit::Spelling({File{"A.LEX", "%TOOLDIR%", "a"}});
       }, [&]() {
         // Moves the folder %TOOLDIR% is derived from to a drive that does not exist. This changes
         // the hive, but before the row's snapshot is taken, and the reset at the end of the loop
         // puts it back.
         const std::string set = std::string(LEXMACHINE_BINARY) + " --machine " + Quote(image_.string()) +
                                 " reg set 'HKLM\\SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion' CommonFilesDir 'Q:'";
         ASSERT_EQ(std::system(set.c_str()), 0);
       }, false, kUnattendedInvalidDestination, "no such drive"},
      // After plain files into the same folder, whose names the run finds in
      // the folder's listing rather than by looking at each.
      {"a link in the folder after plain files", [&]() {
         return HandWrittenKit::Spelling({File{"A.LEX", "%TOOLDIR%", "a"}, File{"B.LEX", "%TOOLDIR%", "b"},
                                          File{"PASSWD.LEX", "%TOOLDIR%", "owned\n"}});
       }, [&]() {
         fs::create_directories(ToolFolder());
         // An A.LEX with old contents: had the run written its first files before reaching the
         // link, the snapshot would show it.
         WriteFile(fs::path(ToolFolder()) / "A.LEX", "old a");
         fs::create_symlink(host_ / "etc" / "passwd", fs::path(ToolFolder()) / "PASSWD.LEX");
       }, false, kUnattendedEntryRefused, "leaves its folder"},
      {"a source link off the medium after plain sources", [&]() {
         // The refusal comes from the third source, yet the first two must not have been installed
         // either.
         return HandWrittenKit::Spelling({File{"A.LEX", "%TOOLDIR%", "a"}, File{"B.LEX", "%TOOLDIR%", "b"},
                                          File{"ID.LEX", "%TOOLDIR%", "private key"}});
       }, [&]() {
         fs::create_directories(medium_);
         fs::create_symlink(host_ / "secret" / "id_key", medium_ / "ID.LEX");
       }, false, kUnattendedEntryRefused, "leaves the medium"},
      {"a c: link that loops", [&]() {
         return HandWrittenKit::Spelling({File{"A.LEX", "%TOOLDIR%", "a"}});
       }, [&]() {
         fs::remove(image_ / "dosdevices" / "c:");
         // The target is relative to dosdevices, so the link names itself and can never be
         // resolved.
         fs::create_symlink("c:", image_ / "dosdevices" / "c:");
       }, false, kUnattendedInvalidDestination, "invalid destination"},
  };
  for (const HostileRow& row : rows) {
    SCOPED_TRACE(row.what);
    std::error_code ignored;
    // Clears the links, pipes and payloads of the row before, which WriteMedium would otherwise
    // keep.
    fs::remove_all(medium_, ignored);
    // The order matters: planted entries first, then the medium around them, then the snapshot, so
    // that only what the run itself does can make a difference.
    if (row.prepare) row.prepare();
    WriteMedium(row.kit());
    const std::string before = Everything();
    const RunResult run = Run(row.remove);
    EXPECT_EQ(run.code, row.code) << run.err;
    EXPECT_NE(run.err.find(row.cause), std::string::npos) << run.err;
    // Exactly one line break: the refusal is a single line, with no further messages around it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(Everything(), before);
    // The snapshot compares only with the start of this row; this compares with the text SetUp
    // wrote.
    EXPECT_EQ(ReadFile(host_ / "etc" / "passwd"), "root:x:0:0::/root:/bin/sh\n");
    // Undo what the row prepared in the image, for the next row.
    fs::remove(fs::path(ToolFolder()) / "PASSWD.LEX", ignored);
    fs::remove(fs::path(ToolFolder()) / "A.LEX", ignored);
    fs::remove(fs::path(ToolFolder()) / "ETC", ignored);
    // Only the self-referring link is replaced. The new target is relative to dosdevices and so
    // leads to the image's drive_c.
    if (fs::is_symlink(image_ / "dosdevices" / "c:") && fs::read_symlink(image_ / "dosdevices" / "c:") == "c:") {
      fs::remove(image_ / "dosdevices" / "c:");
      fs::create_directory_symlink("../drive_c", image_ / "dosdevices" / "c:");
    }
    const std::string reset = std::string(LEXMACHINE_BINARY) + " --machine " + Quote(image_.string()) +
                              " reg set 'HKLM\\SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion' CommonFilesDir " +
                              "'C:\\Program Files\\Common Files' >/dev/null";
    // An ASSERT, since the later rows rely on %TOOLDIR% leading to its usual folder.
    ASSERT_EQ(std::system(reset.c_str()), 0);
  }
}

// A word key may name a key that others use; its removal takes only what
// the registration wrote there.
TEST_F(HostileKitTest, RemovalKeepsWhatOthersKeepInAKeyTheKitNamed) {
  // The key named here is the one that holds CommonFilesDir, so a removal that deleted the whole
  // key would take that value along.
  WriteMedium(HandWrittenKit::Spelling(
      {HandWrittenKit::File{"A.LEX", "%TOOLDIR%", "a"}},
      {{"HKEY_LOCAL_MACHINE\\Software\\Zivuduvad\\Windows\\CurrentVersion", "A.DLL", "A.LEX"}}));
  const std::string query = std::string(LEXMACHINE_BINARY) + " --machine " + Quote(image_.string()) +
                            " reg query 'HKLM\\Software\\Zivuduvad\\Windows\\CurrentVersion' CommonFilesDir >" +
                            Quote((root_ / "query.txt").string());
  ASSERT_EQ(std::system(query.c_str()), 0);
  const std::string before = ReadFile(root_ / "query.txt");
  // Without a completed installation the removal would have nothing to prove. Both runs use the
  // same medium.
  ASSERT_EQ(Run(false).code, kUnattendedDone);
  const RunResult removal = Run(true);
  EXPECT_EQ(removal.code, kUnattendedDone) << removal.err;
  // The query is expected to fail once the value is gone; the comparison below also catches a
  // changed one.
  ASSERT_EQ(std::system(query.c_str()), 0) << "CommonFilesDir was deleted";
  EXPECT_EQ(ReadFile(root_ / "query.txt"), before);
}

// The host's own /etc/passwd, aimed at through z:, in a mount namespace of
// its own where a scratch copy of /etc lies over the real one: a failing
// row changes only that copy.
TEST_F(HostileKitTest, TheHostsOwnPasswordFileStaysUntouched) {
  // Root alone may not be enough, for instance in a container, so the namespace is tried out with
  // a command that does nothing.
  if (::geteuid() != 0 || std::system("unshare -m --propagation private true 2>/dev/null") != 0) {
    GTEST_SKIP() << "needs root and unshare -m for a private mount namespace";
  }
  const fs::path scratchEtc = root_ / "etc-copy";
  fs::create_directories(scratchEtc);
  for (bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "removal" : "installation");
    std::error_code ignored;
    fs::remove_all(medium_, ignored);
    WriteMedium(HandWrittenKit::Spelling({HandWrittenKit::File{"PASSWD", "Z:\\etc\\passwd", "owned\n"}}));
    const fs::path sums = root_ / "sums.txt";
    // The shell takes the first word after its script as $0, here timeout, and the rest as "$@",
    // so both are needed to run the whole command. Paths are quoted once for the inner script, and
    // the script once more for the outer shell. If a mount fails, the && chain stops before the
    // installer starts. The code is saved because the second sha256sum would replace it, and the
    // mounts vanish with the namespace.
    const std::string wrapper =
        "unshare -m --propagation private sh -c " +
        Quote("mount -t tmpfs lexscratch " + Quote(scratchEtc.string()) + " && cp -a /etc/. " +
              Quote(scratchEtc.string()) + " && mount --bind " + Quote(scratchEtc.string()) +
              " /etc && sha256sum /etc/passwd > " + Quote(sums.string()) + " && \"$0\" \"$@\"; code=$?; " +
              "sha256sum /etc/passwd >> " + Quote(sums.string()) + "; exit $code") +
        " ";
    const std::string before = TreeSnapshot(image_);
    const RunResult run = Run(remove, wrapper);
    EXPECT_EQ(run.code, kUnattendedEntryRefused) << run.err;
    EXPECT_NE(run.err.find("Z:\\etc\\passwd"), std::string::npos) << run.err;
    // The first line is the checksum before the run, the second the one after it; both name the
    // same path, so equal lines mean equal contents.
    std::istringstream lines(ReadFile(sums));
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    // Two missing lines would compare equal, so the first must be there.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(TreeSnapshot(image_), before);
  }
}

}  // namespace
