// Machine images for the language settings' tests: spelling tools
// registered as the installer writes them, Zezivi's client list and the
// applications' settings keys, all as hive text of a real temporary image.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "langdefault/zezivi_apps.h"
#include "platform/files/testing/test_image.h"
#include "platform/machine/zezivi_folder.h"
#include "platform/registry/registry.h"
#include "platform/res/module.h"
#include "resources/embedded_resources.h"

namespace langtest {

// Hive text of one key and its values.
class HiveKey {
 public:
  // Text is appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about
  // a literal added to a temporary string.
  explicit HiveKey(std::string_view path) {
    text_ += '[';
    text_ += Escaped(path);
    text_ += "] 1700000000\n";
  }
  HiveKey& String(std::string_view name, std::string_view data) {
    Name(name);
    text_ += '"';
    text_ += Escaped(data);
    text_ += "\"\n";
    return *this;
  }
  HiveKey& Dword(std::string_view name, std::uint32_t data) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", data);
    Name(name);
    text_ += "dword:";
    text_ += digits;
    text_ += '\n';
    return *this;
  }
  HiveKey& Hex(std::string_view name, std::string_view bytes) {
    Name(name);
    text_ += "hex:";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      char byte[4];
      std::snprintf(byte, sizeof byte, i ? ",%02x" : "%02x", static_cast<unsigned char>(bytes[i]));
      text_ += byte;
    }
    text_ += "\n";
    return *this;
  }
  operator std::string() const { return text_ + "\n"; }

 private:
  void Name(std::string_view name) {
    text_ += '"';
    text_ += Escaped(name);
    text_ += "\"=";
  }
  static std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
      if (c == '\\' || c == '"') out += '\\';
      out += c;
    }
    return out;
  }
  std::string text_;
};

// A spelling tool registered below the machine's proofing-tools root, as
// registration writes it (upper-case key names).
inline std::string Speller(int lcid, std::string_view variantKey) {
  const std::string lcidText = std::to_string(lcid);
  std::string path = "SOFTWARE\\ZIVUDUVAD\\SHARED TOOLS\\PROOFING TOOLS\\SPELLING\\";
  path += lcidText;
  path += '\\';
  path += variantKey;
  std::string dictionary = "C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\MSSP_";
  dictionary += lcidText;
  dictionary += ".LEX";
  return HiveKey(path)
      .String("Engine", "C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\MSSP232.DLL")
      .String("Dictionary", dictionary);
}

// A program of Zezivi's in its default folder.
inline std::string ZeziviProgram(const std::string& name) { return std::string(kZeziviProgramFolder) + "\\" + name; }

// Zezivi's spelling clients: one value per application, named by its path.
inline std::string Clients(std::initializer_list<std::string> programPaths) {
  HiveKey key("Software\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\Vendor\\Clients");
  for (const std::string& path : programPaths) key.String(path, "");
  return key;
}

inline std::string AllClients() {
  return Clients({ZeziviProgram("EXCEL.EXE"), ZeziviProgram("POWERPNT.EXE"),
                  ZeziviProgram("MSACCESS.EXE"), ZeziviProgram("OUTLOOK.EXE")});
}

// Each application's per-user key of its default language, written out
// here rather than taken from the program's table, so that a wrong path shows.
inline constexpr const char* kExcelUser = "Software\\Zivuduvad\\Zezivi\\8.0\\Excel\\Spell Checker";
inline constexpr const char* kPowerPointUser = "Software\\Zivuduvad\\Zezivi\\8.0\\PowerPoint\\Options";
inline constexpr const char* kAccess = "Software\\Zivuduvad\\Zezivi\\8.0\\Access\\Speller";
inline constexpr const char* kOutlookUser = "Software\\Zivuduvad\\Zezivi\\8.0\\Outlook\\Options\\Spelling";

inline std::string Join(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) text += part;
  return text;
}

// The program's own resources give the English language names.
inline void UseEnglishNames() {
  auto res = resources::LexinstallResourceData();
  platform::SetProgramResources(res.data(), res.size());
  platform::SetResourceSource(platform::ProgramModule());
}

// A value as stored, for checking what was written.
struct StoredValue {
  bool present = false;
  std::uint32_t type = 0;
  std::string data;  // the bytes, terminating NUL of a string included
};

inline StoredValue ReadStored(platform::HKEY hive, const char* keyPath, const char* valueName) {
  StoredValue value;
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExA(hive, keyPath, 0, platform::KEY_READ, &key) != platform::ERROR_SUCCESS) return value;
  std::uint8_t buffer[1024];
  std::uint32_t size = sizeof buffer;
  if (platform::RegQueryValueExA(key, valueName, nullptr, &value.type, buffer, &size) == platform::ERROR_SUCCESS) {
    value.present = true;
    value.data.assign(reinterpret_cast<const char*>(buffer), size);
  }
  platform::RegCloseKey(key);
  return value;
}

inline bool KeyExists(platform::HKEY hive, const char* keyPath) {
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExA(hive, keyPath, 0, platform::KEY_READ, &key) != platform::ERROR_SUCCESS) return false;
  platform::RegCloseKey(key);
  return true;
}

inline std::string DwordBytes(std::uint32_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                     static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
}

}  // namespace langtest
