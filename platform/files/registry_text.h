// Reading and writing the REG_SZ settings this layer keeps in the registry
// (drive types, network mappings, the Windows version).
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry/registry.h"

namespace platform {

// The string value `name` of `root`\`key`; false when the key or value is
// missing or not a string.
// `view` adds KEY_WOW64_64KEY for Wine's own keys, which a 64-bit image keeps
// in its native view whatever view the program sees.
bool ReadRegistryString(HKEY root, const std::string& key, const std::string& name,
                        std::string& value, std::uint32_t view = 0);

// Sets `name` = `value` (REG_SZ), creating the key. Returns a registry error.
long WriteRegistryString(HKEY root, const std::string& key, const std::string& name,
                         const std::string& value, std::uint32_t view = 0);
long WriteRegistryDword(HKEY root, const std::string& key, const std::string& name,
                        std::uint32_t value);

}  // namespace platform
