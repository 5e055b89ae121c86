/*
 * Finds what an older build left in an output folder and deletes it on request. StaleFiles
 * collects the files that the old kit files there name and takes away the set the new plan will
 * write; RemoveStaleFiles then deletes the rest. StaleFiles has to run before the new kit is
 * written, because it reads the old kit file to learn what belonged to that build.
 */
#include "tools/lexkit/kit_stale.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>

#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"
#include "tools/lexkit/host_name_lookup.h"
#include "tools/lexkit/kit_medium.h"

namespace lexkit {
namespace {

namespace fs = std::filesystem;

// Splits at backslashes and joins with the host's separator: SUB\A.LE_ becomes SUB, then A.LE_.
// For the last piece the length passed to substr is huge and is cut at the end of the string.
fs::path HostPathOf(const std::string& storedName) {
  fs::path path;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = storedName.find('\\', start);
    path /= platform::Utf8FromAnsi(storedName.substr(start, slash - start));
    if (slash == std::string::npos) return path;
    start = slash + 1;
  }
}

std::set<fs::path> WrittenFiles(const KitPlan& plan, const fs::path& root) {
  std::set<fs::path> written;
  for (const PlannedEntry& entry : plan.entries) {
    // Normalised as the older paths are, since the two sets are compared by spelling alone.
    written.insert((DiskFolder(root, plan.disks.size(), entry.disk) / HostPathOf(entry.storedName)).lexically_normal());
  }
  written.insert((DiskFolder(root, plan.disks.size(), 1) / kKitFileName).lexically_normal());
  return written;
}

}  // namespace

std::vector<fs::path> StaleFiles(const KitPlan& plan, const fs::path& root) {
  std::vector<fs::path> stale;
  std::error_code failure;
  if (!fs::is_directory(root, failure)) return stale;
  const std::set<fs::path> written = WrittenFiles(plan, root);
  std::set<fs::path> older;
  // An older build lies flat (one disk) or in DISK1 ... DISKn.
  for (const std::string& kitName : {std::string(kKitFileName), "DISK1\\" + std::string(kKitFileName)}) {
    const std::optional<fs::path> kitFile = FindNoCase(root, kitName);
    CSetupKit kit;
    // A kit file that is absent or does not load adds nothing, so its files are left alone.
    if (!kitFile || !kit.Load(kitFile->string())) continue;
    older.insert(kitFile->lexically_normal());
    for (const CSetupFile& file : kit.GetFiles()) {
      // Uses the old kit's disk count, not the plan's, as the old layout may have been flat.
      const fs::path folder = DiskFolder(root, kit.GetDiskCount(), file.GetDisk());
      if (const std::optional<fs::path> path = FindNoCase(folder, file.GetName()); path) {
        if (fs::is_regular_file(*path, failure)) older.insert(path->lexically_normal());
      }
    }
  }
  for (const fs::path& path : older) {
    if (written.count(path) == 0) stale.push_back(path);
  }
  return stale;
}

bool RemoveStaleFiles(const std::vector<fs::path>& files, const fs::path& root, std::string& error) {
  std::error_code failure;
  for (const fs::path& file : files) {
    // A file that is already gone returns false without an error code and is no failure.
    if (!fs::remove(file, failure) && failure) {
      error = file.string() + ": cannot remove a file of the older build: " + failure.message();
      return false;
    }
    // Folders the removal empties go too, up to the kit's own folder.
    for (fs::path folder = file.parent_path(); folder != root && folder.string().size() > root.string().size();
         folder = folder.parent_path()) {
      // A folder that still holds something, or cannot be removed, ends the climb without failing
      // the call.
      if (!fs::is_empty(folder, failure) || failure || !fs::remove(folder, failure)) break;
    }
  }
  return true;
}

}  // namespace lexkit
