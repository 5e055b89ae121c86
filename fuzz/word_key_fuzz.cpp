// Any word key (key path, engine, dictionary on three lines): registering,
// testing and removing it must not crash or hang, must never write into or
// delete a hive's top level, and removal must leave it unregistered unless
// the registry refused a key with subkeys.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/files/testing/test_image.h"
#include "platform/registry/registry.h"
#include "setup/engine/engine_services.h"
#include "setup/engine/run_context.h"
#include "setup/kit/setup_word_key.h"

namespace {

using fuzz_input::TakeLine;

bool HasTopLevelValue(platform::HKEY hive) {
  platform::HKEY root = nullptr;
  if (platform::RegOpenKeyExA(hive, "", 0, platform::KEY_READ, &root) != platform::ERROR_SUCCESS) return false;
  char name[256];
  std::uint32_t size = sizeof name;
  const bool found = platform::RegEnumValueA(root, 0, name, &size, nullptr, nullptr, nullptr, nullptr) !=
                     platform::ERROR_NO_MORE_ITEMS;
  platform::RegCloseKey(root);
  return found;
}

bool KeyExists(platform::HKEY hive, const char* path) {
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExA(hive, path, 0, platform::KEY_READ, &key) != platform::ERROR_SUCCESS) return false;
  platform::RegCloseKey(key);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static RunContext run;
  static const EngineServices services(run);
  run.m_strToolDirCache = "C:\\PROOF\\";
  platform::testing::TestImage image("[Clients]\n\"keep\"=\"1\"\n", "[Clients]\n\"keep\"=\"1\"\n");

  std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = TakeLine(text);
  const std::string engine = TakeLine(text);
  const std::string dictionary = TakeLine(text);
  CSetupWordKey stored(path, engine, dictionary);
  stored.SetEntryServices(&services);

  CSetupWordKey(stored).Register();
  CSetupWordKey(stored).Register();
  if (HasTopLevelValue(platform::HKEY_LOCAL_MACHINE) || HasTopLevelValue(platform::HKEY_CURRENT_USER)) std::abort();
  CSetupWordKey entry(stored);
  entry.IsRegistered();
  if (!CSetupWordKey(stored).Unregister()) std::abort();
  if (!KeyExists(platform::HKEY_LOCAL_MACHINE, "Clients") || !KeyExists(platform::HKEY_CURRENT_USER, "Clients")) {
    std::abort();
  }
  std::string subKey;
  CSetupWordKey probe(stored);
  probe.GetSubKey(subKey);
  // What stays registered after removal is a key the registry refused to
  // delete because something else hangs below it.
  if (CSetupWordKey(stored).IsRegistered()) {
    platform::HKEY key = nullptr;
    if (platform::RegOpenKeyExA(probe.GetRootKey(), subKey.c_str(), 0, platform::KEY_READ, &key) ==
        platform::ERROR_SUCCESS) {
      char name[256];
      const bool hasChild = platform::RegEnumKeyA(key, 0, name, sizeof name) == platform::ERROR_SUCCESS;
      platform::RegCloseKey(key);
      if (!hasChild) std::abort();
    }
  }
  return 0;
}
