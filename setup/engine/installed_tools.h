// The engine asks the inventory of registered proofing tools two questions:
// where an engine file of a registered tool lies (for the shared proofing
// folder) and whether a file is still named by a registered tool (before
// removing it). A run asks the inventory its context names (run_context.h):
// the registry's, or a test's stand-in.
#pragma once

#include <string>

struct InstalledToolInventory {
  // Sets `path` to the upper-cased engine path of the first registered tool
  // whose engine path contains `engineName` and exists; false when none does.
  bool (*findInstalledEngine)(std::string& path, const std::string& engineName) = nullptr;
  // Whether a registered tool names `fileName` in its engine or dictionary path.
  bool (*isFileRegistered)(const std::string& fileName) = nullptr;
};

// The inventory of the tools registered in the machine's registry.
InstalledToolInventory RegistryToolInventory();

// The questions; a null function answers "none" / false.
bool LookUpInstalledEngine(const InstalledToolInventory& inventory, std::string& path, const std::string& engineName);
bool IsFileStillRegistered(const InstalledToolInventory& inventory, const std::string& fileName);
