// Windows paths of the programs (ANSI text, backslashes; forward slashes are
// accepted too) in their canonical full form: "C:\dir\file" or
// "\\server\share\dir\file". Parsing knows nothing of the host; mapping onto
// the machine image is in host_path_map.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct WindowsPath {
  // "C:" for a drive path, "\\server\share" for a UNC path.
  std::string root;
  char driveLetter = 0;  // upper-case 'A'..'Z', or 0 for UNC
  std::string server;    // UNC only
  std::string share;     // UNC only
  std::vector<std::string> components;  // below the root, "." and ".." applied

  bool IsUnc() const { return driveLetter == 0; }
  // "C:\" or "\\server\share\".
  std::string RootWithBackslash() const;
  // "C:\dir\file", "C:\" for the root itself.
  std::string Full() const;
};

// Parses `path`, resolving a relative path, a root-relative "\dir" and a
// drive-relative "D:dir" against `currentDirectory` (itself a full path, or
// empty to accept only absolute paths). ".." never climbs above the root; "."
// and repeated separators are dropped. Returns ERROR_SUCCESS, or
// ERROR_INVALID_NAME for an empty path or a component holding a character that
// Windows forbids in names (control characters, : * ? " < > |), or
// ERROR_BAD_PATHNAME for a UNC path without server or share.
long ParseWindowsPath(std::string_view path, std::string_view currentDirectory,
                      WindowsPath& result);

// Whether a folder given on the command line is a Windows path (a drive
// letter and colon, a UNC path, or a relative path with backslashes) rather
// than a host path ("/home/...", "./disk1", "kit").
bool LooksLikeWindowsPath(std::string_view text);

}  // namespace platform
