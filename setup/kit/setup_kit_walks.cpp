// The kit's walks over its packages. Every step works on a fresh copy of the
// package pointed at the kit's files, so nothing a step does reaches the kit,
// and the user-interface thread may query the kit while the worker installs.
#include <functional>

#include "setup/kit/setup_kit.h"

namespace {

using PackageStep = std::function<bool(CSetupPackage& copy)>;

// Applies `step` to a copy of every package (of that name, when given) until
// a step answers `stopOn`; returns `stopOn` then, else the opposite. The
// file array is asked for (and so built) only when a package is visited.
bool VisitUntil(const CSetupKit& kit, const std::string* name, bool stopOn, const PackageStep& step) {
  for (const CSetupPackage& package : kit.GetPackages()) {
    if (name != nullptr && package.GetName() != *name) continue;
    CSetupPackage copy(package);
    copy.SetFileArray(&kit.GetFiles());
    copy.SetEntryServices(kit.GetEntryServices());
    if (step(copy) == stopOn) return stopOn;
  }
  return !stopOn;
}

std::uint32_t SumSizes(const CSetupKit& kit, const std::string* name, bool full) {
  std::uint32_t total = 0;
  VisitUntil(kit, name, false, [&](CSetupPackage& copy) {
    total += copy.GetSize(full);  // 32-bit and wrapping, as the kit counts
    return true;
  });
  return total;
}

}  // namespace

bool CSetupKit::InstallDisk(std::uint16_t disk, CSetupStatus& status) const {
  return VisitUntil(*this, nullptr, false,
                    [&](CSetupPackage& copy) { return copy.InstallDisk(disk, status); });
}

bool CSetupKit::InstallPackageDisk(const std::string& name, std::uint16_t disk,
                                   CSetupStatus& status) const {
  return VisitUntil(*this, &name, false,
                    [&](CSetupPackage& copy) { return copy.InstallDisk(disk, status); });
}

bool CSetupKit::RemoveAll() const {
  return VisitUntil(*this, nullptr, false,
                    [](CSetupPackage& copy) { return copy.Remove(); });
}

bool CSetupKit::RemovePackage(const std::string& name) const {
  return VisitUntil(*this, &name, false,
                    [](CSetupPackage& copy) { return copy.Remove(); });
}

std::uint32_t CSetupKit::GetPackageSize(const std::string& name, bool full) const {
  return SumSizes(*this, &name, full);
}

std::uint32_t CSetupKit::GetTotalSize(bool full) const {
  return SumSizes(*this, nullptr, full);
}

bool CSetupKit::PackageHasFilePresent(const std::string& name) const {
  return VisitUntil(*this, &name, true,
                    [](CSetupPackage& copy) { return copy.HasFilePresent(); });
}

bool CSetupKit::AnyFilePresent() const {
  return VisitUntil(*this, nullptr, true,
                    [](CSetupPackage& copy) { return copy.HasFilePresent(); });
}

bool CSetupKit::IsPackageInstalled(const std::string& name) const {
  return VisitUntil(*this, &name, true,
                    [](CSetupPackage& copy) { return copy.IsInstalled(); });
}

bool CSetupKit::GetSpellingLanguages(std::uint32_t& first, std::uint32_t& second) const {
  for (const CSetupPackage& package : m_packages) {
    if (package.GetName() != "Spelling") continue;
    CSetupPackage copy(package);
    copy.SetFileArray(&GetFiles());
    copy.SetEntryServices(m_pServices);
    return copy.GetSpellingLanguages(first, second);
  }
  return false;
}
