// Where a module named by a Windows path lies on the host: a drive path
// "X:\..." goes through the machine image's dosdevices/x: link, a UNC path
// "\\server\share\..." through dosdevices/unc/, and each component is matched
// without regard to case, as Windows names are. A path that already is a host
// path (it starts with '/') is taken as it is.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Empty when there is no current machine image, the path is relative or
// malformed, or a component is missing.
std::optional<std::string> HostPathForModule(const std::string& windowsPath);

}  // namespace platform
