/*
 * Writes string and dword values under a root, creating the key when it is absent. Both setters
 * turn their value into bytes and pass them to one helper, which opens the key, sets the value and
 * closes the key again, so no handle outlives a call.
 */
#include "tools/lexmachine/registry_writer.h"

namespace lexmachine {

using namespace platform;

namespace {

long SetValue(HKEY root, const std::string& key, const std::string& name, std::uint32_t type,
              const std::uint8_t* data, std::uint32_t size, std::uint32_t viewAccess) {
  HKEY opened = nullptr;
  long error = RegCreateKeyExA(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | viewAccess,
                               nullptr, &opened, nullptr);
  if (error != ERROR_SUCCESS) return error;
  error = RegSetValueExA(opened, name.c_str(), 0, type, data, size);
  // The key is closed whether or not the value was set, and the code returned is that of the set
  // call.
  RegCloseKey(opened);
  return error;
}

}  // namespace

long SetStringValue(HKEY root, const std::string& key, const std::string& name, const std::string& value,
                    std::uint32_t viewAccess) {
  // Strings are stored with their terminating zero counted.
  return SetValue(root, key, name, REG_SZ, reinterpret_cast<const std::uint8_t*>(value.c_str()),
                  static_cast<std::uint32_t>(value.size() + 1), viewAccess);
}

long SetDwordValue(HKEY root, const std::string& key, const std::string& name, std::uint32_t value,
                   std::uint32_t viewAccess) {
  // Lowest byte first, whatever the host's own byte order: 1033, or 0x409, is stored as 09 04 00
  // 00.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return SetValue(root, key, name, REG_DWORD, bytes, 4, viewAccess);
}

}  // namespace lexmachine
