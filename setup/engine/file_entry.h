// The installation engine's work on one kit file entry: the operations that
// CSetupFile's virtual Install, CopyFile, SpaceNeeded, IsPresent and Remove
// forward to (through EngineServices). The entry's paths come from its own
// GetSourcePath and GetDestPath, so an entry must serve a run.
//
//   setup_file_install.cpp   InstallEntry
//   setup_file_copy.cpp      CopyEntryFile
//   setup_file_presence.cpp  EntrySpaceNeeded, IsEntryPresent
//   setup_file_remove.cpp    RemoveEntry
#pragma once

#include <cstdint>
#include <string>

#include "setup/engine/installed_tools.h"

class CSetupFile;
class CSetupStatus;
class RunObserver;
struct LocatedName;

// Installs the entry when it lies on `disk`; false only when a copy failed,
// with the reason in the status. `observer` (when given) is asked before
// each file and shortcut change (run_observer.h).
bool InstallEntry(const CSetupFile& entry, std::uint16_t disk, CSetupStatus& status,
                  RunObserver* observer = nullptr);
// Copies one file: appends a continuation part (.TA2 to .TA5), or expands
// or copies the whole file; true when the result is whole (at the entry's
// size).
bool CopyEntryFile(const CSetupFile& entry, const std::string& source, const std::string& dest);
// The same for a destination its caller has just looked up: `found` in the
// destination folders' index (its folder empty when there was none), under
// the name `name` (ANSI, the last level of `dest`).
bool CopyEntryFileTo(const CSetupFile& entry, const std::string& source, const std::string& dest,
                     const LocatedName& found, const std::string& name);
// Bytes the entry adds at its destination: all of them with `full`, else
// those beyond the size of a file already there.
std::uint32_t EntrySpaceNeeded(const CSetupFile& entry, bool full);
// The destination can be opened and is not a shared library (".DLL").
bool IsEntryPresent(const CSetupFile& entry);
// Removes the installed file unless a tool `inventory` knows still names it;
// false when deleting it failed. `observer` as for InstallEntry.
bool RemoveEntry(const InstalledToolInventory& inventory, const CSetupFile& entry,
                 RunObserver* observer = nullptr);
