// A freedesktop.org desktop entry named "Lexipicker" that starts this
// project's dictpick on the same machine image, so that a Linux user finds
// the selector in the desktop's menu beside the Windows Start-menu link.
#pragma once

#include <string>

// $XDG_DATA_HOME/applications (~/.local/share/applications by default).
std::string DesktopEntryFolder();

// The entry's file for the current machine image, named after the image:
// lexipicker-<image folder name>-<hash of its path>.desktop, so each image
// has its own, found and removed with the image's Start-menu link.
std::string DesktopEntryPath();

// Off: WriteDesktopEntry writes nothing (lexinstall --no-desktop-entry).
// Removal still takes away an entry an earlier run made.
void SetDesktopEntriesEnabled(bool enabled);

// The entry's text: dictpick (`program`, a host path) with --machine naming
// the image root; both quoted as the desktop entry format requires. Its name
// says which image it opens.
std::string DesktopEntryText(const std::string& program, const std::string& imageRoot);

// Writes or removes the entry for the current image; false on failure.
bool WriteDesktopEntry();
bool RemoveDesktopEntry();
