// Whether the registry of the current machine image can take changes now,
// asked before a run changes anything: a change that could only fail later
// would leave files installed without their registration. The same causes
// make every registry write fail (hive_store.h); this only asks sooner.
#pragma once

#include <string>

namespace platform {

// False, with the cause and the hive's path in `why`, when a Wine server runs
// for the image (it would write its own copy back), when a hive is damaged,
// or when a hive file or its folder cannot be written (a read-only file or
// file system).
bool RegistryCanBeWritten(std::string& why);

}  // namespace platform
