/*
 * Turns the init options into a set of Windows paths and maps such paths to the host.
 * PlanMachineLayout checks the options, settles the Windows family, and then derives each folder
 * from a few roots, without touching the disk. InitMachine and the settings writers take their
 * folders from this one result, so disk and registry agree.
 */
#include "tools/lexmachine/machine_layout.h"

#include "platform/files/windows_version.h"
#include "platform/machine/zezivi_folder.h"
#include "platform/text/ansi.h"

namespace lexmachine {

bool PlanMachineLayout(const MachineInitOptions& options, MachineLayout& layout, std::string& error) {
  if (options.arch != "win32" && options.arch != "win64") {
    error = "unknown architecture \"" + options.arch + "\" (win32 or win64)";
    return false;
  }
  if (options.userName.empty() || options.userName.find_first_of("/\\:") != std::string::npos ||
      options.userName == "." || options.userName == "..") {
    error = "\"" + options.userName + "\" cannot be a user name";
    return false;
  }
  if (options.zezivi && options.zeziviLanguage == 0) {
    error = "the Zezivi applications' language must be an LCID such as 1033, not 0";
    return false;
  }
  // Clears whatever the caller's layout held. The checks below can still fail and leave it half
  // filled, so it counts only when the result is true.
  layout = MachineLayout();
  layout.win64 = options.arch == "win64";
  layout.versionName = options.version;
  layout.userName = options.userName;
  if (!options.version.empty()) {
    const auto version = platform::WindowsVersionFromName(options.version);
    if (!version || version->platformId == platform::VER_PLATFORM_WIN32s) {
      error = "unknown Windows version \"" + options.version +
              "\" (win95, win98, nt351, nt40, win2k, winxp, win7, win10, ...)";
      return false;
    }
    layout.win9x = version->platformId == platform::VER_PLATFORM_WIN32_WINDOWS;
    // NT 3.51 has major version 3 and gets no Start menu; NT 4.0 has 4 and does. An empty version
    // skips this block and keeps the defaults, an NT layout with a Start menu.
    layout.newShell = layout.win9x || version->major > 3;
  }
  if (layout.win9x && layout.win64) {
    error = "the Windows 95 family has no 64-bit edition";
    return false;
  }
  layout.windowsDir = "C:\\windows";
  layout.systemDir = layout.windowsDir + (layout.win9x ? "\\system" : "\\system32");
  layout.programFiles = "C:\\Program Files";
  layout.programFiles32 = layout.win64 ? "C:\\Program Files (x86)" : layout.programFiles;
  layout.commonFiles = layout.programFiles + "\\Common Files";
  layout.commonFiles32 = layout.programFiles32 + "\\Common Files";
  layout.userProfile = "C:\\users\\" + options.userName;
  if (layout.newShell) {
    // Windows 95 keeps the Start menu below its own folder; Wine's NT
    // versions keep it in the user's roaming profile.
    layout.programsFolder = layout.win9x ? layout.windowsDir + "\\Start Menu\\Programs"
                                         : layout.userProfile + "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs";
  }
  layout.zeziviBinDir = layout.programFiles32 + "\\" + kZeziviFolderName;
  return true;
}

std::string DriveCHostPath(const std::string& windowsPath) {
  std::string host = "drive_c";
  // Skips "C:\", three characters. "C:\" alone leaves nothing, and the result is plain "drive_c".
  const std::string rest = windowsPath.size() > 3 ? windowsPath.substr(3) : std::string();
  if (!rest.empty()) host += '/';
  // Converted first, because in UTF-8 no byte of a longer character equals a backslash, so
  // replacing byte by byte cannot split one.
  for (char c : platform::Utf8FromAnsi(rest)) host += c == '\\' ? '/' : c;
  return host;
}

}  // namespace lexmachine
