// Finding a kit's file on a host folder as Windows would: each component of
// the backslash-separated Windows-1252 name matches a host entry without
// regard to case.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace lexkit {

// The host path of `windowsName` (e.g. "SUB\README.TX_") below `folder`, or
// nothing when some component has no match. An exact match wins over others
// that differ in case only.
std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& folder,
                                                std::string_view windowsName);

}  // namespace lexkit
