// WinExec for the Windows programs of the machine image: the command line is
// cut into program and arguments as Windows would cut it and handed to Wine
// for the current image (WINEPREFIX set to the image's folder), without a
// shell. The program is detached: it gets a session of its own, no
// terminal streams, and outlives the caller, which does not wait for it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// WinExec's results: above 31 the program was started.
inline constexpr std::uint32_t kWinExecStarted = 33;
inline constexpr std::uint32_t kWinExecFileNotFound = 2;  // no Wine, or it could not be run
inline constexpr std::uint32_t kWinExecPathNotFound = 3;  // no machine image is current
inline constexpr std::uint32_t kWinExecBadFormat = 11;    // an empty command line

// Starts `commandLine` through the first executable "wine" on PATH. The
// show command is accepted for the Windows signature; Wine shows the
// program's window as the program asks.
std::uint32_t WinExec(const std::string& commandLine, int showCommand);

// The first executable file called `name` in the folders of PATH; empty
// when there is none.
std::string FindOnPath(const std::string& name);

}  // namespace platform
