// The drives of the machine image: the links x: in its dosdevices/ folder,
// typed by HKLM\Software\Wine\Drives.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

inline constexpr std::uint32_t DRIVE_UNKNOWN = 0;
inline constexpr std::uint32_t DRIVE_NO_ROOT_DIR = 1;
inline constexpr std::uint32_t DRIVE_REMOVABLE = 2;
inline constexpr std::uint32_t DRIVE_FIXED = 3;
inline constexpr std::uint32_t DRIVE_REMOTE = 4;
inline constexpr std::uint32_t DRIVE_CDROM = 5;
inline constexpr std::uint32_t DRIVE_RAMDISK = 6;

// Type of the drive of `rootPathName` ("C:\", "C:", "\\server\share\", null
// for the current folder's drive). A drive without a link is
// DRIVE_NO_ROOT_DIR; a linked drive without a type is removable for a: and
// b:, fixed otherwise, as Wine does; an existing share is DRIVE_REMOTE; text
// that names no drive is DRIVE_UNKNOWN.
std::uint32_t GetDriveTypeA(const char* rootPathName);

// GetDriveTypeA for drive `letter` whose link was just seen to exist (a path
// on it was mapped): the same answer without looking at the link again.
std::uint32_t LinkedDriveType(char letter);

// "A:\<0>C:\<0>...<0><0>" for every drive link of the image, in letter order.
// Returns the length without the final zero; when `size` is too small,
// the size needed (final zero included) and nothing copied; 0 with the last
// error when no image is current.
std::uint32_t GetLogicalDriveStringsA(std::uint32_t size, char* buffer);

// Bit n set for every drive letter 'A'+n that has a link.
std::uint32_t GetLogicalDrives();

// Host path of the link of `letter` (dosdevices/x:), whether or not it exists.
std::string DriveLinkPath(char letter);

// Writes HKLM\Software\Wine\Drives "x:" = type ("hd", "cdrom", "floppy",
// "network", "ramdisk"). Returns a registry error code.
long SetDriveTypeName(char letter, const std::string& typeName);

}  // namespace platform
