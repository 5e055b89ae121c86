#include "setup/engine/run_leftovers.h"

#include <set>
#include <string>
#include <unordered_set>

#include "platform/files/host/stray_temporaries.h"
#include "platform/files/host_path_map.h"
#include "platform/machine/machine_image.h"
#include "platform/win_types.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/run_context.h"
#include "setup/kit/path_text.h"
#include "setup/kit/setup_kit.h"

namespace {

// The Windows folders of the run: the macros' own and each destination's
// (a destination may lie in a folder below its macro's), with their
// backslash, each once.
std::set<std::string> DestinationFolders(RunContext& run, const CSetupKit& kit) {
  std::set<std::string> folders;
  std::string folder;
  GetToolDir(run, folder);
  folders.insert(folder);
  GetWordDir(run, folder);
  folders.insert(folder);
  GetTemplateDir(run, folder);
  folders.insert(folder);
  // A destination that ends in a macro gets the entry's name appended; for a
  // name without a backslash or a macro sign its folder is the pattern's
  // alone, found once for all the entries that share it.
  std::unordered_set<std::string> patternsSeen;
  for (const CSetupFile& stored : kit.GetFiles()) {
    const std::string& pattern = stored.GetDestination();
    const bool folderOfPattern = !pattern.empty() && pattern.back() == '%' &&
                                 stored.GetName().find_first_of("\\%") == std::string::npos;
    if (folderOfPattern && !patternsSeen.insert(pattern).second) continue;
    CSetupFile entry(stored);
    entry.SetEntryServices(kit.GetEntryServices());
    std::string dest;
    entry.GetDestPath(dest);
    folders.insert(FolderWithBackslash(dest));
  }
  return folders;
}

}  // namespace

int RemoveRunLeftovers(RunContext& run, const CSetupKit& kit) {
  std::set<std::string> hostFolders;
  for (std::string folder : DestinationFolders(run, kit)) {
    while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();  // "C:\" stays a drive's root
    platform::HostPath mapped;
    if (folder.empty() || platform::MapWindowsPath(folder, mapped) != platform::ERROR_SUCCESS || !mapped.exists) {
      continue;
    }
    hostFolders.insert(mapped.host);
  }
  if (const platform::MachineImage* image = platform::MachineImage::Current()) hostFolders.insert(image->Root());
  int removed = 0;
  for (const std::string& folder : hostFolders) removed += platform::RemoveStrayTemporaries(folder);
  return removed;
}
