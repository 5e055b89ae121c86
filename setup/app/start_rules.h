// The decisions start-up takes from the kit and the options, as pure
// functions of their inputs so that each table can be checked on its own:
// the kit language, the resource-language modules to request and the first
// wizard dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Whether the kit has a package of that name (the package-exists test).
using HasPackageTest = std::function<bool(const std::string& name)>;

// The language of a kit with a "Foreign" package: 1033, replaced by the LCID
// of each language package the kit has, in a fixed order; the last one wins.
std::uint32_t KitLanguageOf(const HasPackageTest& hasPackage);

// The resource-language modules a "Foreign" kit requests, in order (each
// request replaces the one before): without "/L:" the Italian module when
// the kit has "Italian", then the Brazilian one when it has "Portugese";
// with "/L:" only the module the option names, if any.
std::vector<std::uint32_t> ResourceLanguageRequests(const HasPackageTest& hasPackage,
                                                    const std::string& options);

// A kit that offers the choice of instructions language: a "Foreign" kit in
// Italian or Portuguese.
bool IsChoiceKit(bool foreign, std::uint32_t kitLanguage);

// The id of the first wizard dialog: 129 instructions language, 144
// administrative folder, 134 applications detected or 155 welcome.
std::uint16_t FirstWizardDialog(bool adminMode, bool choiceKit, bool languageGiven, bool appsRunning);
