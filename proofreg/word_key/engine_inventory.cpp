/*
 * Hands the setup engine two function pointers, through which its engine look-ups and registration
 * checks reach the inventory.
 */
#include "proofreg/word_key/engine_inventory.h"

#include "proofreg/proof_tool_inventory.h"
#include "setup/engine/installed_tools.h"

void InstallProofToolInventory() {
  InstalledToolInventory inventory;
  inventory.findInstalledEngine = &FindInstalledEngine;
  inventory.isFileRegistered = &IsFileRegistered;
  SetInstalledToolInventory(inventory);
}
