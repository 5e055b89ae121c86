// Test fixture for word keys: a temporary machine image, lexinstall's
// application state (the shared proofing folder comes from it) and the
// engine connected to the inventory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/files/testing/test_image.h"
#include "platform/registry/registry.h"
#include "proofreg/test_registry.h"
#include "proofreg/word_key/engine_inventory.h"
#include "setup/app/setup_app_state.h"
#include "setup/engine/installed_tools.h"

namespace proofreg_test {

// Where the shared proofing folder falls without any registered Zezivi
// engine or CommonFilesDir value: the system drive's Common Files.
inline const std::string kProofFolder = "C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\";
inline const std::string kMachineTree = "SOFTWARE\\ZIVUDUVAD\\SHARED TOOLS\\PROOFING TOOLS";
inline const std::string kUserTree = "SOFTWARE\\ZIVUDUVAD\\WORD\\7.0\\PROOFING TOOLS";

class WordKeyTest : public ::testing::Test {
 protected:
  WordKeyTest() {
    SetCurrentSetupApp(&app_);
    InstallProofToolInventory();
  }
  ~WordKeyTest() override {
    SetInstalledToolInventory(InstalledToolInventory{});
    SetCurrentSetupApp(nullptr);
  }

  // A registration as Zezivi's own setup leaves it, with its files.
  void RegisterExisting(const std::string& relative, const std::string& engine, const std::string& dictionary) {
    const std::string key = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\" + relative;
    ASSERT_TRUE(SetString(platform::HKEY_LOCAL_MACHINE, key, "Engine", engine));
    ASSERT_TRUE(SetString(platform::HKEY_LOCAL_MACHINE, key, "Dictionary", dictionary));
  }

  static std::string Text(platform::HKEY root, const std::string& key, const std::string& name) {
    const auto value = ReadValue(root, key, name);
    return value ? value->Text() : "<missing>";
  }

  platform::testing::TestImage image_;
  CSetupAppState app_;
};

}  // namespace proofreg_test
