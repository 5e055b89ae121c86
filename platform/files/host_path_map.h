// Windows paths onto the host folders of the current machine image, and
// back. A drive letter goes through the image's dosdevices/x: link, a UNC
// path through dosdevices/unc/server/share. Names match without regard to
// letter case, in the ANSI code page's case folding, so "SETUP.KIT" finds
// Setup.kit; a name that does not exist yet keeps the case it is given. Host
// names are the UTF-8 form of the ANSI names (in the code page of the image's
// locale), as Wine stores them.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/windows_path.h"

namespace platform {

struct HostPath {
  WindowsPath windows;  // the canonical Windows form
  std::string host;     // host path, existing names in their on-disk case
  bool exists = false;  // whether `host` names an existing entry
  bool parentExists = false;  // whether the folder holding it exists
};

// Maps `path` (full, relative to the process's current folder, see
// current_directory.h) onto the current image. Returns ERROR_SUCCESS, the
// parse errors of ParseWindowsPath, ERROR_PATH_NOT_FOUND when no image is
// current or the drive has no link, ERROR_NOT_READY when the link points
// nowhere (a drive without its medium), ERROR_BAD_NETPATH for a missing UNC
// server and ERROR_BAD_NET_NAME for a missing share. A missing file below an
// existing root is no error: `exists` tells.
long MapWindowsPath(std::string_view path, HostPath& result);

// MapWindowsPath for a path that must name an existing file or folder:
// ERROR_FILE_NOT_FOUND when it is missing, ERROR_PATH_NOT_FOUND when the
// folder holding it is missing too.
long MapExistingWindowsPath(std::string_view path, HostPath& result);

// Host path of the root of `path` (the drive link dosdevices/x:, or the share
// folder found without regard to case); ERROR_SUCCESS or an error as above.
long HostRootOf(const WindowsPath& path, std::string& hostRoot);

// The on-disk name in host folder `folder` that matches the ANSI `name`
// without regard to case (an exact match first); empty when none does.
std::string FindNameNoCase(const std::string& folder, std::string_view name);

// The Windows path under which the program sees the host path `hostPath`
// (relative host paths are taken from the host's working folder): the drive
// whose link target is the longest prefix of it (Wine's z: -> / included).
// On failure returns false with a message naming the path in `error`.
bool WindowsPathFromHost(const std::string& hostPath, std::string& windowsPath,
                         std::string& error);

}  // namespace platform
