/*
 * Compares what a run needs with what its destination offers: package sizes are summed from the
 * kit, and the run's mode picks the folder whose free bytes are measured. A drive folder is
 * measured by its root; a UNC folder through a drive mapped to its share or, failing that, through
 * a new connection. Failed measurements become 0 in the folder results, so callers cannot tell
 * them from a full disk.
 */
#include "setup/engine/install_space.h"

#include <climits>
#include <vector>

#include "platform/files/current_directory.h"
#include "platform/files/disk_space.h"
#include "platform/files/drives.h"
#include "platform/files/network.h"
#include "platform/text/ansi.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/run_context.h"
#include "setup/engine/run_packages.h"
#include "setup/kit/setup_kit.h"

namespace {

constexpr std::uint32_t kDriveListBytes = 1024;
constexpr std::uint32_t kRemoteNameChars = 512;

bool IsUnc(const std::string& folder) { return folder.find("\\\\") != std::string::npos; }

std::uint64_t FolderFreeSpace(const std::string& folder) {
  return IsUnc(folder) ? GetUncFreeSpace(folder).value_or(0) : GetDriveFreeSpace(folder.substr(0, 3));
}

// The first factor is widened so that the whole product is formed in 64 bits: 64 sectors of 512
// bytes times 200000 clusters is 6553600000, more than 32 bits hold.
std::uint64_t MultiplyOut(std::uint32_t sectors, std::uint32_t bytes, std::uint32_t clusters) {
  return std::uint64_t{sectors} * bytes * clusters;
}

// An empty result means the query failed, while 0 means a full disk. A null root asks about the
// current directory's disk.
std::optional<std::uint64_t> MeasuredFreeSpace(const char* root) {
  std::uint32_t sectors = 0, bytes = 0, clusters = 0, total = 0;
  if (!platform::GetDiskFreeSpaceA(root, &sectors, &bytes, &clusters, &total)) return std::nullopt;
  return MultiplyOut(sectors, bytes, clusters);
}

// The drive root mapped to the share `path` lies on, if any.
std::string MappedDriveFor(const std::string& path) {
  std::vector<char> drives(kDriveListBytes, '\0');
  const std::uint32_t length = platform::GetLogicalDriveStringsA(kDriveListBytes, drives.data());
  // A length that reaches the buffer size means the list did not fit, so it is not walked.
  if (length == 0 || length >= kDriveListBytes) return std::string();
  const std::string upperPath = platform::AnsiToUpper(path);
  // The roots lie end to end, each closed by a null, and an empty one ends the list.
  for (const char* root = drives.data(); *root != '\0'; root += std::string(root).size() + 1) {
    if (platform::GetDriveTypeA(root) != platform::DRIVE_REMOTE) continue;
    const std::string localName = std::string(root).substr(0, 2);
    char remote[kRemoteNameChars] = {};
    std::uint32_t size = sizeof remote;
    if (platform::WNetGetConnectionA(localName.c_str(), remote, &size) != platform::NO_ERROR) continue;
    const std::string upperRemote = platform::AnsiToUpper(remote);
    // The backslash must follow the share name, or a drive on \\server\share would also match
    // \\server\share2\X.
    if (upperPath.compare(0, upperRemote.size(), upperRemote) == 0 &&
        upperPath.size() > upperRemote.size() && upperPath[upperRemote.size()] == '\\') {
      return root;
    }
  }
  return std::string();
}

}  // namespace

std::uint64_t GetDriveFreeSpace(const std::string& root) { return MeasuredFreeSpace(root.c_str()).value_or(0); }

std::uint64_t GetRequiredSpace(RunContext& run) {
  if (run.m_pKit == nullptr) return 0;
  std::uint64_t total = 0;
  for (const std::string& name : RunPackageNames(run)) total += run.m_pKit->GetPackageSize(name, false);
  return total;
}

// The shared-copy case probes for a writable folder by making and deleting a file. If it answers
// kNoWordDir, the space on C: is what gets measured.
std::string GetSpaceFolder(RunContext& run) {
  std::string folder;
  if (run.m_bAdminMode) {
    GetTemplateDir(run, folder);
  } else if (run.m_bSharedCopy) {
    GetWordDir(run, folder);
  } else {
    GetToolDir(run, folder);
  }
  return folder;
}

std::uint64_t GetFreeSpace(RunContext& run) {
  if (run.m_bAdminMode) return GetDestFreeSpace(run);
  return FolderFreeSpace(GetSpaceFolder(run));
}

std::uint64_t GetDestFreeSpace(const RunContext& run) {
  std::string folder;
  GetTemplateDir(run, folder);
  return FolderFreeSpace(folder);
}

std::string UncShareName(const std::string& path) {
  const std::size_t serverEnd = path.find('\\', 2);
  if (serverEnd == std::string::npos) return path;
  const std::size_t shareEnd = path.find('\\', serverEnd + 1);
  return shareEnd == std::string::npos ? path : path.substr(0, shareEnd);
}

std::optional<std::uint64_t> GetUncFreeSpace(const std::string& path) {
  std::vector<char> probe(kDriveListBytes, '\0');
  // MappedDriveFor answers empty both for an unreadable list and for no match, so an unreadable
  // list is ruled out here before a connection is tried.
  if (platform::GetLogicalDriveStringsA(kDriveListBytes, probe.data()) == 0) return std::nullopt;
  const std::string mapped = MappedDriveFor(path);
  if (!mapped.empty()) return MeasuredFreeSpace(mapped.c_str());
  const std::string share = UncShareName(path);
  platform::NETRESOURCEA resource;
  resource.dwType = platform::RESOURCETYPE_DISK;
  resource.lpRemoteName = share.c_str();
  if (platform::WNetAddConnection2A(&resource, nullptr, nullptr, 0) != platform::NO_ERROR) return std::nullopt;
  // Without the folder made current, the current drive is some other one.
  if (!platform::SetCurrentDirectoryA(path.c_str())) return std::nullopt;
  // The current directory is now the UNC folder, so a null root measures its share; the process
  // stays in that folder afterwards.
  return MeasuredFreeSpace(nullptr);
}

// A kilobyte is 1000 bytes here, rounded down: 1999 bytes show as 1. Larger counts than an int
// holds are capped at INT_MAX instead of turning negative.
int DisplayKilobytes(std::uint64_t bytes) {
  const std::uint64_t kilobytes = bytes / 1000;
  return kilobytes > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(kilobytes);
}
