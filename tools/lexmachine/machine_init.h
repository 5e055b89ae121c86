// `lexmachine init`: a fresh machine image in Wine's prefix layout.
#pragma once

#include <string>

#include "tools/lexmachine/outcome.h"
#include "tools/lexmachine/machine_layout.h"

namespace lexmachine {

// Lays out `folder` (made when missing; refused when it exists and is not
// empty): drive_c/ with the Windows, system, Program Files, Common Files and
// user folders, the Start menu's Programs folder with Accessories and its
// Notepad shortcut, dosdevices/ with c: -> ../drive_c and z: -> /, the hives
// system.reg, user.reg and userdef.reg, and the settings of
// machine_settings.h. The image is current afterwards.
Outcome InitMachine(const std::string& folder, const MachineInitOptions& options);

}  // namespace lexmachine
