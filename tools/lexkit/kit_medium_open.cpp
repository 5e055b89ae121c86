/*
 * Looks for the kit file in the given folder, then in its DISK1, and loads the one found first.
 */
#include "tools/lexkit/kit_medium_open.h"

#include <optional>

#include "tools/lexkit/host_name_lookup.h"
#include "tools/lexkit/kit_plan.h"

namespace lexkit {

bool OpenKitMedium(const std::filesystem::path& kitDir, CSetupKit& kit, std::filesystem::path& kitFile,
                   std::string& error) {
  std::optional<std::filesystem::path> found = FindNoCase(kitDir, kKitFileName);
  if (!found) found = FindNoCase(kitDir, std::string("DISK1\\") + kKitFileName);
  if (!found) {
    error = kitDir.string() + ": no " + kKitFileName + " here or in DISK1";
    return false;
  }
  if (!kit.Load(found->string())) {
    error = found->string() + ": not a readable kit file";
    return false;
  }
  // Set last, so a failed load leaves the caller's kitFile as it was.
  kitFile = *found;
  return true;
}

}  // namespace lexkit
