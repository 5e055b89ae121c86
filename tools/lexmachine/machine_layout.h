// Where a fresh machine image keeps its Windows folders, by architecture and
// Windows version, as Windows Paths ("C:\windows\system32"). Making the image
// (machine_init.h) lays out exactly these folders.
#pragma once

#include <cstdint>
#include <string>

namespace lexmachine {

struct MachineInitOptions {
  std::string arch = "win32";  // "win32" or "win64"
  std::string version;         // a Wine version name ("win95", "nt40", ...); empty: Wine's default
  bool zezivi = false;         // Zezivi 97 installed
  std::uint32_t zeziviLanguage = 1033;  // LCID of the applications' stored default proofing language
  std::string userName = "user";
};

struct MachineLayout {
  bool win64 = false;
  bool win9x = false;     // the Windows 95 family: system folder "system", Start menu below windows
  bool newShell = true;   // a Start menu (Windows 95, NT 4.0 and later); NT 3.51 has Program Manager only
  std::string versionName;
  std::string userName;
  std::string windowsDir;
  std::string systemDir;
  std::string programFiles;        // of the native programs
  std::string programFiles32;      // of 32-bit programs: "C:\Program Files (x86)" on a 64-bit image
  std::string commonFiles;
  std::string commonFiles32;
  std::string userProfile;
  std::string programsFolder;      // the Start menu's Programs folder; empty without a Start menu
  std::string zeziviBinDir;        // Zezivi 97's program folder (a 32-bit program)
};

// False, with the reason in `error`, for an unknown architecture or a
// version that is no Win32 platform.
bool PlanMachineLayout(const MachineInitOptions& options, MachineLayout& layout, std::string& error);

// The host path below the image root of a folder on drive C:
// "C:\Program Files" -> "drive_c/Program Files" (ANSI names stored as UTF-8).
std::string DriveCHostPath(const std::string& windowsPath);

}  // namespace lexmachine
