// The selector's Start-menu entry. On the new shell (Windows 95, NT 4.0 and
// later) it is a shell link file in the user's Start-menu Programs folder,
// with a desktop entry beside it so that the Linux desktop's menu offers the
// same selector; on older systems it would be a Program Manager item made
// through DDE, and no Program Manager answers on this platform. Every step is
// best effort: nothing here reports a failure to its caller.
#pragma once

#include <string>

// Whether the image's Windows has the Explorer shell: Windows 95 family, or
// NT with a major version above 3.
bool IsNewShell();

// Makes the link `title`.LNK to `target` in the group folder `group` (or in
// the English "Accessories" folder when that one holds notepad.lnk). An empty
// title makes nothing. Always true.
bool CreateShortcut(const std::string& target, const std::string& group, const std::string& title);

// Deletes the links the selector may have: group\shortName.LNK,
// group\<target's base name>.LNK and <target's base name>.LNK below the
// Programs folder, and the desktop entry. Always true.
bool RemoveShortcut(const std::string& target, const std::string& group, const std::string& shortName);

// Writes a shell link at `linkPath` (a Windows path) to `target` with
// `description`. 1 on success, else a negative failure result.
long CreateShellLink(const std::string& target, const std::string& linkPath, const std::string& description);

// Program Manager items. False only when the DDE client cannot start; each
// sends one command to "PROGMAN", which nobody serves here.
bool DdeCreateGroup(const std::string& name);
bool DdeDeleteItem(const std::string& name);
bool DdeAddItem(const std::string& commandLine, const std::string& name);
