// Free and total space of a drive or share of the machine image, from the
// host file system its root maps to.
//
// The Win32 call reports clusters in 32-bit counts; whoever multiplies them
// out must do so in 64 bits. GetDiskFreeBytes is the call to compare byte
// counts with.
#pragma once

#include <cstdint>

namespace platform {

// `rootPathName` is a drive root ("C:\", also "C:"), a share root
// ("\\server\share\") or null for the current folder's root; any deeper path
// counts as its root. Bytes per sector is 512; the cluster is the host file
// system's fragment size. Counts are clamped as Windows does: on a Windows 95
// family version the volume never shows more than 2 GB (free and total), on
// NT the cluster counts stop at 0xFFFFFFFF.
bool GetDiskFreeSpaceA(const char* rootPathName, std::uint32_t* sectorsPerCluster,
                       std::uint32_t* bytesPerSector, std::uint32_t* numberOfFreeClusters,
                       std::uint32_t* totalNumberOfClusters);

// Byte counts in 64 bits, like GetDiskFreeSpaceExA: free to this user, total,
// free in all. `directoryName` may be any folder of the drive, or null.
bool GetDiskFreeSpaceExA(const char* directoryName, std::uint64_t* freeBytesAvailable,
                         std::uint64_t* totalNumberOfBytes, std::uint64_t* totalNumberOfFreeBytes);

// Bytes free to this user on the drive of `path` (any Windows path); 0 when
// the drive cannot be asked.
std::uint64_t GetDiskFreeBytes(const char* path);

// 32-bit byte counts multiplied out of the Win32 call, saturating at
// 0xFFFFFFFF instead of wrapping.
std::uint32_t ClusterBytesClamped(std::uint32_t sectorsPerCluster, std::uint32_t bytesPerSector,
                                  std::uint32_t clusters);

}  // namespace platform
