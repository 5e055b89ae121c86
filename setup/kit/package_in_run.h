// A package as its operations work on it: the kit's package itself, read in
// place, with the kit's files and the run it serves. The kit's walks hand
// their packages over this way instead of as copies pointed at the files (a
// package of 1,000 word keys is not copied for every walk): the operations
// only read the package, so nothing they do reaches the kit either way. A
// package's own operations use it with the files and run set on it.
#pragma once

#include <cstdint>

#include "setup/kit/setup_file.h"
#include "setup/kit/setup_package.h"

class CSetupStatus;
class KitEntryServices;

struct PackageInRun {
  const CSetupPackage& package;
  const CSetupFileArray* files;     // null: no entries are visited
  const KitEntryServices* services;  // null: no run (an empty proofing folder)
};

// The package operations of setup_package.h, with the same meanings.
namespace package_work {
bool InstallDisk(const PackageInRun& work, std::uint16_t disk, CSetupStatus& status);
std::uint32_t GetSize(const PackageInRun& work, bool full);
bool HasFilePresent(const PackageInRun& work);
bool Remove(const PackageInRun& work);
bool IsInstalled(const PackageInRun& work);
bool GetSpellingLanguages(const CSetupPackage& package, std::uint32_t& first, std::uint32_t& second);
}  // namespace package_work
