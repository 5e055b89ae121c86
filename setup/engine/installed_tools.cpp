/*
 * Fills the inventory with the registry's two lookup functions and asks through its pointers, so a
 * run can be given other lookups.
 */
#include "setup/engine/installed_tools.h"

#include "proofreg/proof_tool_inventory.h"

InstalledToolInventory RegistryToolInventory() {
  InstalledToolInventory inventory;
  inventory.findInstalledEngine = &FindInstalledEngine;
  inventory.isFileRegistered = &IsFileRegistered;
  return inventory;
}

bool LookUpInstalledEngine(const InstalledToolInventory& inventory, std::string& path,
                           const std::string& engineName) {
  // With a null function `path` keeps the value it came with.
  return inventory.findInstalledEngine != nullptr && inventory.findInstalledEngine(path, engineName);
}

bool IsFileStillRegistered(const InstalledToolInventory& inventory, const std::string& fileName) {
  return inventory.isFileRegistered != nullptr && inventory.isFileRegistered(fileName);
}
