// The kit's walks over its packages. Every step works on the kit's package in
// place, together with the kit's files and run (package_in_run.h): the steps
// only read the package, so nothing a step does reaches the kit, and the
// user-interface thread may query the kit while the worker installs.
#include <functional>

#include "setup/kit/package_in_run.h"
#include "setup/kit/setup_kit.h"

namespace {

using PackageStep = std::function<bool(const PackageInRun& package)>;

// Applies `step` to every package (of that name, when given) until
// a step answers `stopOn`; returns `stopOn` then, else the opposite. The
// file array is asked for (and so built) only when a package is visited.
bool VisitUntil(const CSetupKit& kit, const std::string* name, bool stopOn, const PackageStep& step) {
  for (const CSetupPackage& package : kit.GetPackages()) {
    if (name != nullptr && package.GetName() != *name) continue;
    if (step(PackageInRun{package, &kit.GetFiles(), kit.GetEntryServices()}) == stopOn) return stopOn;
  }
  return !stopOn;
}

std::uint32_t SumSizes(const CSetupKit& kit, const std::string* name, bool full) {
  std::uint32_t total = 0;
  VisitUntil(kit, name, false, [&](const PackageInRun& package) {
    total += package_work::GetSize(package, full);  // 32-bit and wrapping, as the kit counts
    return true;
  });
  return total;
}

}  // namespace

bool CSetupKit::InstallDisk(std::uint16_t disk, CSetupStatus& status) const {
  return VisitUntil(*this, nullptr, false,
                    [&](const PackageInRun& package) { return package_work::InstallDisk(package, disk, status); });
}

bool CSetupKit::InstallPackageDisk(const std::string& name, std::uint16_t disk,
                                   CSetupStatus& status) const {
  return VisitUntil(*this, &name, false,
                    [&](const PackageInRun& package) { return package_work::InstallDisk(package, disk, status); });
}

bool CSetupKit::RemoveAll() const {
  return VisitUntil(*this, nullptr, false,
                    [](const PackageInRun& package) { return package_work::Remove(package); });
}

bool CSetupKit::RemovePackage(const std::string& name) const {
  return VisitUntil(*this, &name, false,
                    [](const PackageInRun& package) { return package_work::Remove(package); });
}

std::uint32_t CSetupKit::GetPackageSize(const std::string& name, bool full) const {
  return SumSizes(*this, &name, full);
}

std::uint32_t CSetupKit::GetTotalSize(bool full) const {
  return SumSizes(*this, nullptr, full);
}

bool CSetupKit::PackageHasFilePresent(const std::string& name) const {
  return VisitUntil(*this, &name, true,
                    [](const PackageInRun& package) { return package_work::HasFilePresent(package); });
}

bool CSetupKit::AnyFilePresent() const {
  return VisitUntil(*this, nullptr, true,
                    [](const PackageInRun& package) { return package_work::HasFilePresent(package); });
}

bool CSetupKit::IsPackageInstalled(const std::string& name) const {
  return VisitUntil(*this, &name, true,
                    [](const PackageInRun& package) { return package_work::IsInstalled(package); });
}

bool CSetupKit::GetSpellingLanguages(std::uint32_t& first, std::uint32_t& second) const {
  for (const CSetupPackage& package : m_packages) {
    if (package.GetName() != "Spelling") continue;
    return package_work::GetSpellingLanguages(package, first, second);
  }
  return false;
}
