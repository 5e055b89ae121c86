// The `reg` subcommands on the current machine image's hives. Each returns
// what to print and the exit code; `viewAccess` is 0 (the 32-bit view the
// setup programs see: on a 64-bit image HKLM\Software\X is
// Software\Wow6432Node\X) or KEY_WOW64_64KEY. A value named "@" on the
// command line is the key's default value, as regedit writes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/lexmachine/outcome.h"
#include "tools/lexmachine/registry_path.h"

namespace lexmachine {

// A key's subkeys and values, or one value:
//   HKEY_CURRENT_USER\Software\Wine
//       Version    REG_SZ    win95
//       [Drives]
Outcome QueryRegistry(const RegistryPath& path, const std::optional<std::string>& valueName,
                      std::uint32_t viewAccess);

// Creates the key when needed and sets the value.
Outcome SetRegistryValue(const RegistryPath& path, const std::string& valueName, std::uint32_t type,
                         const std::vector<std::string>& data, std::uint32_t viewAccess);

// Deletes one value, or the key itself. A key that still has subkeys is
// refused (exit 5), as the registry refuses it: its subkeys go first.
Outcome DeleteRegistry(const RegistryPath& path, const std::optional<std::string>& valueName,
                       std::uint32_t viewAccess);

// The REGEDIT4 text of the key and its subtree: in `output`, or written to
// `outputFile` when one is given. The text is ANSI (Windows-1252), as regedit
// reads it, wherever it goes.
Outcome ExportRegistry(const RegistryPath& path, const std::optional<std::string>& outputFile,
                       std::uint32_t viewAccess);

}  // namespace lexmachine
