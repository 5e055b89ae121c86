/*
 * Replaces the top folder of a several-disk kit by its DISK1, keeping the form of path the caller
 * gave. A Windows path is mapped to the host just for the checks and then extended as a Windows
 * path. Where a check fails, the source comes back unchanged.
 */
#include "setup/app/kit_source_folder.h"

#include <filesystem>

#include "platform/files/file_errors.h"
#include "platform/files/host_path_map.h"
#include "platform/files/windows_path.h"
#include "platform/text/ansi.h"

namespace {

// The host folder of the DISK1 below `hostFolder` that holds the kit file;
// empty when `hostFolder` has a kit file itself or no such DISK1.
std::string HostDiskOneWithKit(const std::string& hostFolder) {
  if (!platform::FindNameNoCase(hostFolder, "SETUP.KIT").empty()) return {};
  const std::string diskOne = platform::FindNameNoCase(hostFolder, "DISK1");
  if (diskOne.empty()) return {};
  const std::string diskFolder = (std::filesystem::path(hostFolder) / diskOne).string();
  // The error_code overload reports a file system error as "not a folder" instead of throwing.
  std::error_code failure;
  if (!std::filesystem::is_directory(diskFolder, failure)) return {};
  return platform::FindNameNoCase(diskFolder, "SETUP.KIT").empty() ? std::string() : diskOne;
}

}  // namespace

std::string KitSourceFolder(const std::string& source) {
  if (source.empty()) return source;
  const std::string ansi = platform::AnsiFromUtf8(source);
  if (platform::LooksLikeWindowsPath(ansi)) {
    platform::HostPath mapped;
    if (platform::MapWindowsPath(ansi, mapped) != platform::ERROR_SUCCESS || !mapped.exists) return source;
    const std::string diskOne = HostDiskOneWithKit(mapped.host);
    if (diskOne.empty()) return source;
    // The name is added as the disk spells it, so C:\KITS\TWO can become C:\KITS\TWO\Disk1.
    return source + (source.back() == '\\' ? "" : "\\") + diskOne;
  }
  const std::string diskOne = HostDiskOneWithKit(source);
  if (diskOne.empty()) return source;
  return (std::filesystem::path(source) / diskOne).string();
}
