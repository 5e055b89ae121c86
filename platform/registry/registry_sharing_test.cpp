// The hive files shared with other processes: concurrent writers, writers
// killed while saving, a running Wine server, and writes that change nothing.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/files/testing/fake_wine_server.h"
#include "platform/registry/hive.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_test_image.h"
#include "platform/registry/registry_transaction.h"
#include "platform/registry/wine_server.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The word struct is needed in these declarations, because the function stat hides the type of the
// same name.
struct stat StatOf(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

// Sets `count` values "<prefix><n>" = n below Software\Shared, one call each.
bool WriteNumberedValues(const std::string& prefix, int count, std::size_t padding) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Shared", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // Padding makes each value, and so the hive, larger. With a padding of 0 the data is the bare
  // number, which the tests compare directly.
  const std::string filler(padding, 'x');
  for (int i = 0; i < count; ++i) {
    const std::string name = prefix + std::to_string(i);
    const std::string data = std::to_string(i) + filler;
    // The size counts the terminating null, as REG_SZ data does: "99" is passed as 3 bytes.
    if (RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(data.c_str()),
                       static_cast<std::uint32_t>(data.size() + 1)) != ERROR_SUCCESS) {
      return false;
    }
  }
  RegCloseKey(key);
  return true;
}

// Runs the body in a forked child and turns its result into the exit status, 0 for true and 1 for
// false. The child leaves by _exit, so it never returns into the test runner or runs the fixture's
// tear-down on the image the parent still uses.
pid_t Spawn(const std::function<bool()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body() ? 0 : 1);
  return pid;
}

// Blocks until the child ends. A child ended by a signal gives -1, which no exit status can equal.
int ExitStatus(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RegistrySharingTest : public RegistryTest {};

// Each value is a separate change of the same file by one of two processes. A writer that saved
// over a stale copy would drop the other's values, and the count would fall below 500 + 500.
TEST_F(RegistrySharingTest, TwoProcessesWritingAtOnceLoseNothing) {
  const pid_t first = Spawn([] { return WriteNumberedValues("first", 500, 0); });
  const pid_t second = Spawn([] { return WriteNumberedValues("second", 500, 0); });
  ASSERT_EQ(ExitStatus(first), 0);
  ASSERT_EQ(ExitStatus(second), 0);
  HKEY key = Open("Software\\Shared");
  std::uint32_t count = 0;
  char name[64];
  std::uint32_t size = sizeof name;
  while (RegEnumValueA(key, count, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
    ++count;
    // The size is the buffer's capacity going in and the name's length coming out, so it is reset
    // before each call. Otherwise a longer name after a short one would not fit.
    size = sizeof name;
  }
  EXPECT_EQ(count, 1000u);
  for (const char* prefix : {"first", "second"}) {
    // Checks a sample of the data, every seventh value from 0 to 497; the count above covers the
    // rest.
    for (int i = 0; i < 500; i += 7) {
      const std::string valueName = prefix + std::to_string(i);
      EXPECT_EQ(QueryString(key, valueName.c_str()), std::to_string(i)) << valueName;
    }
  }
  RegCloseKey(key);
}

// A writer killed at any point leaves the old file or the new one, never a
// half-written one: every value it finished is there, in order.
TEST_F(RegistrySharingTest, AWriterKilledWhileSavingLeavesAHiveThatLoads) {
  // The fixed seed gives the same delays in each run. They lie between 20000 and 99999
  // microseconds, so the kills land at different points of the writing.
  std::mt19937 random(12345);
  for (int round = 0; round < 6; ++round) {
    const std::string prefix = "round" + std::to_string(round) + "_";
    // Far more data than can be written before the kill, so the writer is still at work when it
    // comes.
    const pid_t writer = Spawn([&] { return WriteNumberedValues(prefix, 1000000, 4000); });
    ::usleep(20000 + random() % 80000);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);

    std::string text = ReadFile(SystemHive());
    // Parses the file's own bytes rather than asking the registry calls, whose answers may come
    // from memory.
    Hive hive = Hive::Parse(text, "system.reg");
    ASSERT_FALSE(hive.Damaged()) << hive.Error();
    RegistryFlushCache();
    HKEY key = nullptr;
    // The writer may have been killed before it saved even the key, which is a valid outcome with
    // nothing further to check.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Shared", 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
    int written = 0;
    while (QueryString(key, (prefix + std::to_string(written)).c_str()) != "<absent>") ++written;
    // Values are written in ascending order, so none may follow the first gap. If 0 to 36 are
    // there, written is 37 and value 38 must be absent too.
    EXPECT_EQ(QueryString(key, (prefix + std::to_string(written + 1)).c_str()), "<absent>");
    RegCloseKey(key);
    // The next writer takes over the lock and the leftover temporary file.
    ASSERT_TRUE(WriteNumberedValues("after" + std::to_string(round), 1, 0));
  }
}

TEST_F(RegistrySharingTest, AnotherProcessesChangeIsSeen) {
  HKEY key = Open("Software\\Zivuduvad\\Zezivi\\8.0");
  // This read comes before the other process writes, so the query at the end must notice the newer
  // file through the same handle and without a flush.
  EXPECT_EQ(QueryString(key, "BinDirPath"), "C:\\Zezivi");
  const pid_t writer = Spawn([] {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0", 0, KEY_WRITE, &opened) != 0) {
      return false;
    }
    return SetString(opened, "BinDirPath", "D:\\Zezivi") == ERROR_SUCCESS;
  });
  ASSERT_EQ(ExitStatus(writer), 0);
  EXPECT_EQ(QueryString(key, "BinDirPath"), "D:\\Zezivi");
  RegCloseKey(key);
}

// Inode and modification time together show a save: a file put in place of the old one has another
// inode, and one rewritten in place has a later time.
TEST_F(RegistrySharingTest, AWriteThatChangesNothingLeavesTheFileAlone) {
  HKEY key = Open("Software\\Zivuduvad\\Zezivi\\8.0", KEY_ALL_ACCESS);
  const struct stat before = StatOf(SystemHive());
  ::usleep(10000);  // so that a rewrite would show in the modification time
  EXPECT_EQ(SetString(key, "BinDirPath", "C:\\Zezivi"), ERROR_SUCCESS);
  std::uint32_t disposition = 0;
  // Creating a key that exists only opens it, so this must not cause a save either.
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0", &disposition));
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(RegDeleteValueA(key, "Missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Missing"), ERROR_FILE_NOT_FOUND);
  const struct stat after = StatOf(SystemHive());
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  // A real change does replace it, keeping its mode.
  ::chmod(SystemHive().c_str(), 0640);
  EXPECT_EQ(SetString(key, "BinDirPath", "E:\\Zezivi"), ERROR_SUCCESS);
  const struct stat changed = StatOf(SystemHive());
  EXPECT_NE(changed.st_ino, before.st_ino);
  // The mask keeps the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(changed.st_mode & 07777, 0640u);
  RegCloseKey(key);
}

TEST_F(RegistrySharingTest, AHiveBehindASymbolicLinkStaysALink) {
  fs::rename(SystemHive(), root_ / "real-system.reg");
  // The relative target is resolved from the link's own folder, so it names the file just renamed
  // beside it.
  fs::create_symlink("real-system.reg", SystemHive());
  RegistryFlushCache();
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Software\\Through the link"));
  // A new file renamed over the link's path would replace the link and leave the real hive stale.
  // The save has to go to the link's target.
  EXPECT_TRUE(fs::is_symlink(SystemHive()));
  // The hive file doubles the backslashes in its key headers, hence four in this literal.
  EXPECT_NE(ReadFile(root_ / "real-system.reg").find("[Software\\\\Through the link]"), std::string::npos);
}

using platform::testing::FakeWineServer;

TEST_F(RegistrySharingTest, NoWriteWhileWineRunsForTheImage) {
  HKEY key = Open("Software\\Zivuduvad\\Zezivi\\8.0", KEY_ALL_ACCESS);
  const std::string before = ReadFile(SystemHive());
  const ino_t inode = StatOf(SystemHive()).st_ino;
  FakeWineServer server(*WineServerFolder(root_.string()));
  ASSERT_TRUE(server.Running());
  EXPECT_EQ(RunningWineServer(root_.string()), server.Pid());

  // Each kind of change is refused in turn: setting a value, deleting a value, deleting a key and
  // creating one.
  EXPECT_EQ(SetString(key, "BinDirPath", "D:\\"), ERROR_BUSY);
  EXPECT_NE(RegistryLastError().find("wineserver -k"), std::string::npos) << RegistryLastError();
  EXPECT_EQ(RegDeleteValueA(key, "Count"), ERROR_BUSY);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0"), ERROR_BUSY);
  HKEY created = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\New", 0, nullptr, 0, KEY_WRITE, nullptr, &created,
                            nullptr),
            ERROR_BUSY);
  EXPECT_EQ(ReadFile(SystemHive()), before);
  EXPECT_EQ(StatOf(SystemHive()).st_ino, inode);
  // Reads go on, and see the file as it is.
  EXPECT_EQ(QueryString(key, "BinDirPath"), "C:\\Zezivi");
  EXPECT_NE(QueryString(key, "Count"), "<absent>");

  server.Stop();
  EXPECT_EQ(RunningWineServer(root_.string()), std::nullopt);
  // The same handle works again once the server has gone, so the refusal is decided at each call
  // and not remembered.
  EXPECT_EQ(SetString(key, "BinDirPath", "D:\\"), ERROR_SUCCESS);
  RegCloseKey(key);
}

// Debian's Wine keeps its server folder in a private folder of /tmp named by
// the prefix's "wineserver" file, which stays after the server has gone.
TEST_F(RegistrySharingTest, NoWriteWhileDebiansWineRunsForTheImage) {
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/wine-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string name = fs::path(pattern).filename().string();
  // The file holds only the folder's name, not its path; /tmp is implied.
  WriteFile(root_ / "wineserver", name);
  ASSERT_TRUE(DebianWineServerFolder(root_.string()));
  EXPECT_EQ(fs::path(*DebianWineServerFolder(root_.string())).parent_path(), fs::path(pattern));
  HKEY key = Open("Software\\Zivuduvad\\Zezivi\\8.0", KEY_ALL_ACCESS);
  const std::string before = ReadFile(SystemHive());
  {
    // The scope ends the server, while the "wineserver" file stays. The checks after it show that
    // the file alone does not block writes.
    FakeWineServer server(*DebianWineServerFolder(root_.string()));
    ASSERT_TRUE(server.Running());
    EXPECT_EQ(RunningWineServer(root_.string()), server.Pid());
    EXPECT_EQ(SetString(key, "BinDirPath", "D:\\"), ERROR_BUSY);
    EXPECT_EQ(ReadFile(SystemHive()), before);
  }
  EXPECT_EQ(RunningWineServer(root_.string()), std::nullopt);
  EXPECT_EQ(SetString(key, "BinDirPath", "D:\\"), ERROR_SUCCESS);
  RegCloseKey(key);
  fs::remove_all(pattern);

  // A file that names anything but a folder of /tmp is not followed.
  for (const char* text : {"", "..", "../etc", "a/b"}) {
    WriteFile(root_ / "wineserver", text);
    EXPECT_FALSE(DebianWineServerFolder(root_.string())) << text;
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

class RegistryTransactionTest : public RegistrySharingTest {
 protected:
  // Creates the key or opens it if it exists, so it serves both before and after the numbered
  // values are written.
  HKEY Shared() {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    return key;
  }
};

TEST_F(RegistryTransactionTest, ChangesReachTheFileOnceAtTheCommit) {
  const std::string before = ReadFile(SystemHive());
  RegistryTransaction run;
  // The helper knows nothing of the transaction; its registry calls join the one that is open in
  // this process.
  ASSERT_TRUE(WriteNumberedValues("v", 100, 0));
  HKEY key = Shared();
  // This process sees its changes at once; the file shows them at the commit.
  EXPECT_EQ(QueryString(key, "v99"), "99");
  EXPECT_EQ(ReadFile(SystemHive()), before);
  EXPECT_FALSE(fs::exists(root_ / "system.reg.new"));
  EXPECT_EQ(run.Commit(), ERROR_SUCCESS);
  const ino_t committed = StatOf(SystemHive()).st_ino;
  // The file is parsed directly, since a query would also be answered from this process's memory.
  Hive written = Hive::Parse(ReadFile(SystemHive()), "system.reg");
  HiveKey* shared = Hive::Child(Hive::Child(written.Root(), u"Software"), u"Shared");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(Hive::Values(shared).size(), 100u);
  // Nothing left to write: a second commit leaves the file alone.
  EXPECT_EQ(run.Commit(), ERROR_SUCCESS);
  EXPECT_EQ(StatOf(SystemHive()).st_ino, committed);
  RegCloseKey(key);
}

TEST_F(RegistryTransactionTest, OnlyTheOutermostEndCommits) {
  const std::string before = ReadFile(SystemHive());
  {
    RegistryTransaction outer;
    {
      // The inner end must write nothing. The outer one then commits from its destructor, without
      // a call to Commit.
      RegistryTransaction inner;
      ASSERT_TRUE(WriteNumberedValues("nested", 1, 0));
    }
    EXPECT_EQ(ReadFile(SystemHive()), before);
  }
  EXPECT_NE(ReadFile(SystemHive()).find("\"nested0\"=\"0\""), std::string::npos);
}

// The run holds the hive's lock from its first change to the commit, so a
// writer in another process waits and its change is neither lost nor loses
// the run's.
TEST_F(RegistryTransactionTest, AnotherWriterWaitsForTheCommitAndBothChangesStay) {
  // Started before the run takes the lock: a child would share the lock
  // it inherited.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t writer = Spawn([&] {
    char any;
    // The read blocks until the parent sends its byte, so the child's first registry call comes
    // after the run has taken the lock.
    return ::read(go[0], &any, 1) == 1 && WriteNumberedValues("other", 50, 0);
  });
  {
    // The block must end before the wait for the child below: the child needs the lock that the
    // run gives up at its commit, and waiting inside would hang both.
    RegistryTransaction run;
    ASSERT_TRUE(WriteNumberedValues("run", 50, 0));
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    // Written after the child was let go, so changes made while another writer may be waiting are
    // covered as well.
    ASSERT_TRUE(WriteNumberedValues("late", 50, 0));
  }
  ASSERT_EQ(ExitStatus(writer), 0);
  ::close(go[0]);
  ::close(go[1]);
  // Drops this process's copy, so that the answers below come from the file both processes wrote.
  RegistryFlushCache();
  HKEY key = Shared();
  for (const char* prefix : {"run", "other", "late"}) {
    EXPECT_EQ(QueryString(key, (prefix + std::string("49")).c_str()), "49") << prefix;
  }
  RegCloseKey(key);
}

TEST_F(RegistryTransactionTest, ARunKilledBeforeItsCommitLeavesTheHiveAsItWas) {
  const std::string before = ReadFile(SystemHive());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t run = Spawn([&] {
    RegistryTransaction transaction;
    const bool written = WriteNumberedValues("lost", 1000, 100);
    // Tells the parent that the changes are made but not committed. The child then pauses with the
    // transaction open, so the kill always finds it in that state.
    [[maybe_unused]] auto told = ::write(ready[1], written ? "y" : "n", 1);
    ::pause();
    return written;
  });
  char told = 'n';
  ASSERT_EQ(::read(ready[0], &told, 1), 1);
  EXPECT_EQ(told, 'y');
  ::kill(run, SIGKILL);
  ::waitpid(run, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(ReadFile(SystemHive()), before);
  // The lock died with it.
  EXPECT_TRUE(WriteNumberedValues("after", 1, 0));
}

TEST_F(RegistryTransactionTest, WineRunningRefusesTheFirstChangeAndStartingLaterFailsTheCommit) {
  const std::string before = ReadFile(SystemHive());
  RegistryTransaction run;
  HKEY key = Open("Software\\Zivuduvad\\Zezivi\\8.0", KEY_ALL_ACCESS);
  {
    FakeWineServer server(*WineServerFolder(root_.string()));
    ASSERT_TRUE(server.Running());
    // The refused change leaves the run usable: the same call succeeds below once this server has
    // stopped.
    EXPECT_EQ(SetString(key, "BinDirPath", "D:\\"), ERROR_BUSY);
  }
  EXPECT_EQ(SetString(key, "BinDirPath", "D:\\"), ERROR_SUCCESS);
  FakeWineServer server(*WineServerFolder(root_.string()));
  ASSERT_TRUE(server.Running());
  // Accepted although a server runs now, since the run has already made its first change. The
  // server is noticed at the commit.
  EXPECT_EQ(SetString(key, "Other", "x"), ERROR_SUCCESS);
  // Nothing is written behind Wine's back, and the run is told that its
  // changes were lost.
  EXPECT_EQ(run.Commit(), ERROR_BUSY);
  EXPECT_EQ(ReadFile(SystemHive()), before);
  server.Stop();
  // The failed commit dropped the run's changes, so the query gives the file's value again.
  EXPECT_EQ(QueryString(key, "BinDirPath"), "C:\\Zezivi");
  // Nothing is left to write after the loss, so this commit succeeds and does not bring the lost
  // changes back.
  EXPECT_EQ(run.Commit(), ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace
}  // namespace platform
