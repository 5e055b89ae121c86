// Setting the values a fresh image needs, in either view of a 64-bit image's
// HKLM\Software. Keys are created as needed. Results are registry error codes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry/registry.h"

namespace lexmachine {

long SetStringValue(platform::HKEY root, const std::string& key, const std::string& name,
                    const std::string& value, std::uint32_t viewAccess = 0);
long SetDwordValue(platform::HKEY root, const std::string& key, const std::string& name,
                   std::uint32_t value, std::uint32_t viewAccess = 0);

}  // namespace lexmachine
