// Test helpers: registry keys and values written through the registry layer
// into the current (temporary) machine image, and read back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace proofreg_test {

// Creates, writes and reads registry keys for tests. Each helper opens its own handle and closes
// it before it returns, so no handle passes between calls. The writers create a missing key, while
// the readers only open one, so looking never makes a key. Failure comes back as false, an empty
// optional or -1 and not as a test assertion, so the caller has to check it.
inline bool CreateKey(platform::HKEY root, const std::string& path) {
  platform::HKEY key = nullptr;
  std::uint32_t disposition = 0;
  if (platform::RegCreateKeyExA(root, path.c_str(), 0, nullptr, platform::REG_OPTION_NON_VOLATILE,
                                platform::KEY_WRITE, nullptr, &key, &disposition) != platform::ERROR_SUCCESS) {
    return false;
  }
  platform::RegCloseKey(key);
  return true;
}

inline bool SetString(platform::HKEY root, const std::string& path, const std::string& name,
                      const std::string& text) {
  platform::HKEY key = nullptr;
  std::uint32_t disposition = 0;
  if (platform::RegCreateKeyExA(root, path.c_str(), 0, nullptr, platform::REG_OPTION_NON_VOLATILE,
                                platform::KEY_WRITE, nullptr, &key, &disposition) != platform::ERROR_SUCCESS) {
    return false;
  }
  // The size counts the terminating zero, so an empty text is stored as one byte.
  const long result = platform::RegSetValueExA(key, name.c_str(), 0, platform::REG_SZ,
                                               reinterpret_cast<const std::uint8_t*>(text.c_str()),
                                               static_cast<std::uint32_t>(text.size() + 1));
  platform::RegCloseKey(key);
  return result == platform::ERROR_SUCCESS;
}

inline bool KeyExists(platform::HKEY root, const std::string& path) {
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExA(root, path.c_str(), 0, platform::KEY_READ, &key) != platform::ERROR_SUCCESS) {
    return false;
  }
  platform::RegCloseKey(key);
  return true;
}

struct ValueRead {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  // The data as text without its terminating zero.
  std::string Text() const {
    std::string text(data.begin(), data.end());
    // Only one zero is dropped, and data stored without a terminator keeps its last character.
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
  }
};

inline std::optional<ValueRead> ReadValue(platform::HKEY root, const std::string& path, const std::string& name) {
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExA(root, path.c_str(), 0, platform::KEY_READ, &key) != platform::ERROR_SUCCESS) {
    return std::nullopt;
  }
  ValueRead value;
  // A value larger than 4096 bytes makes the query fail and so reads as missing.
  value.data.resize(4096);
  std::uint32_t size = static_cast<std::uint32_t>(value.data.size());
  const long result = platform::RegQueryValueExA(key, name.c_str(), nullptr, &value.type, value.data.data(), &size);
  platform::RegCloseKey(key);
  if (result != platform::ERROR_SUCCESS) return std::nullopt;
  // The query has set the size to the bytes stored, so the buffer shrinks to the data itself.
  value.data.resize(size);
  return value;
}

// -1 means the key could not be opened, 0 that no subkey was found.
inline int SubKeyCount(platform::HKEY root, const std::string& path) {
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExA(root, path.c_str(), 0, platform::KEY_READ, &key) != platform::ERROR_SUCCESS) {
    return -1;
  }
  char name[256];
  int count = 0;
  // The count doubles as the next index, so the loop ends at the first failure, whatever its
  // cause.
  while (platform::RegEnumKeyA(key, static_cast<std::uint32_t>(count), name, sizeof name) == platform::ERROR_SUCCESS) {
    ++count;
  }
  platform::RegCloseKey(key);
  return count;
}

}  // namespace proofreg_test
