/*
 * Switches string and dialog lookups between the program and one language module, whose handle
 * m_hModule owns until it is replaced or freed.
 */
#include "setup/app/resource_language.h"

std::string CResourceLanguage::ModulePath(std::uint32_t lcid) const {
  // No separator is added, so the folder must end in one: "C:\kit\" with 1040 gives
  // "C:\kit\1040.DLL".
  return m_strModuleDir + std::to_string(lcid) + ".DLL";
}

void CResourceLanguage::LoadLanguageModule(std::uint32_t lcid) {
  FreeResourceModule();
  const std::string path = ModulePath(lcid);
  if (path.size() <= kMaxModulePath) LoadResourceModule(path);
  m_nResourceLanguage = lcid;
}

bool CResourceLanguage::LoadResourceModule(const std::string& path) {
  if (path.size() > kMaxModulePath) return false;
  platform::HMODULE module = platform::LoadLibraryA(path);
  if (module == nullptr) return false;
  if (!platform::SetResourceSource(module)) {
    platform::FreeLibrary(module);
    return false;
  }
  // The old module was the source until the switch above, so it is freed only now.
  if (m_hModule != nullptr) platform::FreeLibrary(m_hModule);
  m_hModule = module;
  return true;
}

void CResourceLanguage::FreeResourceModule() {
  if (m_hModule == nullptr) return;
  // Lookups must leave the module before it is unloaded.
  platform::SetResourceSource(platform::ProgramModule());
  platform::FreeLibrary(m_hModule);
  m_hModule = nullptr;
}

bool CResourceLanguage::LoadResString(std::string& text, std::uint32_t id) const {
  return platform::LoadResourceString(platform::ResourceSource(), id, text);
}
