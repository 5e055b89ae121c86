#include "platform/registry/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine/machine_image.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const char* const kSystemHive =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win32\n"
    "\n"
    "[Software\\\\Zivuduvad\\\\Shared Tools\\\\Proofing Tools\\\\Spelling\\\\1033\\\\Normal] 1700000000\n"
    "#time=1d9f6a0d1c8a000\n"
    "\"Dictionary\"=\"C:\\\\Lex\\\\MSSP2_EN.LEX\"\n"
    "\"Engine\"=\"C:\\\\Lex\\\\MSSP232.DLL\"\n"
    "\n"
    "[Software\\\\Zivuduvad\\\\Zezivi\\\\8.0] 1700000000\n"
    "#time=1d9f6a0d1c8a000\n"
    "\"BinDirPath\"=\"C:\\\\Zezivi\"\n"
    "\"Count\"=dword:0000002a\n"
    "\"Raw\"=hex:01,02,03\n"
    "\"Unterminated\"=hex(1):41,00,42,00\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A machine image in a temporary folder, current for the test's duration.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeImage(kSystemHive); }
  void TearDown() override {
    MachineImage::SetCurrent(std::nullopt);
    RegistryFlushCache();
    fs::remove_all(root_);
  }

  void MakeImage(const std::string& systemHive) {
    char pattern[] = "/tmp/lexreg-XXXXXX";
    root_ = ::mkdtemp(pattern);
    fs::create_directories(root_ / "dosdevices");
    WriteFile(root_ / "system.reg", systemHive);
    std::string error;
    MachineImage::SetCurrent(MachineImage::Open(root_.string(), error));
    ASSERT_NE(MachineImage::Current(), nullptr) << error;
    RegistryFlushCache();
  }

  fs::path SystemHive() const { return root_ / "system.reg"; }

  HKEY Open(const char* path, std::uint32_t access = KEY_READ) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, access, &key), ERROR_SUCCESS) << path;
    return key;
  }

  HKEY Create(HKEY root, const char* path, std::uint32_t* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                              nullptr, &key, disposition),
              ERROR_SUCCESS)
        << path;
    return key;
  }

  static long SetString(HKEY key, const char* name, const std::string& text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                          static_cast<std::uint32_t>(text.size() + 1));
  }

  static std::string QueryString(HKEY key, const char* name) {
    char buffer[512] = {};
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<std::uint8_t*>(buffer), &size) !=
        ERROR_SUCCESS) {
      return "<absent>";
    }
    return std::string(buffer, size ? size - 1 : 0);
  }

  static std::vector<std::string> SubKeys(HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (std::uint32_t i = 0; RegEnumKeyA(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
  }

  static std::vector<std::string> ValueNames(HKEY key) {
    std::vector<std::string> names;
    char name[1024];
    std::uint32_t size = sizeof name;
    for (std::uint32_t i = 0; RegEnumValueA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) ==
                              ERROR_SUCCESS;
         ++i, size = sizeof name) {
      names.push_back(name);
    }
    return names;
  }

  fs::path root_;
};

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
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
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
