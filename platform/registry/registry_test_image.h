// A temporary machine image for the registry's tests, current while a test
// runs, and small helpers around the calls.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine/machine_image.h"
#include "platform/registry/registry.h"

namespace platform {

namespace fs = std::filesystem;

// In the C++ source four backslashes make two in the file, which is how the hive format writes one
// separator. The values cover several stored forms: plain strings, a dword (0x2a is 42), raw
// bytes, and a string given as hex(1) whose bytes are UTF-16 "AB" without a closing zero.
inline const char* const kSystemHive =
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

// Reads in binary mode so that tests can compare a hive byte for byte. A file that cannot be
// opened gives an empty string, just as an empty file does.
inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed before the
// function returns, and a reader that follows sees the full text.
inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A machine image in a temporary folder, current for the test's duration.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeImage(kSystemHive); }
  // Runs after a failed SetUp too. The image stops being current before its folder is deleted.
  void TearDown() override {
    MachineImage::SetCurrent(std::nullopt);
    RegistryFlushCache();
    fs::remove_all(root_);
  }

  void MakeImage(const std::string& systemHive) {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/lexreg-XXXXXX";
    root_ = ::mkdtemp(pattern);
    fs::create_directories(root_ / "dosdevices");
    WriteFile(root_ / "system.reg", systemHive);
    std::string error;
    MachineImage::SetCurrent(MachineImage::Open(root_.string(), error));
    // ASSERT leaves only this function, and needs it to return void; the message carries the
    // reason that Open gave.
    ASSERT_NE(MachineImage::Current(), nullptr) << error;
    RegistryFlushCache();
  }

  fs::path SystemHive() const { return root_ / "system.reg"; }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
  // the test goes on with whatever is in `key`, which starts as null.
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

  // The size counts the closing zero that c_str() supplies, so "AB" is passed as 3 bytes. The
  // result is returned unchecked, which lets a test expect a failure.
  static long SetString(HKEY key, const char* name, const std::string& text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                          static_cast<std::uint32_t>(text.size() + 1));
  }

  // Gives "<absent>" for any failed query, not only for a missing value.
  static std::string QueryString(HKEY key, const char* name) {
    char buffer[512] = {};
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<std::uint8_t*>(buffer), &size) !=
        ERROR_SUCCESS) {
      return "<absent>";
    }
    // The size includes the closing zero, so 3 bytes give a text of 2. Size 0 is handled apart
    // because 0 - 1 would wrap to a huge length.
    return std::string(buffer, size ? size - 1 : 0);
  }

  static std::vector<std::string> SubKeys(HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (std::uint32_t i = 0; RegEnumKeyA(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
  }

  // `size` is both input and output: the call replaces the capacity with the length of the name it
  // returned. It is therefore set back before each step, or a longer name after a short one would
  // not fit.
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

}  // namespace platform
