// One call from a manifest file to a medium on disk: read, plan, write. For
// lexkit's build command and for tests elsewhere that need a real kit (for
// example the sample kits in examples/kits) laid out in a temporary folder.
#pragma once

#include <filesystem>
#include <string>

#include "tools/lexkit/kit_plan.h"

namespace lexkit {

enum class BuildResult {
  kBuilt,
  kInputError,   // the manifest or a payload is wrong or unreadable
  kOutputError,  // the medium could not be written
};

// Builds the kit `manifestPath` describes into `outDir` (DISK1 ... DISKn for
// several disks). On failure `error` holds one line; `plan` is what was
// planned (complete when the result is kBuilt).
BuildResult BuildKitMedium(const std::filesystem::path& manifestPath, const std::filesystem::path& outDir,
                           const PlanOptions& options, KitPlan& plan, std::string& error);

}  // namespace lexkit
