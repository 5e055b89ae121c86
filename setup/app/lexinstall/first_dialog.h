// The wizard dialog start-up opens first, made from its id: 129 the
// instructions language, 134 the applications detected, 144 the
// administrative folder, 155 the welcome page.
#pragma once

#include <cstdint>

namespace platform {
class Window;
}
class CSetupDlg;

CSetupDlg* CreateFirstWizardDialog(std::uint16_t id, platform::Window* parent);
