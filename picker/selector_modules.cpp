/*
 * Picks the folder and the language for dictpick's texts and loads the matching module as the
 * resource source. Each step has a fallback, so a missing folder or module ends in a null module
 * and not in an error.
 */
#include "picker/selector_modules.h"

#include <filesystem>
#include <system_error>

#include "platform/files/locale_langid.h"

namespace {

std::string ModuleFile(std::uint32_t lcid) { return std::to_string(lcid) + ".DLL"; }

// One module is enough. The error_code overload makes an unreadable folder count as holding none
// instead of throwing.
bool HoldsAModule(const std::filesystem::path& folder) {
  std::error_code failure;
  for (std::uint32_t lcid : {1040u, 1046u, 2070u}) {
    if (std::filesystem::is_regular_file(folder / ModuleFile(lcid), failure)) return true;
  }
  return false;
}

}  // namespace

std::string SelectorModuleFolder(const std::optional<std::string>& configured, const std::string& builtFolder) {
  if (configured) return *configured;
  std::error_code failure;
  // The link names the running binary, whatever the current directory is; if it cannot be read,
  // `builtFolder` is used.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
  if (!failure) {
    const std::filesystem::path beside = self.parent_path() / "lexipicker";
    if (HoldsAModule(beside)) return beside.string();
  }
  return builtFolder;
}

std::uint32_t SelectorLanguage(const std::optional<std::uint32_t>& lang, bool dialog) {
  if (lang) return *lang;
  return dialog ? platform::GetUserDefaultLangID() : 0;
}

platform::HMODULE LoadSelectorModule(const std::string& folder, std::uint32_t lcid) {
  if (lcid == 0 || folder.empty()) return nullptr;
  const std::filesystem::path path = std::filesystem::path(folder) / ModuleFile(lcid);
  std::error_code failure;
  if (!std::filesystem::is_regular_file(path, failure)) return nullptr;
  platform::HMODULE module = platform::LoadLibraryFromHostPath(path.string());
  if (module == nullptr) return nullptr;
  // A module that cannot become the source is freed here, as the caller gets null and has nothing
  // to free.
  if (!platform::SetResourceSource(module)) {
    platform::FreeLibrary(module);
    return nullptr;
  }
  return module;
}
