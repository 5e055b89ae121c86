// The registry settings every Windows machine of a given layout has, and the
// ones Zezivi 97's setup leaves, written into the current image.
#pragma once

#include <string>

#include "tools/lexmachine/machine_layout.h"

namespace lexmachine {

// Wine's drive table (c: a hard disk), the Windows version Wine reports,
// the Common Files and Program Files folders, and the Start menu's Programs
// folder of the user. Returns a registry error code.
long WriteWindowsSettings(const MachineLayout& layout);

// Zezivi 97: its presence key with the program folder, the spelling clients
// list naming Excel, PowerPoint, Access and Outlook, and each application's
// default proofing language (`language`, Normal variant) for the current user
// and for new users. Returns a registry error code.
long WriteZeziviSettings(const MachineLayout& layout, std::uint32_t language);

}  // namespace lexmachine
