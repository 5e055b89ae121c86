// dictpick's exit codes, as its --help and docs/dictpick.md list them.
#pragma once

inline constexpr int kExitDone = 0;           // the dialog ended (OK or Cancel), or --list / --set did their work
inline constexpr int kExitUsage = 1;          // a malformed command line
inline constexpr int kExitImageUnusable = 2;  // the machine image is missing or not an image
inline constexpr int kExitNoDisplay = 3;      // the dialog needs a display
inline constexpr int kExitRefused = 4;        // a --set was refused: nothing was written
inline constexpr int kExitWriteFailed = 5;    // a setting could not be written to the registry
