// A freedesktop.org desktop entry named "Lexipicker" that starts this
// project's dictpick on the same machine image, so that a Linux user finds
// the selector in the desktop's menu beside the Windows Start-menu link.
#pragma once

#include <string>

// $XDG_DATA_HOME/applications (~/.local/share/applications by default).
std::string DesktopEntryFolder();

// The entry's file for the current machine image: one per image, so two
// images do not share one menu item.
std::string DesktopEntryPath();

// The entry's text: dictpick (`program`, a host path) with --machine naming
// the image root; both quoted as the desktop entry format requires.
std::string DesktopEntryText(const std::string& program, const std::string& imageRoot);

// Writes or removes the entry for the current image; false on failure.
bool WriteDesktopEntry();
bool RemoveDesktopEntry();
