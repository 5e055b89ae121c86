// Reading and writing the REG_SZ settings this layer keeps in the registry
// (drive types, network mappings, the Windows version).
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry/registry.h"

namespace platform {

// The string value `name` of `root`\`key`; false when the key or value is
// missing or not a string.
bool ReadRegistryString(HKEY root, const std::string& key, const std::string& name,
                        std::string& value);

// Sets `name` = `value` (REG_SZ), creating the key. Returns a registry error.
long WriteRegistryString(HKEY root, const std::string& key, const std::string& name,
                         const std::string& value);
long WriteRegistryDword(HKEY root, const std::string& key, const std::string& name,
                        std::uint32_t value);

}  // namespace platform
