#include "proofreg/registration_tree_walk.h"

#include <cstdint>
#include <string>

#include "langdefault/catalog/tool_names.h"
#include "langdefault/catalog/variant_names.h"
#include "platform/registry/registry.h"
#include "proofreg/proofing_keys.h"

using platform::HKEY;

namespace {

// Key names and value data are read into buffers of this many bytes, the
// terminating zero included; longer ones count as unreadable.
constexpr std::uint32_t kNameBufferSize = 256;
constexpr std::uint32_t kValueBufferSize = 256;

// The name and the opened key of subkey `index`; false ends a walk level.
bool OpenSubKeyAt(HKEY parent, std::uint32_t index, std::string& name, HKEY& child) {
  char buffer[kNameBufferSize] = {};
  if (platform::RegEnumKeyA(parent, index, buffer, kNameBufferSize) != platform::ERROR_SUCCESS) {
    return false;
  }
  buffer[kNameBufferSize - 1] = '\0';
  name = buffer;
  return platform::RegOpenKeyExA(parent, name.c_str(), 0, platform::KEY_READ, &child) ==
         platform::ERROR_SUCCESS;
}

// The value's bytes as text, cut at the returned length and at a zero within
// it. The registry type is not looked at: other setups have written these
// values in other forms.
bool ReadValueText(HKEY key, const char* valueName, std::string& text) {
  std::uint8_t buffer[kValueBufferSize] = {};
  std::uint32_t size = kValueBufferSize;
  if (platform::RegQueryValueExA(key, valueName, nullptr, nullptr, buffer, &size) !=
      platform::ERROR_SUCCESS) {
    return false;
  }
  if (size > kValueBufferSize) size = kValueBufferSize;
  text.assign(reinterpret_cast<const char*>(buffer), size);
  const std::size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return true;
}

// Leading decimal digits of a key name; 0 without any. Wraps rather than
// overflows on absurdly long digit runs.
int LanguageFromKeyName(const std::string& name) {
  std::uint32_t value = 0;
  for (char c : name) {
    if (c < '0' || c > '9') break;
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
  }
  return static_cast<int>(value);
}

void WalkVariants(HKEY languageKey, CProofTool& record, CProofToolList& list) {
  std::string name;
  HKEY variantKey = nullptr;
  for (std::uint32_t index = 0; OpenSubKeyAt(languageKey, index, name, variantKey); ++index) {
    record.m_nVariant = GetVariantIndex(name);
    bool keepWalking = true;
    if (record.m_nVariant != -1) {
      std::string dictionary;
      std::string engine;
      if (ReadValueText(variantKey, kDictionaryValue, dictionary) &&
          ReadValueText(variantKey, kEngineValue, engine)) {
        record.m_strDictionary = dictionary;
        record.m_strEngine = engine;
        list.Add(record);
      } else {
        keepWalking = false;
      }
    }
    platform::RegCloseKey(variantKey);
    if (!keepWalking) break;
  }
}

void WalkLanguages(HKEY toolKey, CProofTool& record, CProofToolList& list) {
  std::string name;
  HKEY languageKey = nullptr;
  for (std::uint32_t index = 0; OpenSubKeyAt(toolKey, index, name, languageKey); ++index) {
    record.m_nLanguage = LanguageFromKeyName(name);
    if (record.m_nLanguage != kDutchPreferredLcid) WalkVariants(languageKey, record, list);
    platform::RegCloseKey(languageKey);
  }
}

bool ShouldDescend(ToolKinds kinds, int tool) {
  return kinds == ToolKinds::kSpellingOnly ? tool == kToolSpelling : tool != -1;
}

}  // namespace

void WalkRegistrationTree(ToolKinds kinds, CProofToolList& list) {
  HKEY root = nullptr;
  if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, kProofingToolsKey, 0, platform::KEY_READ,
                              &root) != platform::ERROR_SUCCESS) {
    return;
  }
  // One record, filled level by level, so each carries the tool and language
  // of the keys above it.
  CProofTool record;
  std::string name;
  HKEY toolKey = nullptr;
  for (std::uint32_t index = 0; OpenSubKeyAt(root, index, name, toolKey); ++index) {
    record.m_nTool = GetToolIndex(name);
    if (ShouldDescend(kinds, record.m_nTool)) WalkLanguages(toolKey, record, list);
    platform::RegCloseKey(toolKey);
  }
  platform::RegCloseKey(root);
}
