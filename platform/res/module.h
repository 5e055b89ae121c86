// Modules as resource sources, in the shape of the Windows calls. Loading a
// module reads its file as data: none of its code ever runs, so a module from
// an installation medium is safe to load. The program's own resources are
// registered from the .res bytes built into it; string and dialog lookups go
// to the current resource source, which is the program or one loaded module.
//
// The calls may be made from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/res/dialog_template.h"
#include "platform/res/icon_group.h"

namespace platform {

struct ResourceModule;
using HMODULE = ResourceModule*;

// Registers the program's own resources (.res or PE bytes; copied). Returns
// false, and keeps the previous ones, when the bytes do not parse.
bool SetProgramResources(const std::uint8_t* data, std::size_t size);
// The program's own module; never null (without registered resources it holds none).
HMODULE ProgramModule();

// Loads the module at a Windows path (mapped onto the machine image by the
// files layer) or, for tools and tests, at a host path. Null when the file is
// missing, unreadable, larger than 64 MB or not a well-formed module. Each
// load gives its own handle, to be freed once (no reference counts).
HMODULE LoadLibraryA(const std::string& windowsPath);
HMODULE LoadLibraryFromHostPath(const std::string& hostPath);
// Unloads a module from LoadLibraryA. False for the program module, a null or
// unknown handle. Freeing the current resource source makes the program the
// source again, so no lookup ever reaches a freed module.
bool FreeLibrary(HMODULE module);

// The current resource source (the program until changed).
HMODULE ResourceSource();
// False, leaving the source unchanged, for a null or unknown handle.
bool SetResourceSource(HMODULE module);

// The language lookups prefer (exact, else neutral, else the first stored).
void SetResourceLanguage(std::uint16_t langId);
std::uint16_t ResourceLanguage();

// As Windows: copies at most size - 1 characters of string `id` and a
// terminating zero; returns the number of characters copied (0 when the string
// is absent, with buffer[0] = 0). Writes nothing when buffer is null or size < 1.
int LoadStringA(HMODULE module, std::uint32_t id, char* buffer, int size);
// The whole text of string `id`; false (and `text` emptied) when absent.
bool LoadResourceString(HMODULE module, std::uint32_t id, std::string& text);

std::optional<DialogTemplate> FindDialogTemplate(HMODULE module, std::uint16_t id);
std::optional<std::vector<IconImage>> FindIcon(HMODULE module, std::uint16_t groupId);

}  // namespace platform
