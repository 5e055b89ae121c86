// Removing a registration's key without taking what others keep in it: a kit
// names its key freely, and the key it names may well be one that holds other
// programs' values (SOFTWARE\Zivuduvad\Windows\CurrentVersion with its
// CommonFilesDir) or another registration's subkeys.
#pragma once

#include <string>
#include <vector>

#include "platform/registry/registry.h"

enum class KeyRemoval {
  kGone,    // deleted, or was not there
  kKept,    // still holds something the registration did not write
  kFailed,  // the registry refused the change (a Wine server, a hive that cannot be written)
};

// Deletes `subKey` of `root` when nothing is left in it but values named in
// `ownValues` (compared without regard to case); `anyValues` counts every
// value as the registration's own. A key that keeps other values or subkeys
// stays whole, the registration's values with it.
KeyRemoval RemoveOwnKey(platform::HKEY root, const std::string& subKey, const std::vector<std::string>& ownValues,
                        bool anyValues = false);

// For a key that several registrations share, one value each: deletes the
// registration's value of `subKey` (any of `names`, the names it may have
// been written under), then the key when nothing is left in it.
KeyRemoval RemoveOwnValue(platform::HKEY root, const std::string& subKey, const std::vector<std::string>& names);
