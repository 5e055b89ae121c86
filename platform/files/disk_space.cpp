/*
 * Answers free-space queries by running statvfs on the host folder behind a path's root. QueryRoot
 * fills a HostSpace in host clusters; GetDiskFreeSpaceA turns that into sectors and 32-bit counts,
 * GetDiskFreeSpaceExA into 64-bit byte counts, on which GetDiskFreeBytes rests. When a query
 * fails, the last error is set and the output parameters stay untouched.
 */
#include "platform/files/disk_space.h"

#include <sys/statvfs.h>

#include <algorithm>

#include "platform/files/current_directory.h"
#include "platform/files/file_errors.h"
#include "platform/files/host_path_map.h"
#include "platform/files/windows_version.h"

namespace platform {

namespace {

constexpr std::uint32_t kBytesPerSector = 512;
// Windows 95 OSR2 and later never show a volume larger than this.
constexpr std::uint64_t kWin9xLargestVolume = 0x7FFFFFFF;

struct HostSpace {
  std::uint64_t clusterBytes = 0;
  std::uint64_t totalClusters = 0;
  std::uint64_t freeClusters = 0;      // free to this user
  std::uint64_t allFreeClusters = 0;   // free in all
};

bool Fail(long error) {
  SetLastError(error);
  return false;
}

// statvfs of the host folder that the root of `path` maps to.
bool QueryRoot(const char* path, HostSpace& space) {
  WindowsPath parsed;
  // Null stands for the current folder, which also serves as the base for a relative path.
  const std::string text = path == nullptr ? CurrentDirectory() : std::string(path);
  long error = ParseWindowsPath(text, CurrentDirectory(), parsed);
  if (error != ERROR_SUCCESS) return Fail(error);
  std::string hostRoot;
  error = HostRootOf(parsed, hostRoot);
  if (error != ERROR_SUCCESS) return Fail(error);
  struct statvfs info {};
  if (::statvfs(hostRoot.c_str(), &info) != 0) return Fail(WinErrorFromErrno(errno));
  // POSIX counts f_blocks, f_bfree and f_bavail in f_frsize units, so f_bsize is only the fallback
  // for a host that leaves f_frsize at zero.
  space.clusterBytes = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
  // GetDiskFreeSpaceA divides by values derived from this size, so zero must not get past here.
  if (space.clusterBytes == 0) return Fail(ERROR_NOT_READY);
  space.totalClusters = info.f_blocks;
  space.freeClusters = info.f_bavail;
  space.allFreeClusters = info.f_bfree;
  return true;
}

std::uint32_t ClampTo32(std::uint64_t value) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 0xFFFFFFFFu));
}

}  // namespace

bool GetDiskFreeSpaceA(const char* rootPathName, std::uint32_t* sectorsPerCluster,
                       std::uint32_t* bytesPerSector, std::uint32_t* numberOfFreeClusters,
                       std::uint32_t* totalNumberOfClusters) {
  HostSpace space;
  if (!QueryRoot(rootPathName, space)) return false;
  // A cluster smaller than 512 bytes becomes one sector of its own size, which keeps the sector
  // count at 1 or more. A 4096-byte cluster gives 8 sectors of 512.
  std::uint64_t sectorBytes = std::min<std::uint64_t>(kBytesPerSector, space.clusterBytes);
  std::uint64_t sectors = space.clusterBytes / sectorBytes;
  // Rescales the counts for cluster sizes that are no multiple of 512: 1000 bytes give one
  // 512-byte sector, so 100 host clusters are reported as 100000 / 512 = 195.
  std::uint64_t total = space.totalClusters * space.clusterBytes / (sectors * sectorBytes);
  std::uint64_t free = space.freeClusters * space.clusterBytes / (sectors * sectorBytes);
  if (IsWin9xFamily()) {
    // With 4096-byte clusters the limit is 2147483647 / 4096 = 524287 clusters.
    const std::uint64_t largest = kWin9xLargestVolume / (sectors * sectorBytes);
    total = std::min(total, largest);
    free = std::min(free, largest);
  }
  if (sectorsPerCluster != nullptr) *sectorsPerCluster = ClampTo32(sectors);
  if (bytesPerSector != nullptr) *bytesPerSector = ClampTo32(sectorBytes);
  if (numberOfFreeClusters != nullptr) *numberOfFreeClusters = ClampTo32(free);
  if (totalNumberOfClusters != nullptr) *totalNumberOfClusters = ClampTo32(total);
  return true;
}

bool GetDiskFreeSpaceExA(const char* directoryName, std::uint64_t* freeBytesAvailable,
                         std::uint64_t* totalNumberOfBytes, std::uint64_t* totalNumberOfFreeBytes) {
  HostSpace space;
  if (!QueryRoot(directoryName, space)) return false;
  if (freeBytesAvailable != nullptr) *freeBytesAvailable = space.freeClusters * space.clusterBytes;
  if (totalNumberOfBytes != nullptr) *totalNumberOfBytes = space.totalClusters * space.clusterBytes;
  if (totalNumberOfFreeBytes != nullptr) {
    *totalNumberOfFreeBytes = space.allFreeClusters * space.clusterBytes;
  }
  return true;
}

std::uint64_t GetDiskFreeBytes(const char* path) {
  std::uint64_t free = 0;
  // A result of 0 can mean a full drive as well as a failed query.
  return GetDiskFreeSpaceExA(path, &free, nullptr, nullptr) ? free : 0;
}

std::uint32_t ClusterBytesClamped(std::uint32_t sectorsPerCluster, std::uint32_t bytesPerSector,
                                  std::uint32_t clusters) {
  // Two 32-bit factors can pass 32 bits; the quotient below is then 0, and a non-zero cluster
  // count saturates.
  const std::uint64_t bytes = std::uint64_t{sectorsPerCluster} * bytesPerSector;
  // Dividing first keeps the test itself from overflowing.
  if (bytes != 0 && clusters > 0xFFFFFFFFu / bytes) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(bytes * clusters);
}

}  // namespace platform
