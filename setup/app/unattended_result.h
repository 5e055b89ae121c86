// How an unattended run ended: 0 when it did its work, otherwise one code per
// cause. The same codes are listed by `lexinstall --help` and in
// docs/lexinstall.md; scripts that install unattended test them.
#pragma once

#include <string>

enum UnattendedResult : int {
  kUnattendedDone = 0,
  kUnattendedKitUnreadable = 10,     // "SETUP.KIT" missing, unreadable or damaged
  kUnattendedZeziviMissing = 11,     // Zezivi 97 is not installed
  kUnattendedAppsRunning = 12,       // a Zezivi application runs (and the kit is not a foreign one)
  kUnattendedAdminMode = 13,         // administrative installs are not made unattended
  kUnattendedSourceMissing = 14,     // a file of disk 1 cannot be opened in the source folder
  kUnattendedDiskFull = 15,          // a file could not be copied: the destination is full
  kUnattendedNoAccess = 16,          // a file could not be copied: no access to the destination
  kUnattendedNotRegistered = 17,     // files are in place but a tool could not be registered
  kUnattendedRemovalIncomplete = 18, // a file could not be deleted; later packages are left
  kUnattendedLaterDiskMissing = 19,  // a later disk is neither in the source folder nor in its DISKn folder
  kUnattendedEntryRefused = 20,      // an entry leaves its folder, the medium or the software keys
  kUnattendedInvalidDestination = 21,// an entry's destination names no place on this machine
  kUnattendedRegistryUnwritable = 22,// the registry cannot take the registrations
  kUnattendedSourceDamaged = 23,     // a source file cannot be expanded or has another size
};

// The help text's lines for the failure codes, 10 and up.
inline constexpr const char* kUnattendedExitCodesHelp =
    "  10  SETUP.KIT is missing, unreadable or damaged\n"
    "  11  Zezivi 97 is not installed on the machine\n"
    "  12  a Zezivi application is running (only a foreign kit installs anyway)\n"
    "  13  administrative mode (/a) is not run unattended\n"
    "  14  a file of disk 1 cannot be opened in the source folder\n"
    "  15  a file could not be copied: the destination disk has no room for it\n"
    "  16  a file could not be copied: no access to the destination (the\n"
    "       path and the system's reason are named)\n"
    "  17  the files are in place, but a tool could not be registered\n"
    "       (Zezivi's own proofing files are missing)\n"
    "  18  removal incomplete: something could not be deleted (what is left is\n"
    "       named), or nothing was removed because the registry cannot be written\n"
    "  19  a later disk cannot be found: its files are neither in the source\n"
    "       folder nor in the DISKn folder beside it (the disks before it are\n"
    "       installed)\n"
    "  20  an entry of the kit is refused: its destination leaves the folder\n"
    "       its macro names, its source leaves the medium or is not a file,\n"
    "       or its registry key is not below SOFTWARE; nothing was changed\n"
    "  21  an entry's destination names no place on this machine (an invalid\n"
    "       name, a drive or share the machine lacks); nothing was changed\n"
    "  22  the registry cannot be written (Wine is running for the machine, a\n"
    "       hive is damaged or read-only, its disk is full): checked before the\n"
    "       first file is copied; if it fails later, the files are in place\n"
    "  23  a source file is damaged: it cannot be expanded, or it does not give\n"
    "       the bytes the kit expects\n";
