// Where dictpick's texts come from. Its own resources are English; a
// resource-language module of its own, named by the decimal LCID and ".DLL"
// (1040.DLL Italian, 1046.DLL Brazilian, 2070.DLL European Portuguese) in
// the folder lexipicker/ beside the program, holds the same dialog and
// string numbers in its language, as lexinstall's modules do for lexinstall.
// A missing module leaves the program's own texts in use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/res/module.h"

// `configured` (--modules) when given; else lexipicker/ beside the running
// program when it holds a module; else `builtFolder`, the build's own.
std::string SelectorModuleFolder(const std::optional<std::string>& configured, const std::string& builtFolder);

// The language whose module to use: --lang when given; for the dialog, else
// the user's language (the host locale, as Wine takes it); for the
// command-line forms, else none (0), so scripts read the same names on
// every host.
std::uint32_t SelectorLanguage(const std::optional<std::uint32_t>& lang, bool dialog);

// Loads <folder>/<lcid>.DLL (a host path) and makes it the resource source.
// Null, with the program's own resources still the source, for LCID 0 or
// when the module is missing or unreadable. The caller frees it.
platform::HMODULE LoadSelectorModule(const std::string& folder, std::uint32_t lcid);
