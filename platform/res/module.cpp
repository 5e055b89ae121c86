/*
 * Keeps the process-wide set of resource modules and answers string, dialog and icon lookups from
 * them. A file parsed into a table enters the loaded list through Register, its address serves as
 * the handle, and FreeLibrary moves it to the freed list. The lookups take a handle from the
 * caller, check it against that state, and read the table with the shared language while holding
 * the one lock. ResourceSource supplies the handle of the current source.
 */
#include "platform/res/module.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/files/host_path_map.h"
#include "platform/win_types.h"
#include "platform/res/dialog_template_reader.h"
#include "platform/res/resource_table.h"
#include "platform/res/string_table.h"

namespace platform {

struct ResourceModule {
  ResourceTable table;
};

namespace {

// The state every lookup consults; guarded by one lock so that a module is
// never freed while another thread reads from it.
struct ModuleState {
  std::mutex lock;
  ResourceModule program{ResourceTable({}, {})};
  // Held by pointer so that a module's address, which is its handle, stays the same when the
  // vector grows.
  std::vector<std::unique_ptr<ResourceModule>> loaded;
  // Freed modules keep their (emptied) objects, so that a handle kept after
  // FreeLibrary never names a module loaded later at the same address.
  std::vector<std::unique_ptr<ResourceModule>> freed;
  HMODULE source = nullptr;  // null means the program
  std::uint16_t language = LANG_NEUTRAL;
};

// Built on first use, and the language guarantees that this happens once even with several
// threads.
ModuleState& State() {
  static ModuleState state;
  return state;
}

// Compares addresses without reading through `module`, so a stale handle can be tested. The caller
// must already hold the lock, which is not recursive.
bool IsKnown(ModuleState& state, HMODULE module) {
  if (module == &state.program) return true;
  return std::any_of(state.loaded.begin(), state.loaded.end(),
                     [module](const std::unique_ptr<ResourceModule>& m) { return m.get() == module; });
}

// The table arrives already parsed, so slow file reading does not hold up other threads' lookups.
HMODULE Register(std::optional<ResourceTable> table) {
  if (!table) return nullptr;
  ModuleState& state = State();
  std::lock_guard guard(state.lock);
  state.loaded.push_back(std::make_unique<ResourceModule>(ResourceModule{std::move(*table)}));
  return state.loaded.back().get();
}

}  // namespace

// Parses before touching the state, so a failure leaves the old table in place. Replacing the
// table inside the same object keeps the program's handle valid.
bool SetProgramResources(const std::uint8_t* data, std::size_t size) {
  std::optional<ResourceTable> table = ResourceTable::FromBytes(data, size);
  if (!table) return false;
  ModuleState& state = State();
  std::lock_guard guard(state.lock);
  state.program.table = std::move(*table);
  return true;
}

// Needs no lock, since the address of this member does not change.
HMODULE ProgramModule() { return &State().program; }

HMODULE LoadLibraryA(const std::string& windowsPath) {
  HostPath mapped;
  if (MapWindowsPath(windowsPath, mapped) != ERROR_SUCCESS || !mapped.exists) return nullptr;
  return LoadLibraryFromHostPath(mapped.host);
}

HMODULE LoadLibraryFromHostPath(const std::string& hostPath) {
  return Register(ResourceTable::FromFile(hostPath));
}

bool FreeLibrary(HMODULE module) {
  ModuleState& state = State();
  std::lock_guard guard(state.lock);
  const auto found =
      std::find_if(state.loaded.begin(), state.loaded.end(),
                   [module](const std::unique_ptr<ResourceModule>& m) { return m.get() == module; });
  // The program module is not in the loaded list, so it is refused here too.
  if (module == nullptr || found == state.loaded.end()) return false;
  if (state.source == module) state.source = nullptr;
  (*found)->table = ResourceTable({}, {});
  // Moving leaves a null pointer in the loaded list, which the erase then removes; after the erase
  // `found` may no longer be used.
  state.freed.push_back(std::move(*found));
  state.loaded.erase(found);
  return true;
}

HMODULE ResourceSource() {
  ModuleState& state = State();
  std::lock_guard guard(state.lock);
  return state.source != nullptr ? state.source : &state.program;
}

bool SetResourceSource(HMODULE module) {
  ModuleState& state = State();
  std::lock_guard guard(state.lock);
  if (module == nullptr || !IsKnown(state, module)) return false;
  // The program is stored as null, the form FreeLibrary also resets to; ResourceSource turns it
  // back into a real handle.
  state.source = module == &state.program ? nullptr : module;
  return true;
}

void SetResourceLanguage(std::uint16_t langId) {
  ModuleState& state = State();
  std::lock_guard guard(state.lock);
  state.language = langId;
}

std::uint16_t ResourceLanguage() {
  ModuleState& state = State();
  std::lock_guard guard(state.lock);
  return state.language;
}

bool LoadResourceString(HMODULE module, std::uint32_t id, std::string& text) {
  // Cleared before any check, so each failure below leaves an empty text.
  text.clear();
  ModuleState& state = State();
  std::lock_guard guard(state.lock);
  if (module == nullptr || !IsKnown(state, module)) return false;
  std::optional<std::string> found = FindString(module->table, id, state.language);
  if (!found) return false;
  text = std::move(*found);
  return true;
}

int LoadStringA(HMODULE module, std::uint32_t id, char* buffer, int size) {
  // Rejecting sizes below 1 first keeps size - 1 from becoming a huge unsigned number.
  if (buffer == nullptr || size < 1) return 0;
  std::string text;
  // The result can be ignored: a failed lookup leaves the text empty, which gives a lone
  // terminator and 0. For "first" and size 5, min(5, 4) copies "firs".
  LoadResourceString(module, id, text);
  const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}

std::optional<DialogTemplate> FindDialogTemplate(HMODULE module, std::uint16_t id) {
  ModuleState& state = State();
  std::lock_guard guard(state.lock);
  if (module == nullptr || !IsKnown(state, module)) return std::nullopt;
  return FindDialog(module->table, id, state.language);
}

std::optional<std::vector<IconImage>> FindIcon(HMODULE module, std::uint16_t groupId) {
  ModuleState& state = State();
  std::lock_guard guard(state.lock);
  if (module == nullptr || !IsKnown(state, module)) return std::nullopt;
  // The images hold copies of their bytes, so they stay usable after the module is freed.
  return FindIconGroup(module->table, groupId, state.language);
}

}  // namespace platform
