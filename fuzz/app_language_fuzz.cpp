// An application's stored default is whatever any program wrote into the
// hive: any type, any bytes. Each input is written as the value one
// application reads (first byte: application and value type), then read back
// through the default-language read. A language it reports must be an
// installed one, named as the catalogue names it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "langdefault/app_language.h"
#include "langdefault/catalog/language_names.h"
#include "langdefault/language_test_image.h"
#include "platform/registry/registry.h"
#include "proofreg/proof_tool_inventory.h"

namespace {

const platform::testing::TestImage& Image() {
  static const platform::testing::TestImage image(
      langtest::Join({langtest::AllClients(), langtest::Speller(1033, "NORMAL"), langtest::Speller(1031, "LEGAL"),
                      langtest::Speller(3082, "COMPLETE")}));
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Image();
  langtest::UseEnglishNames();
  const ZeziviApp app = static_cast<ZeziviApp>(data[0] % 4);
  constexpr std::uint32_t kTypes[] = {platform::REG_SZ, platform::REG_DWORD, platform::REG_BINARY,
                                      platform::REG_EXPAND_SZ};
  const std::uint32_t type = kTypes[(data[0] >> 2) % 4];
  const ZeziviAppSettings& settings = GetAppSettings(app);

  platform::HKEY key = nullptr;
  if (platform::RegCreateKeyExA(settings.hive, settings.key, 0, nullptr, platform::REG_OPTION_NON_VOLATILE,
                                platform::KEY_WRITE, nullptr, &key, nullptr) != platform::ERROR_SUCCESS) {
    __builtin_trap();
  }
  platform::RegSetValueExA(key, settings.valueName, 0, type, data + 1, static_cast<std::uint32_t>(size - 1));
  platform::RegCloseKey(key);

  std::string name;
  int lcid = 0;
  int variant = -1;
  if (ReadAppLanguage(app, name, lcid, variant)) {
    if (!IsSpellerInstalled(lcid, variant)) __builtin_trap();
    std::string expected;
    GetLanguageName(lcid, variant, expected);
    if (name != expected) __builtin_trap();
  } else if (!name.empty() || lcid != 0 || variant != -1) {
    __builtin_trap();
  }
  return 0;
}
