// The resource-language services of lexinstall's application object: which
// module the string and dialog resources come from. Italian and Portuguese
// kits switch the setup texts to a module named by the language's decimal
// LCID and ".DLL" (1040.DLL, 1046.DLL, 2070.DLL) in the module folder given
// on the command line; the module holds the program's string and dialog ids
// in its language. A missing module leaves the program's own resources in use.
//
// The object works on the application's own fields m_strModuleDir and
// m_nResourceLanguage, bound at construction, so the application forwards its
// operations here and keeps one copy of the state:
//
//   CResourceLanguage m_resources{m_strModuleDir, m_nResourceLanguage};
#pragma once

#include <cstdint>
#include <string>

#include "platform/res/module.h"

class CResourceLanguage {
 public:
  // Module paths longer than this are treated as missing modules.
  static constexpr std::size_t kMaxModulePath = 255;

  CResourceLanguage(const std::string& moduleDir, std::uint32_t& resourceLanguage)
      : m_strModuleDir(moduleDir), m_nResourceLanguage(resourceLanguage) {}
  ~CResourceLanguage() { FreeResourceModule(); }
  CResourceLanguage(const CResourceLanguage&) = delete;
  CResourceLanguage& operator=(const CResourceLanguage&) = delete;

  // Frees the current module, then loads m_strModuleDir + "<lcid>.DLL" as the
  // resource source; m_nResourceLanguage becomes `lcid` whether or not the
  // module loaded.
  void LoadLanguageModule(std::uint32_t lcid);
  // Loads the module at `path` (a Windows path) and makes it the source of
  // all string and dialog resources. False, with the source as it was, when
  // it cannot be loaded. A module loaded before is freed once the new one is
  // the source.
  bool LoadResourceModule(const std::string& path);
  // Makes the program the resource source again and unloads the module, if
  // one is loaded; otherwise does nothing.
  void FreeResourceModule();
  // The same as FreeResourceModule, for the ways out of setup.
  void ReleaseResources() { FreeResourceModule(); }

  // String `id` from the current resource source; false, with `text` empty,
  // when the source has no such string.
  bool LoadResString(std::string& text, std::uint32_t id) const;

  // The module folder plus the module file name of `lcid`.
  std::string ModulePath(std::uint32_t lcid) const;
  bool HasModule() const { return m_hModule != nullptr; }

 private:
  const std::string& m_strModuleDir;
  std::uint32_t& m_nResourceLanguage;
  platform::HMODULE m_hModule = nullptr;  // the loaded module, or none
};
