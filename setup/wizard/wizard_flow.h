// Where the wizard starts: the first page start-up opens. The pages make
// every later transition themselves (see docs/wizard.md for the whole table).
#pragma once

#include <cstdint>

#include "platform/ui/window.h"

class CSetupDlg;

// The page for first-dialog id `id` (129 instructions language, 144
// administrative folder, 134 applications detected, 155 welcome; any other
// id shows the interruption page), shown in `parent` (null: the frame).
CSetupDlg* CreateFirstPage(std::uint16_t id, platform::Window* parent = nullptr);
