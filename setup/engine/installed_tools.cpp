#include "setup/engine/installed_tools.h"

#include <mutex>

namespace {

std::mutex& InventoryLock() {
  static std::mutex lock;
  return lock;
}

InstalledToolInventory& Inventory() {
  static InstalledToolInventory inventory;
  return inventory;
}

InstalledToolInventory CurrentInventory() {
  std::lock_guard<std::mutex> hold(InventoryLock());
  return Inventory();
}

}  // namespace

void SetInstalledToolInventory(const InstalledToolInventory& inventory) {
  std::lock_guard<std::mutex> hold(InventoryLock());
  Inventory() = inventory;
}

bool LookUpInstalledEngine(std::string& path, const std::string& engineName) {
  const InstalledToolInventory inventory = CurrentInventory();
  return inventory.findInstalledEngine != nullptr && inventory.findInstalledEngine(path, engineName);
}

bool IsFileStillRegistered(const std::string& fileName) {
  const InstalledToolInventory inventory = CurrentInventory();
  return inventory.isFileRegistered != nullptr && inventory.isFileRegistered(fileName);
}
