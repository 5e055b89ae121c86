/*
 * Finds, checks and stores the default spelling language of the applications in the registry. A
 * read passes the client check first, then tries the application's own key and the new-user key,
 * and ends with the first installed tool if either key could be opened. GetAppSettings supplies
 * hive, path, value name and form, so the same steps serve applications that store text with a
 * variant and those that store a bare number. The refresh feeds each successful read straight into
 * a write.
 */
#include "langdefault/app_language.h"

#include <cstdint>
#include <cstring>

#include "langdefault/catalog/language_names.h"
#include "langdefault/catalog/variant_names.h"
#include "langdefault/parse_language_name.h"
#include "langdefault/catalog/speller_setting.h"
#include "proofreg/proof_tool_inventory.h"
#include "proofreg/vendor_clients.h"

using namespace platform;

namespace {

// Bytes offered to a "Speller" query: one short of the buffer, so the text
// can always be terminated after what the query returned.
constexpr std::uint32_t kSpellerBufferSize = 256;

// The variant is -1 because 0 already stands for Normal.
void SetEmptySetting(std::string& name, int& lcid, int& variant) {
  name.clear();
  lcid = 0;
  variant = -1;
}

// The outputs change only on success. A value longer than four bytes fails the query; a shorter
// one fills the low bytes of the zeroed number, so the two bytes 0C 04 read as 1036.
bool QueryLanguageId(HKEY key, const char* valueName, int& lcid, int& variant) {
  std::uint32_t languageId = 0;
  std::uint32_t size = sizeof languageId;
  if (RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<std::uint8_t*>(&languageId),
                       &size) != ERROR_SUCCESS) {
    return false;
  }
  lcid = static_cast<int>(languageId);
  // The number carries no variant, and the installed check needs one.
  variant = kVariantNormal;
  return true;
}

bool QuerySpeller(HKEY key, const char* valueName, int& lcid, int& variant) {
  char buffer[kSpellerBufferSize] = {};
  std::uint32_t size = kSpellerBufferSize - 1;
  if (RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<std::uint8_t*>(buffer), &size) !=
      ERROR_SUCCESS) {
    return false;
  }
  // A successful query leaves size at 255 at most, the last index of the buffer.
  buffer[size] = '\0';
  // The returned size may count a stored terminating zero; strlen ends the text before it.
  const std::string_view setting(buffer, std::strlen(buffer));
  lcid = GetLcidFromSetting(setting);
  variant = GetVariantFromSetting(setting);
  return true;
}

// Opens one of the application's keys and reads its value. `opened` tells
// whether the key exists, which decides between the fallback and false.
bool ReadInstalledSetting(const ZeziviAppSettings& app, HKEY hive, const char* keyPath, bool& opened,
                          int& lcid, int& variant) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(hive, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  // Set but never cleared here, so after two calls it tells whether either key was opened.
  opened = true;
  bool read = app.storesVariant ? QuerySpeller(key, app.valueName, lcid, variant)
                                : QueryLanguageId(key, app.valueName, lcid, variant);
  // Without a successful read, lcid and variant hold nothing from this key and must not be
  // checked.
  bool installed = read && IsSpellerInstalled(lcid, variant);
  RegCloseKey(key);
  return installed;
}

}  // namespace

bool ReadAppLanguage(ZeziviApp app, std::string& name, int& lcid, int& variant) {
  const ZeziviAppSettings& settings = GetAppSettings(app);
  if (!IsVendorClient(settings.clientName)) {
    SetEmptySetting(name, lcid, variant);
    return false;
  }
  bool opened = false;
  // The new-user key is tried only if the first setting is absent or not installed; a null path
  // means there is no such key.
  if (ReadInstalledSetting(settings, settings.hive, settings.key, opened, lcid, variant) ||
      (settings.newUserKey != nullptr &&
       ReadInstalledSetting(settings, HKEY_LOCAL_MACHINE, settings.newUserKey, opened, lcid, variant))) {
    GetLanguageName(lcid, variant, name);
    return true;
  }
  // An application that stores a bare number could not record another variant, so its choice is
  // limited to Normal.
  if (opened) return PickFirstSpeller(name, lcid, variant, !settings.storesVariant);
  SetEmptySetting(name, lcid, variant);
  return false;
}

bool PickFirstSpeller(std::string& name, int& lcid, int& variant, bool normalOnly) {
  CProofToolList spellers;
  std::vector<std::string> displayNames;
  EnumSpellers(spellers, &displayNames, normalOnly);
  // Empties the outputs before the first early return, and drops what a rejected setting left in
  // them.
  SetEmptySetting(name, lcid, variant);
  if (displayNames.empty()) return false;
  // The registry is read again by the lookup; should the tool have gone in
  // between, report nothing rather than a name without its language.
  if (!ParseLanguageName(displayNames.front(), lcid, variant)) return false;
  name = displayNames.front();
  return true;
}

void WriteAppLanguage(ZeziviApp app, int lcid, int variant) {
  if (lcid == 0) return;
  const ZeziviAppSettings& settings = GetAppSettings(app);
  HKEY key = nullptr;
  if (RegOpenKeyExA(settings.hive, settings.key, 0, KEY_WRITE, &key) != ERROR_SUCCESS) {
    std::uint32_t disposition = 0;
    if (RegCreateKeyExA(settings.hive, settings.key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &key, &disposition) != ERROR_SUCCESS) {
      return;
    }
  }
  if (settings.storesVariant) {
    const std::string text = FormatSpellerSetting(lcid, variant);
    // The stored size counts the terminating zero: 1033\Normal is 11 characters and takes 12
    // bytes.
    RegSetValueExA(key, settings.valueName, 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                   static_cast<std::uint32_t>(text.size() + 1));
  } else {
    const std::uint32_t languageId = static_cast<std::uint32_t>(lcid);
    RegSetValueExA(key, settings.valueName, 0, REG_DWORD, reinterpret_cast<const std::uint8_t*>(&languageId),
                   sizeof languageId);
  }
  RegCloseKey(key);
}

// An installed per-user default is written back as it was. One found only in the new-user key is
// copied into the per-user key, which is created if needed. A false read writes nothing, so the
// empty setting never reaches the registry.
void RefreshAppLanguages() {
  for (ZeziviApp app : kAppRefreshOrder) {
    std::string name;
    int lcid = 0;
    int variant = -1;
    if (ReadAppLanguage(app, name, lcid, variant)) WriteAppLanguage(app, lcid, variant);
  }
}
