// What the wizard's pages share: the wizard state, hiding and formatting
// controls, handing over to the next page, and the few questions the pages
// ask of the machine (running applications, the kit's packages).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/ui/core/text_format.h"
#include "platform/ui/dialog.h"

class CSetupAppState;
class CSetupDlg;

namespace wizard {

// The application's wizard state (the program's one application object).
CSetupAppState& State();

// Hides (or shows) every control of `ids` that the dialog has.
void HideItems(platform::Dialog& dialog, std::initializer_list<int> ids);
void ShowItems(platform::Dialog& dialog, std::initializer_list<int> ids);
void EnableItem(platform::Dialog& dialog, int id, bool enable);
// Replaces the text of control `id` by that text used as a format.
void FormatItem(platform::Dialog& dialog, int id, std::initializer_list<platform::FormatArg> args);

// Makes `next` the current page (the page that handed over deletes itself
// right after).
void MakeCurrent(CSetupDlg* next);

// The package-exists test on the kit.
bool KitHas(const std::string& name);
// How many of "Spelling", "Thesaurus", "Hyphenation", "Grammar" the kit has.
int ToolPackageCount();
// True when an Zezivi application has a top-level window.
bool AnyZeziviAppRunning();

}  // namespace wizard
