/*
 * Reads and writes single registry values, opening and closing the key within each call, so no
 * handle outlives one. Reads report only success or failure, while writes return the registry's
 * error code. Strings pass through as the bytes they are stored in, cut at the first zero on
 * reading and stored with one on writing.
 */
#include "platform/files/registry_text.h"

#include <vector>

namespace platform {

namespace {

// Opens the key or creates it when missing. `view` is merged into the access rights, which is
// where the registry functions expect the choice of view.
long OpenForWriting(HKEY root, const std::string& key, HKEY& opened, std::uint32_t view = 0) {
  return RegCreateKeyExA(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | view, nullptr,
                         &opened, nullptr);
}

}  // namespace

// `value` is assigned only on success, so a caller's default survives a missing value.
bool ReadRegistryString(HKEY root, const std::string& key, const std::string& name,
                        std::string& value, std::uint32_t view) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE | view, &opened) != ERROR_SUCCESS) return false;
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  // The first query passes no buffer and fetches just the type and size.
  long result = RegQueryValueExA(opened, name.c_str(), nullptr, &type, nullptr, &size);
  // The extra byte keeps the buffer from being empty when the size is 0.
  std::vector<std::uint8_t> data(size + 1, 0);
  if (result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
    result = RegQueryValueExA(opened, name.c_str(), nullptr, &type, data.data(), &size);
  } else if (result == ERROR_SUCCESS) {
    // A wrong type becomes an error here instead of returning at once, so the key below is still
    // closed.
    result = ERROR_BAD_FORMAT;
  }
  RegCloseKey(opened);
  if (result != ERROR_SUCCESS) return false;
  // The stored size may or may not count a terminating zero. Five bytes "abcd" plus zero and four
  // bytes "abcd" both give length 4.
  std::size_t length = 0;
  while (length < size && data[length] != 0) ++length;
  value.assign(reinterpret_cast<const char*>(data.data()), length);
  return true;
}

long WriteRegistryString(HKEY root, const std::string& key, const std::string& name,
                         const std::string& value, std::uint32_t view) {
  HKEY opened = nullptr;
  long result = OpenForWriting(root, key, opened, view);
  if (result != ERROR_SUCCESS) return result;
  result = RegSetValueExA(opened, name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const std::uint8_t*>(value.c_str()),
                          static_cast<std::uint32_t>(value.size() + 1));
  RegCloseKey(opened);
  return result;
}

long WriteRegistryDword(HKEY root, const std::string& key, const std::string& name,
                        std::uint32_t value) {
  HKEY opened = nullptr;
  long result = OpenForWriting(root, key, opened);
  if (result != ERROR_SUCCESS) return result;
  // REG_DWORD data is little-endian, so shifting gives the same bytes on any host: 0x20000 is
  // stored as 00 00 02 00.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16),
                                 static_cast<std::uint8_t>(value >> 24)};
  result = RegSetValueExA(opened, name.c_str(), 0, REG_DWORD, bytes, 4);
  RegCloseKey(opened);
  return result;
}

}  // namespace platform
