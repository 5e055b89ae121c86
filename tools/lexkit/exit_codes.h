// The exit codes of lexkit, shown in its --help and in docs/lexkit.md.
#pragma once

namespace lexkit {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;           // the command line is wrong
inline constexpr int kExitInputError = 2;      // a manifest, kit, payload or input file is wrong or unreadable
inline constexpr int kExitOutputError = 3;     // an output file or folder cannot be written
inline constexpr int kExitVerifyProblems = 4;  // verify read the kit and found problems
inline constexpr int kExitKitsDiffer = 4;      // diff read both kits and they differ

inline constexpr const char* kExitCodesHelp =
    "Exit codes:\n"
    "  0  success (verify: the kit is clean)\n"
    "  1  usage error\n"
    "  2  bad or unreadable input: manifest, kit file, payload or input file\n"
    "  3  an output file or folder cannot be written\n"
    "  4  verify found problems, diff found differences (listed on standard output)\n";

}  // namespace lexkit
