#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/testing/scoped_locale.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_store.h"
#include "platform/registry/registry_transaction.h"
#include "platform/registry/registry_test_image.h"
#include "platform/text/ansi.h"
#include "platform/text/code_page.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST_F(RegistryTest, OpenResultsFollowWindows) {
  struct Case {
    const char* path;
    long expected;
  };
  const Case cases[] = {
      {"Software\\Zivuduvad\\Zezivi\\8.0", ERROR_SUCCESS},
      {"SOFTWARE\\ZIVUDUVAD\\ZEZIVI\\8.0", ERROR_SUCCESS},
      {"software\\zivuduvad", ERROR_SUCCESS},  // implied by its subkeys' paths
      {"Software\\Zivuduvad\\Zezivi\\9.0", ERROR_FILE_NOT_FOUND},
      {"Software\\Zivuduvad\\Zezivi\\8.0\\", ERROR_SUCCESS},
      {"", ERROR_SUCCESS},
  };
  for (const Case& c : cases) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, c.path, 0, KEY_READ, &key), c.expected) << c.path;
    EXPECT_EQ(key != nullptr, c.expected == ERROR_SUCCESS) << c.path;
    if (key) {
      EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
  }
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
  int notAKey = 0;
  HKEY bogus = reinterpret_cast<HKEY>(&notAKey);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(bogus, "Software", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(bogus), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, QueryReportsSizesAndShortBuffers) {
  HKEY key = Open("Software\\Zivuduvad\\Zezivi\\8.0");
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  // Size only: data NULL.
  ASSERT_EQ(RegQueryValueExA(key, "BinDirPath", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 10u);  // "C:\Zezivi" and its zero
  std::uint8_t small[4] = {};
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExA(key, "BinDirPath", nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(QueryString(key, "bindirpath"), "C:\\Zezivi");
  // A string stored without its zero still reads with one.
  std::uint8_t data[16] = {0xEE, 0xEE, 0xEE, 0xEE};
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExA(key, "Unterminated", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 3), std::string("AB\0", 3));

  std::uint32_t count = 0;
  size = sizeof count;
  ASSERT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, reinterpret_cast<std::uint8_t*>(&count), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(count, 42u);
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExA(key, "Raw", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, data, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExA(key, "Raw", nullptr, &type, data, nullptr), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryTest, CreateMakesEveryLevelAndSetValuesReadBack) {
  std::uint32_t disposition = 0;
  HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZIVUDUVAD\\SHARED TOOLS\\PROOFING TOOLS\\SPELLING\\1036\\NORMAL",
                    &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  ASSERT_EQ(SetString(key, "Engine", "C:\\Lex\\MSSP232.DLL"), ERROR_SUCCESS);
  const std::uint32_t dword = 0xFFFFFFFF;
  ASSERT_EQ(RegSetValueExA(key, "Suggest Options", 0, REG_DWORD, reinterpret_cast<const std::uint8_t*>(&dword), 4),
            ERROR_SUCCESS);
  RegCloseKey(key);

  HKEY again = Create(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1036\\Normal",
                      &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(again);

  // What another process reads from the file.
  RegistryFlushCache();
  HKEY read = Open("Software\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1036\\Normal");
  EXPECT_EQ(QueryString(read, "ENGINE"), "C:\\Lex\\MSSP232.DLL");
  std::uint32_t value = 0;
  std::uint32_t size = 4;
  EXPECT_EQ(RegQueryValueExA(read, "Suggest Options", nullptr, nullptr, reinterpret_cast<std::uint8_t*>(&value),
                             &size),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 0xFFFFFFFFu);
  RegCloseKey(read);
  HKEY language = Open("Software\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling");
  EXPECT_EQ(SubKeys(language), (std::vector<std::string>{"1033", "1036"}));
  RegCloseKey(language);
  // The existing levels kept their case, the new ones have the caller's.
  const std::string text = ReadFile(SystemHive());
  EXPECT_NE(text.find("[Software\\\\Zivuduvad\\\\Shared Tools\\\\Proofing Tools\\\\Spelling\\\\1036\\\\NORMAL]"),
            std::string::npos)
      << text;
}

// Callers skip rewriting what they wrote while the count stands still, so
// every change, and every new look at the file, must move it; reads must not.
TEST_F(RegistryTest, ChangeCountMovesWithChangesAndFreshReadsOnly) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Counted");
  ASSERT_EQ(SetString(key, "Kept", "1"), ERROR_SUCCESS);
  std::uint64_t seen = RegistryChangeCount();
  EXPECT_EQ(QueryString(key, "Kept"), "1");
  HKEY opened = Open("SOFTWARE\\Counted");
  RegCloseKey(opened);
  EXPECT_EQ(RegistryChangeCount(), seen);

  const auto moves = [&seen](const char* what) {
    const std::uint64_t now = RegistryChangeCount();
    EXPECT_NE(now, seen) << what;
    seen = now;
  };
  ASSERT_EQ(SetString(key, "Kept", "2"), ERROR_SUCCESS);
  moves("a value set");
  HKEY sub = Create(key, "Sub");
  moves("a key made");
  RegCloseKey(sub);
  ASSERT_EQ(RegDeleteKeyA(key, "Sub"), ERROR_SUCCESS);
  moves("a key deleted");
  ASSERT_EQ(RegDeleteValueA(key, "Kept"), ERROR_SUCCESS);
  moves("a value deleted");
  RegistryFlushCache();
  EXPECT_EQ(QueryString(key, "Kept"), "<absent>");
  moves("the hive forgotten and read again");
  RegCloseKey(key);
}

TEST_F(RegistryTest, NamesKeepTheirCaseWhenReplaced) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Test");
  ASSERT_EQ(SetString(key, "MixedCase", "one"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key, "MIXEDCASE", "two"), ERROR_SUCCESS);
  EXPECT_EQ(ValueNames(key), std::vector<std::string>{"MixedCase"});
  EXPECT_EQ(QueryString(key, "mixedcase"), "two");
  HKEY child = Create(key, "Child");
  HKEY same = Create(key, "CHILD");
  EXPECT_EQ(SubKeys(key), std::vector<std::string>{"Child"});
  RegCloseKey(child);
  RegCloseKey(same);
  RegCloseKey(key);
}

TEST_F(RegistryTest, EnumerationIsInWinesOrder) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Order");
  for (const char* name : {"b", "_under", "A", "a2", "Z", ""}) {
    ASSERT_EQ(SetString(key, name, "x"), ERROR_SUCCESS);
    if (*name) RegCloseKey(Create(key, name));
  }
  // Lower-cased comparison: '_' (0x5F) sorts before the letters, the default
  // value (empty name) first, a prefix before the longer name.
  EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"", "_under", "A", "a2", "b", "Z"}));
  EXPECT_EQ(SubKeys(key), (std::vector<std::string>{"_under", "A", "a2", "b", "Z"}));
  char name[2];
  EXPECT_EQ(RegEnumKeyA(key, 0, name, sizeof name), ERROR_MORE_DATA);
  EXPECT_EQ(RegEnumKeyA(key, 5, name, sizeof name), ERROR_NO_MORE_ITEMS);
  std::uint32_t size = sizeof name;
  EXPECT_EQ(RegEnumValueA(key, 1, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  size = sizeof name;
  EXPECT_EQ(RegEnumValueA(key, 6, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, EnumValueReturnsData) {
  HKEY key = Open("Software\\Zivuduvad\\Zezivi\\8.0");
  char name[64];
  std::uint32_t nameSize = sizeof name;
  std::uint32_t type = 0;
  std::uint8_t data[2];
  std::uint32_t dataSize = sizeof data;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_MORE_DATA);
  EXPECT_EQ(std::string(name), "BinDirPath");
  EXPECT_EQ(nameSize, 10u);
  EXPECT_EQ(dataSize, 10u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, ReadOnlyHandlesCannotWrite) {
  for (std::uint32_t access : {KEY_READ, KEY_QUERY_VALUE}) {
    HKEY key = Open("Software\\Zivuduvad\\Zezivi\\8.0", access);
    EXPECT_EQ(SetString(key, "BinDirPath", "D:\\"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueA(key, "BinDirPath"), ERROR_ACCESS_DENIED);
    HKEY child = nullptr;
    EXPECT_EQ(RegCreateKeyExA(key, "New", 0, nullptr, 0, KEY_WRITE, nullptr, &child, nullptr),
              ERROR_ACCESS_DENIED);
    RegCloseKey(key);
  }
  HKEY writeOnly = Open("Software\\Zivuduvad\\Zezivi\\8.0", KEY_WRITE);
  char name[64];
  EXPECT_EQ(RegEnumKeyA(writeOnly, 0, name, sizeof name), ERROR_ACCESS_DENIED);
  RegCloseKey(writeOnly);
  HKEY key = Open("Software\\Zivuduvad\\Zezivi\\8.0");
  EXPECT_EQ(QueryString(key, "BinDirPath"), "C:\\Zezivi");
  RegCloseKey(key);
}

TEST_F(RegistryTest, DeleteKeyRefusesKeysWithSubkeys) {
  const char* language = "Software\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1033";
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, language), ERROR_ACCESS_DENIED);
  HKEY key = Open(language);
  EXPECT_EQ(SubKeys(key), std::vector<std::string>{"Normal"});
  RegCloseKey(key);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(language) + "\\NORMAL").c_str()), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(language) + "\\Normal").c_str()), ERROR_FILE_NOT_FOUND);
  // The emptied language key stays, written as a key of its own.
  RegistryFlushCache();
  key = Open(language);
  EXPECT_TRUE(SubKeys(key).empty());
  RegCloseKey(key);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, language), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, HandlesOfDeletedKeysReportIt) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Doomed");
  ASSERT_EQ(SetString(key, "v", "1"), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Doomed"), ERROR_SUCCESS);
  EXPECT_EQ(QueryString(key, "v"), "<absent>");
  EXPECT_EQ(SetString(key, "v", "2"), ERROR_KEY_DELETED);
  char name[16];
  EXPECT_EQ(RegEnumKeyA(key, 0, name, sizeof name), ERROR_KEY_DELETED);
  HKEY child = nullptr;
  EXPECT_EQ(RegOpenKeyExA(key, "x", 0, KEY_READ, &child), ERROR_KEY_DELETED);
  // A new key of the same name is another key: the old handle stays deleted.
  HKEY again = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\DOOMED");
  EXPECT_EQ(SetString(key, "v", "3"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKeyA(key, ""), ERROR_KEY_DELETED);
  EXPECT_EQ(SetString(again, "v", "4"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(again), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // Deleted by another process: seen while the path is missing.
  HKEY shared = Create(HKEY_LOCAL_MACHINE, "Software\\Elsewhere");
  WriteFile(SystemHive(), kSystemHive);
  EXPECT_EQ(SetString(shared, "v", "5"), ERROR_KEY_DELETED);
  RegCloseKey(shared);
}

// A handle remembers the key it found; whatever may have freed that key (the
// hive read again, forgotten, another key deleted) makes it look again.
TEST_F(RegistryTest, HandlesFindTheirKeyAgainInAHiveReadAnew) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Kept");
  ASSERT_EQ(SetString(key, "a", "1"), ERROR_SUCCESS);
  HKEY doomed = Create(HKEY_LOCAL_MACHINE, "Software\\Doomed");
  RegCloseKey(doomed);
  ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Doomed"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key, "b", "2"), ERROR_SUCCESS);
  RegistryFlushCache();
  ASSERT_EQ(SetString(key, "c", "3"), ERROR_SUCCESS);
  // Another writer's file, with the key in it again and a value of its own.
  WriteFile(SystemHive(), std::string(kSystemHive) + "\n[Software\\\\Kept] 1700000000\n\"w\"=\"x\"\n");
  EXPECT_EQ(QueryString(key, "w"), "x");
  EXPECT_EQ(QueryString(key, "c"), "<absent>");
  ASSERT_EQ(SetString(key, "d", "4"), ERROR_SUCCESS);
  RegCloseKey(key);
  HKEY read = Open("Software\\Kept");
  EXPECT_EQ(ValueNames(read), (std::vector<std::string>{"d", "w"}));
  RegCloseKey(read);
  EXPECT_NE(ReadFile(SystemHive()).find("\"d\"=\"4\""), std::string::npos);
}

// Keys made one after another reuse the levels the last one walked through,
// as long as no key can have been freed since.
TEST_F(RegistryTest, KeysMadeAfterADeletionOrARereadGoWhereTheyBelong) {
  const auto make = [this](const char* path) {
    std::uint32_t disposition = 0;
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, path, &disposition));
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY) << path;
  };
  const auto subKeys = [this]() {
    HKEY one = Open("Software\\Walk\\One");
    std::vector<std::string> names = one ? SubKeys(one) : std::vector<std::string>{"<absent>"};
    if (one) RegCloseKey(one);
    return names;
  };
  make("Software\\Walk\\One\\Leaf");
  ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Walk\\One\\Leaf"), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Walk\\One"), ERROR_SUCCESS);
  make("Software\\Walk\\One\\Other");
  EXPECT_EQ(subKeys(), (std::vector<std::string>{"Other"}));
  RegistryFlushCache();
  make("Software\\Walk\\One\\Third");
  EXPECT_EQ(subKeys(), (std::vector<std::string>{"Other", "Third"}));
  WriteFile(SystemHive(), kSystemHive);  // another writer's file, without them
  make("Software\\Walk\\One\\Fourth");
  EXPECT_EQ(subKeys(), (std::vector<std::string>{"Fourth"}));
}

// Closed handles are taken again for new ones, their path buffers with
// them: a handle on a short path after a long one names its own key, more
// handles than one chunk holds stay apart, and a closed handle is no handle.
TEST_F(RegistryTest, HandlesTakenAgainNameOnlyTheirOwnKey) {
  HKEY deep = Create(HKEY_LOCAL_MACHINE, "Software\\Handles\\A Rather Long Name For A Key\\Below It\\Deep");
  ASSERT_EQ(SetString(deep, "v", "deep"), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(deep), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(deep), ERROR_INVALID_HANDLE);
  HKEY shallow = Create(HKEY_LOCAL_MACHINE, "Software\\Handles");
  ASSERT_EQ(SetString(shallow, "v", "shallow"), ERROR_SUCCESS);
  std::vector<HKEY> many;
  for (int i = 0; i < 150; ++i) {
    const std::string path = "Software\\Handles\\" + std::to_string(i);
    many.push_back(Create(HKEY_LOCAL_MACHINE, path.c_str()));
    ASSERT_EQ(SetString(many.back(), "n", std::to_string(i)), ERROR_SUCCESS);
  }
  for (int i = 0; i < 150; ++i) EXPECT_EQ(QueryString(many[i], "n"), std::to_string(i));
  for (HKEY key : many) ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  for (HKEY key : many) EXPECT_EQ(RegQueryValueExA(key, "n", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(QueryString(shallow, "v"), "shallow");
  RegCloseKey(shallow);
  HKEY again = Open("Software\\Handles\\A Rather Long Name For A Key\\Below It\\Deep");
  EXPECT_EQ(QueryString(again, "v"), "deep");
  RegCloseKey(again);
}

// The levels a creation makes only to reach its key are no blocks of the
// file, as Wine writes them, until they take values of their own; then they
// are written where Wine writes them, before their subkeys.
TEST_F(RegistryTest, LevelsMadeOnTheWayGetABlockOnlyWithValues) {
  HKEY leaf = Create(HKEY_LOCAL_MACHINE, "Software\\Held\\Middle\\Leaf");
  ASSERT_EQ(SetString(leaf, "v", "1"), ERROR_SUCCESS);
  RegCloseKey(leaf);
  std::string text = ReadFile(SystemHive());
  EXPECT_EQ(text.find("[Software\\\\Held]"), std::string::npos) << text;
  EXPECT_EQ(text.find("[Software\\\\Held\\\\Middle]"), std::string::npos) << text;
  const std::size_t leafBlock = text.find("[Software\\\\Held\\\\Middle\\\\Leaf]");
  EXPECT_NE(leafBlock, std::string::npos) << text;
  HKEY middle = Open("Software\\Held\\Middle", KEY_WRITE | KEY_READ);
  ASSERT_EQ(SetString(middle, "m", "2"), ERROR_SUCCESS);
  RegCloseKey(middle);
  text = ReadFile(SystemHive());
  const std::size_t middleBlock = text.find("[Software\\\\Held\\\\Middle]");
  ASSERT_NE(middleBlock, std::string::npos) << text;
  EXPECT_LT(middleBlock, text.find("[Software\\\\Held\\\\Middle\\\\Leaf]")) << text;
  EXPECT_EQ(text.find("[Software\\\\Held]"), std::string::npos) << text;
  RegistryFlushCache();
  HKEY read = Open("Software\\Held");
  EXPECT_EQ(SubKeys(read), (std::vector<std::string>{"Middle"}));
  RegCloseKey(read);
}

// The hive store keeps the current image and the check of its hive's path
// while no other image is made current: making another current (at the
// same place in memory) makes the next call read that image's hive, also
// for a tool that reads its hives once.
TEST_F(RegistryTest, CallsFollowTheImageMadeCurrent) {
  ReadHivesOnce(true);
  HKEY first = Create(HKEY_LOCAL_MACHINE, "Software\\Where");
  ASSERT_EQ(SetString(first, "v", "first"), ERROR_SUCCESS);
  EXPECT_EQ(QueryString(first, "v"), "first");
  RegCloseKey(first);
  const fs::path firstRoot = root_;
  // Another image made current, without the registry being told to forget.
  char pattern[] = "/tmp/lexreg-XXXXXX";
  root_ = ::mkdtemp(pattern);
  fs::create_directories(root_ / "dosdevices");
  WriteFile(root_ / "system.reg", std::string(kSystemHive) + "\n[Software\\\\Where] 1700000000\n\"v\"=\"second\"\n");
  std::string error;
  MachineImage::SetCurrent(MachineImage::Open(root_.string(), error));
  ASSERT_NE(MachineImage::Current(), nullptr) << error;
  HKEY second = Open("Software\\Where");
  EXPECT_EQ(QueryString(second, "v"), "second");
  RegCloseKey(second);
  ReadHivesOnce(false);
  EXPECT_NE(ReadFile(firstRoot / "system.reg").find("\"v\"=\"first\""), std::string::npos);
  fs::remove_all(firstRoot);
}

TEST_F(RegistryTest, DeleteValue) {
  HKEY key = Open("Software\\Zivuduvad\\Zezivi\\8.0", KEY_ALL_ACCESS);
  EXPECT_EQ(RegDeleteValueA(key, "raw"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "raw"), ERROR_FILE_NOT_FOUND);
  RegistryFlushCache();
  EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"BinDirPath", "Count", "Unterminated"}));
  RegCloseKey(key);
}

TEST_F(RegistryTest, UserHiveIsCreatedOnFirstWrite) {
  ASSERT_FALSE(fs::exists(root_ / "user.reg"));
  HKEY missing = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Zivuduvad\\Zezivi\\8.0\\Excel");
  ASSERT_EQ(SetString(key, "Language", "1036"), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::string text = ReadFile(root_ / "user.reg");
  EXPECT_EQ(text.rfind("WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n", 0), 0u)
      << text;
  EXPECT_NE(text.find("\"Language\"=\"1036\"\n"), std::string::npos) << text;
}

TEST_F(RegistryTest, NoCurrentImageFailsEveryCall) {
  MachineImage::SetCurrent(std::nullopt);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\X", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SetString(HKEY_CURRENT_USER, "x", "y"), ERROR_ACCESS_DENIED);  // the root takes no values
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software"), ERROR_FILE_NOT_FOUND);
  char name[8];
  EXPECT_EQ(RegEnumKeyA(HKEY_LOCAL_MACHINE, 0, name, sizeof name), ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

class Wow64Test : public RegistryTest {
 protected:
  void SetUp() override {
    const char* top = std::getenv("LEX_SOURCE_DIR");
    MakeImage(ReadFile(std::string(top ? top : ".") + "/fuzz/corpus/hive/win64-view.reg"));
  }
};

TEST_F(Wow64Test, SoftwareIsSeenThroughWow6432Node) {
  struct Case {
    const char* path;
    std::uint32_t access;
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"Software\\Zivuduvad\\Zezivi\\8.0", KEY_READ, "BinDirPath", "C:\\Program Files (x86)\\Zezivi"},
      {"SOFTWARE\\ZIVUDUVAD\\ZEZIVI\\8.0", KEY_READ | KEY_WOW64_32KEY, "BinDirPath",
       "C:\\Program Files (x86)\\Zezivi"},
      {"Software\\Zivuduvad\\Zezivi\\8.0", KEY_READ | KEY_WOW64_64KEY, "BinDirPath", "C:\\Program Files\\Zezivi"},
      {"Software\\Classes\\.txt", KEY_READ, "", "txtfile"},  // shared by both views
      {"Software\\Wow6432Node\\Zivuduvad\\Zezivi\\8.0", KEY_READ, "BinDirPath", "C:\\Program Files (x86)\\Zezivi"},
      {"Software\\Wine\\Drives", KEY_READ | KEY_WOW64_64KEY, "d:", "cdrom"},
      {"Software\\Wine\\Drives", KEY_READ, "d:", "<no key>"},
  };
  for (const Case& c : cases) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, c.path, 0, c.access, &key) != ERROR_SUCCESS) {
      EXPECT_STREQ("<no key>", c.expected) << c.path;
      continue;
    }
    EXPECT_EQ(QueryString(key, c.value), c.expected) << c.path;
    RegCloseKey(key);
  }
  // Relative opens below Software are redirected as well; writes land in the
  // 32-bit view.
  HKEY software = Open("Software");
  HKEY zezivi = nullptr;
  ASSERT_EQ(RegOpenKeyExA(software, "Zivuduvad\\Zezivi\\8.0", 0, KEY_READ, &zezivi), ERROR_SUCCESS);
  EXPECT_EQ(QueryString(zezivi, "BinDirPath"), "C:\\Program Files (x86)\\Zezivi");
  RegCloseKey(zezivi);
  RegCloseKey(software);
  HKEY created = Create(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Shared Tools");
  RegCloseKey(created);
  EXPECT_NE(ReadFile(SystemHive()).find("[Software\\\\Wow6432Node\\\\Zivuduvad\\\\Shared Tools]"),
            std::string::npos);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Shared Tools"), ERROR_SUCCESS);
  // The user hive has no such view.
  HKEY user = Create(HKEY_CURRENT_USER, "Software\\Zivuduvad");
  RegCloseKey(user);
  EXPECT_NE(ReadFile(root_ / "user.reg").find("[Software\\\\Zivuduvad]"), std::string::npos);
}

TEST_F(RegistryTest, AWin32ImageHasNoRedirection) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Zezivi\\8.0", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Wow6432Node", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, TextOutsideTheCodePageSurvivesChangesNearby) {
  WriteFile(SystemHive(), std::string(kSystemHive) + "\n[Software\\\\Snow] 1700000000\n" +
                              "\"Man\"=\"\\x2603\"\n\"Other\"=\"x\"\n");
  RegistryFlushCache();
  HKEY key = Open("Software\\Snow", KEY_ALL_ACCESS);
  EXPECT_EQ(QueryString(key, "Man"), "?");  // what the ANSI calls can show of it
  ASSERT_EQ(SetString(key, "Other", "caf\xe9 \x80"), ERROR_SUCCESS);
  const std::string text = ReadFile(SystemHive());
  EXPECT_NE(text.find("\"Man\"=\"\\x2603\"\n\"Other\"=\"caf\\xe9 \\x20ac\"\n"), std::string::npos) << text;
  EXPECT_EQ(QueryString(key, "Other"), "caf\xe9 \x80");
  RegCloseKey(key);
}

// The hive keeps Unicode text, as Wine does: what a program writes in its
// code page reads back the same in that code page, and as what it means in
// another.
TEST_F(RegistryTest, TextWrittenUnderOneCodePageReadsBackTheSame) {
  const std::string russian = "\xd1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xfb\xe5";  // Стандартные in 1251
  const std::string escaped = "\\x421\\x442\\x430\\x43d\\x434\\x430\\x440\\x442\\x43d\\x44b\\x435";
  std::string error;
  {
    testing::ScopedLocale locale("ru_RU.UTF-8");
    MachineImage::SetCurrent(MachineImage::Open(root_.string(), error));
    ASSERT_EQ(GetACP(), 1251u);
    HKEY key = Create(HKEY_LOCAL_MACHINE, ("Software\\" + russian).c_str());
    ASSERT_EQ(SetString(key, russian.c_str(), "C:\\" + russian), ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string text = ReadFile(SystemHive());
    EXPECT_NE(text.find("[Software\\\\" + escaped + "]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"" + escaped + "\"=\"C:\\\\" + escaped + "\""), std::string::npos) << text;

    RegistryFlushCache();
    HKEY read = Open(("SOFTWARE\\" + AnsiToUpper(russian)).c_str());
    EXPECT_EQ(QueryString(read, russian.c_str()), "C:\\" + russian);
    char name[64] = {};
    std::uint32_t nameSize = sizeof name;
    ASSERT_EQ(RegEnumValueA(read, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::string(name, nameSize), russian);
    RegCloseKey(read);
    HKEY software = Open("Software");
    const std::vector<std::string> names = SubKeys(software);
    EXPECT_NE(std::find(names.begin(), names.end(), russian), names.end());
    RegCloseKey(software);
  }
  // Under the default code page the same text has no letters to show.
  MachineImage::SetCurrent(MachineImage::Open(root_.string(), error));
  ASSERT_EQ(GetACP(), 1252u);
  RegistryFlushCache();
  HKEY software = Open("Software");
  const std::vector<std::string> names = SubKeys(software);
  EXPECT_NE(std::find(names.begin(), names.end(), std::string(11, '?')), names.end());
  RegCloseKey(software);
}

TEST_F(RegistryTest, ADamagedHiveReadsWhatIsGoodAndIsNeverWritten) {
  const std::string damaged = std::string(kSystemHive) + "\n[Software\\\\Broken] 1\n\"v\"=hex:zz\n";
  WriteFile(SystemHive(), damaged);
  RegistryFlushCache();
  HKEY key = Open("Software\\Zivuduvad\\Zezivi\\8.0", KEY_ALL_ACCESS);
  EXPECT_EQ(QueryString(key, "BinDirPath"), "C:\\Zezivi");
  const std::string expectedProblem = SystemHive().string() + ":19: ";
  EXPECT_EQ(RegistryLastError().rfind(expectedProblem, 0), 0u) << RegistryLastError();
  EXPECT_EQ(SetString(key, "BinDirPath", "D:\\"), ERROR_BADDB);
  EXPECT_EQ(RegistryLastError().rfind(expectedProblem, 0), 0u) << RegistryLastError();
  EXPECT_EQ(QueryString(key, "BinDirPath"), "C:\\Zezivi");
  HKEY created = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\New", 0, nullptr, 0, KEY_WRITE, nullptr, &created,
                            nullptr),
            ERROR_BADDB);
  // Opening an existing key through the create call changes nothing and works.
  std::uint32_t disposition = 0;
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad", &disposition));
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(ReadFile(SystemHive()), damaged);
  RegCloseKey(key);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A command that reads each hive once still makes its change on the file as
// it is when it changes it: another process's key written meanwhile stays.
TEST_F(RegistryTest, ReadingHivesOnceStillChangesTheFileAsItIsThen) {
  ReadHivesOnce(true);
  struct Reset {
    ~Reset() { ReadHivesOnce(false); }
  } reset;
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Once");
  EXPECT_EQ(QueryString(key, "A"), "<absent>");
  std::string error;
  const std::string other = ReadFile(SystemHive()) + "\n[Software\\\\Other] 1\n\"v\"=\"1\"\n";
  ASSERT_TRUE(ReplaceHiveFile(SystemHive().string(), other, error)) << error;
  ASSERT_EQ(SetString(key, "A", "1"), ERROR_SUCCESS);
  const std::string written = ReadFile(SystemHive());
  EXPECT_NE(written.find("[Software\\\\Other] 1\n\"v\"=\"1\"\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\"A\"=\"1\""), std::string::npos) << written;
  HKEY otherKey = Open("Software\\Other");
  EXPECT_EQ(QueryString(otherKey, "v"), "1");
  RegCloseKey(otherKey);
  RegCloseKey(key);
}

// The hive's text is the file's mapped bytes: a program that rewrites the
// file in place, ignoring the lock, while a run holds changes makes the run's
// commit fail rather than write a mixture.
TEST_F(RegistryTest, AHiveRewrittenInPlaceUnderARunIsNotOverwritten) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Run");
  BeginRegistryTransaction();
  ASSERT_EQ(SetString(key, "A", "1"), ERROR_SUCCESS);
  const std::string rewritten = std::string(kSystemHive) + "\n[Software\\\\Elsewhere] 1\n";
  WriteFile(SystemHive(), rewritten);
  EXPECT_EQ(EndRegistryTransaction(), ERROR_WRITE_FAULT);
  EXPECT_EQ(ReadFile(SystemHive()), rewritten);
  EXPECT_NE(RegistryLastError().find("changed meanwhile"), std::string::npos) << RegistryLastError();
  RegCloseKey(key);
}

// A run holds the hive's lock from its first change to its commit, also when
// that change is the process's first look at the hive.
TEST_F(RegistryTest, ARunHoldsTheLockFromItsFirstChange) {
  BeginRegistryTransaction();
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Locked");
  const int fd = ::open((SystemHive().string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "another writer could take the lock";
  EXPECT_EQ(EndRegistryTransaction(), ERROR_SUCCESS);
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
  RegCloseKey(key);
}

TEST_F(RegistryTest, StringTypesConvertBothWays) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Strings");
  const char multi[] = "caf\xe9\0two\0";  // two strings and the closing zero
  ASSERT_EQ(RegSetValueExA(key, "Multi", 0, REG_MULTI_SZ, reinterpret_cast<const std::uint8_t*>(multi),
                           sizeof multi),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const std::uint8_t*>("%TEMP%"), 7),
            ERROR_SUCCESS);
  const std::uint8_t blob[] = {0, 1, 2};
  ASSERT_EQ(RegSetValueExA(key, "Blob", 0, 0x0B, blob, sizeof blob), ERROR_SUCCESS);
  const std::string text = ReadFile(SystemHive());
  EXPECT_NE(text.find("\"Blob\"=hex(b):00,01,02\n\"Expand\"=str(2):\"%TEMP%\"\n"
                      "\"Multi\"=str(7):\"caf\\xe9\\0two\\0\"\n"),
            std::string::npos)
      << text;
  RegistryFlushCache();
  std::uint8_t data[32] = {};
  std::uint32_t size = sizeof data;
  std::uint32_t type = 0;
  ASSERT_EQ(RegQueryValueExA(key, "Multi", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_MULTI_SZ);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), std::string(multi, sizeof multi));
  // The type alone, without any size.
  type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Blob", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, 0x0Bu);
  RegCloseKey(key);
}

}  // namespace
}  // namespace platform
