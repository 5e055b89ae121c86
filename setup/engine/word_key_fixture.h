// Test fixture for word keys: a temporary machine image and a run context
// (the shared proofing folder comes from it) that asks the registry's
// inventory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/files/testing/test_image.h"
#include "platform/registry/registry.h"
#include "proofreg/test_registry.h"
#include "setup/engine/engine_services.h"
#include "setup/engine/run_context.h"
#include "setup/kit/setup_word_key.h"

namespace proofreg_test {

// Where the shared proofing folder falls without any registered Zezivi
// engine or CommonFilesDir value: the system drive's Common Files.
inline const std::string kProofFolder = "C:\\Program Files\\Common Files\\Zivuduvad Shared\\Proof\\";
inline const std::string kMachineTree = "SOFTWARE\\ZIVUDUVAD\\SHARED TOOLS\\PROOFING TOOLS";
inline const std::string kUserTree = "SOFTWARE\\ZIVUDUVAD\\WORD\\7.0\\PROOFING TOOLS";

class WordKeyTest : public ::testing::Test {
 protected:
  // A word key serving the test's run.
  CSetupWordKey Key(const std::string& path, const std::string& engine, const std::string& dictionary) const {
    CSetupWordKey key(path, engine, dictionary);
    key.SetEntryServices(&services_);
    return key;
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
  RunContext run_;
  EngineServices services_{run_};
};

}  // namespace proofreg_test
