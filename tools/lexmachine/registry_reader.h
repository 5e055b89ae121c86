// Reading a key's values and subkey names whole through the registry calls,
// in the registry's own order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace lexmachine {

struct NamedValue {
  std::string name;  // ANSI; empty for the default value
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;  // as RegQueryValueExA returns it
};

// Registry error codes; ERROR_SUCCESS when everything was read.
long ReadValue(platform::HKEY key, const std::string& name, NamedValue& value);
long ReadValues(platform::HKEY key, std::vector<NamedValue>& values);
long ReadSubkeyNames(platform::HKEY key, std::vector<std::string>& names);

// The key's path as stored, each name in the case it was created with (the
// command line may name it in any case). Empty components are dropped.
long StoredKeyPath(platform::HKEY root, const std::string& subKey, std::uint32_t viewAccess,
                   std::string& stored);

// Text for a registry error code: "the key or value does not exist" and the
// like, followed by the registry layer's own reason when it has one.
std::string RegistryErrorText(long error);

}  // namespace lexmachine
