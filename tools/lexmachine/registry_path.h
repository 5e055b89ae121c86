// A registry key as the user names it on the command line: a root
// (HKLM, HKEY_LOCAL_MACHINE, HKCU, HKEY_CURRENT_USER, any letter case) and a
// path below it, "HKLM\Software\Wine\Drives".
#pragma once

#include <string>
#include <string_view>

#include "platform/registry/registry.h"

namespace lexmachine {

struct RegistryPath {
  platform::HKEY root = nullptr;
  std::string rootName;  // the long form, "HKEY_LOCAL_MACHINE"
  std::string subKey;    // below the root, without leading or doubled backslashes; empty for the root
};

// False, with the reason in `error`, for an unknown root or a key name
// longer than the registry allows. Empty components ("A\\B", "A\") are
// dropped, as the registry calls do.
bool ParseRegistryPath(std::string_view text, RegistryPath& path, std::string& error);

// "HKEY_LOCAL_MACHINE\Software\Wine", or just the root's name.
std::string FullName(const RegistryPath& path);

}  // namespace lexmachine
