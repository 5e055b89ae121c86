// The source folder lexinstall is given may be the top folder of a kit of
// several disks, the one that holds DISK1, DISK2 ... (as `lexkit build` lays
// it out and `lexkit verify` takes it) rather than DISK1 itself. The setup
// program reads SETUP.KIT from the source folder and moves on to the DISKn
// folders beside it, so such a folder stands for its DISK1.
#pragma once

#include <string>

// `source` as given (a Windows path on the current machine image or a host
// folder), or its DISK1 subfolder when `source` holds no SETUP.KIT and its
// DISK1 does (names compare without regard to case, as on Windows).
std::string KitSourceFolder(const std::string& source);
