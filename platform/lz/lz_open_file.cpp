/*
 * Opens an LZ handle from a Windows path: the path is mapped to a host path, a missing source is
 * looked up under its compressed name, and LZOpenHostFile does the open. Failures found before
 * that call set nErrCode and return LZERROR_BADINHANDLE.
 */
#include <string>

#include "platform/files/drives.h"
#include "platform/files/host_path_map.h"
#include "platform/lz/host_file.h"
#include "platform/lz/lzexpand.h"
#include "platform/win_types.h"

namespace platform {
namespace {

constexpr std::uint16_t kAccessMask = 0x0003;

bool OpensForReadingOnly(std::uint16_t style) { return !(style & OF_CREATE) && (style & kAccessMask) == OF_READ; }

}  // namespace

int LZOpenFileA(const char* fileName, OFSTRUCT* reOpenBuff, std::uint16_t style) {
  OFSTRUCT scratch;
  // The scratch report lets the code below fill in fields without testing for null.
  OFSTRUCT& report = reOpenBuff ? *reOpenBuff : scratch;
  report = OFSTRUCT{};
  if (fileName == nullptr) {
    report.nErrCode = static_cast<std::uint16_t>(ERROR_INVALID_PARAMETER);
    return static_cast<int>(LZERROR_BADINHANDLE);
  }
  HostPath path;
  long mapped = MapWindowsPath(fileName, path);
  if (mapped == ERROR_SUCCESS && !path.exists && OpensForReadingOnly(style)) {
    // Kits may carry only the compressed name: README.TX_ for README.TXT.
    HostPath compressed;
    // When the compressed name is not there either, path keeps the original name for the report
    // and the open.
    if (MapWindowsPath(CompressedFileName(fileName), compressed) == ERROR_SUCCESS && compressed.exists) {
      path = compressed;
    }
  }
  if (mapped != ERROR_SUCCESS) {
    report.nErrCode = static_cast<std::uint16_t>(mapped);
    return static_cast<int>(LZERROR_BADINHANDLE);
  }
  report.szPathName = path.windows.Full();
  // A missing file in an existing folder passes, since OF_CREATE may make it; otherwise the open
  // itself fails and reports it.
  if (!path.exists && !path.parentExists) {
    report.nErrCode = static_cast<std::uint16_t>(ERROR_PATH_NOT_FOUND);
    return static_cast<int>(LZERROR_BADINHANDLE);
  }
  // The mapping has just found the drive's link; a share is never fixed.
  report.fFixedDisk = !path.windows.IsUnc() && LinkedDriveType(path.windows.driveLetter) == DRIVE_FIXED;
  return LZOpenHostFile(path.host, &report, style);
}

}  // namespace platform
