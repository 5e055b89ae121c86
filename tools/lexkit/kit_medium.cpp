/*
 * Turns a finished kit plan into folders of files on the host. WriteKitMedium works out an entry's
 * target from its disk number and stored name, has StoreEntry copy or compress the payload there,
 * then fills a CSetupKit from the same plan and saves it on disk 1. The first failure ends the run
 * with its message in error, and files written before it stay.
 */
#include "tools/lexkit/kit_medium.h"

#include <set>
#include <system_error>

#include "platform/lz/host_file.h"
#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"

namespace lexkit {
namespace {

// Kit names are Windows-1252 with backslashes; host names are UTF-8 with slashes.
std::filesystem::path HostRelativePath(const std::string& storedName) {
  std::filesystem::path path;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = storedName.find('\\', start);
    // For the last component slash is npos, and substr cuts the huge count to what is left of the
    // name: SUB\X.DLL gives SUB, then X.DLL.
    path /= platform::Utf8FromAnsi(storedName.substr(start, slash - start));
    if (slash == std::string::npos) {
      return path;
    }
    start = slash + 1;
  }
}

bool StoreEntry(const PlannedEntry& entry, const std::filesystem::path& target, std::string& error) {
  std::error_code failure;
  std::filesystem::create_directories(target.parent_path(), failure);
  if (failure) {
    error = target.parent_path().string() + ": cannot create the folder: " + failure.message();
    return false;
  }
  if (entry.compressed) {
    const long written = platform::CompressFile(entry.source.string(), target.string());
    if (written < 0) {
      error = target.string() + ": cannot write the compressed file (LZ error " + std::to_string(written) + ")";
      return false;
    }
    return true;
  }
  std::filesystem::copy_file(entry.source, target, std::filesystem::copy_options::overwrite_existing, failure);
  if (failure) {
    error = target.string() + ": cannot copy " + entry.source.string() + ": " + failure.message();
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path DiskFolder(const std::filesystem::path& root, std::size_t diskCount,
                                 std::size_t disk) {
  return diskCount <= 1 ? root : root / ("DISK" + std::to_string(disk));
}

bool WriteKitMedium(const KitPlan& plan, const std::filesystem::path& root, std::string& error) {
  // An entry shared by several packages is one file entry already; one
  // payload stored for several destinations is written once.
  std::set<std::filesystem::path> written;
  for (const PlannedEntry& entry : plan.entries) {
    const std::filesystem::path target =
        DiskFolder(root, plan.disks.size(), entry.disk) / HostRelativePath(entry.storedName);
    // insert runs first, so a target met again has second false and is skipped without touching
    // the disk.
    if (written.insert(target).second && !StoreEntry(entry, target, error)) {
      return false;
    }
  }
  // Saving the kit last means a payload failure returns before the kit file is touched. The folder
  // is made here too, since a plan with no entry on disk 1 has not created it yet.
  const std::filesystem::path firstDisk = DiskFolder(root, plan.disks.size(), 1);
  std::error_code failure;
  std::filesystem::create_directories(firstDisk, failure);
  CSetupKit kit;
  FillKit(plan, kit);
  const std::filesystem::path kitPath = firstDisk / kKitFileName;
  if (failure || !kit.Save(kitPath.string())) {
    error = kitPath.string() + ": cannot write the kit file";
    return false;
  }
  return true;
}

}  // namespace lexkit
