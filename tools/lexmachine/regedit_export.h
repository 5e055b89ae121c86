// The REGEDIT4 text that regedit imports: "REGEDIT4", then one block per key
// ("[HKEY_LOCAL_MACHINE\...]" and its values, a blank line after each), lines
// ended by CR LF, text in the ANSI code page. Strings are written as
// "name"="data" with backslash and double quote escaped; a DWORD as
// dword:0000abcd; anything else, and strings that cannot stand on one line
// (a line break or zero inside), as hex: or hex(N): byte lists, wrapped with
// a backslash so that no line is longer than 80 characters.
#pragma once

#include <cstdint>
#include <string>

#include "tools/lexmachine/registry_path.h"
#include "tools/lexmachine/registry_reader.h"

namespace lexmachine {

// One value line (or lines, when a byte list wraps), without the final CR LF.
std::string RegeditValueText(const NamedValue& value);

// "REGEDIT4" and the blocks of `path` and every key below it, depth first,
// subkeys in the registry's order. `viewAccess` is 0 or KEY_WOW64_64KEY.
// Returns a registry error code.
long ExportRegedit(const RegistryPath& path, std::uint32_t viewAccess, std::string& text);

}  // namespace lexmachine
