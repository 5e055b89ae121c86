// The engine asks the inventory of registered proofing tools two questions:
// where an engine file of a registered tool lies (for the shared proofing
// folder) and whether a file is still named by a registered tool (before
// removing it). The inventory lives with the tool registration code, which
// builds on the engine, so the engine reaches it through this seam: the
// program installs the inventory's functions at start-up. Until it does, the
// engine knows of no registered tool.
#pragma once

#include <string>

struct InstalledToolInventory {
  // Sets `path` to the upper-cased engine path of the first registered tool
  // whose engine path contains `engineName` and exists; false when none does.
  bool (*findInstalledEngine)(std::string& path, const std::string& engineName) = nullptr;
  // Whether a registered tool names `fileName` in its engine or dictionary path.
  bool (*isFileRegistered)(const std::string& fileName) = nullptr;
};

// Replaces the inventory; a null function answers "none" / false.
void SetInstalledToolInventory(const InstalledToolInventory& inventory);

bool LookUpInstalledEngine(std::string& path, const std::string& engineName);
bool IsFileStillRegistered(const std::string& fileName);
