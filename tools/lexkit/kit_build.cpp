#include "tools/lexkit/kit_build.h"

#include "setup/kit/setup_kit.h"
#include "tools/lexkit/kit_confinement_report.h"
#include "tools/lexkit/kit_manifest.h"
#include "tools/lexkit/kit_medium.h"

namespace lexkit {

BuildResult BuildKitMedium(const std::filesystem::path& manifestPath, const std::filesystem::path& outDir,
                           const PlanOptions& options, KitPlan& plan, std::string& error) {
  KitManifest manifest;
  if (!ReadKitManifest(manifestPath, manifest, error) ||
      !PlanKit(manifest, manifestPath.string(), options, plan, error)) {
    return BuildResult::kInputError;
  }
  // A kit lexinstall would refuse is not laid out at all.
  CSetupKit kit;
  FillKit(plan, kit);
  if (const std::vector<std::string> problems = KitConfinementProblems(kit); !problems.empty()) {
    error = manifestPath.string() + ": " + problems.front();
    return BuildResult::kInputError;
  }
  return WriteKitMedium(plan, outDir, error) ? BuildResult::kBuilt : BuildResult::kOutputError;
}

}  // namespace lexkit
