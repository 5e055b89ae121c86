// The exit codes of lexmachine, shown in its --help and in docs/lexmachine.md.
#pragma once

namespace lexmachine {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;          // the command line is wrong
inline constexpr int kExitImageUnusable = 2;  // no machine image at the folder, or not a usable one
inline constexpr int kExitSystemError = 3;    // the registry or a file could not be read or written
inline constexpr int kExitNotFound = 4;       // the key, value, host folder or share named is not there
inline constexpr int kExitRefused = 5;        // the change would overwrite or lose something

inline constexpr const char* kExitCodesHelp =
    "Exit codes:\n"
    "  0  success\n"
    "  1  usage error\n"
    "  2  the machine image is missing or unusable\n"
    "  3  a registry or file error (damaged hive, Wine server running, unwritable file)\n"
    "  4  the key, value, host folder or share named does not exist\n"
    "  5  refused: a non-empty folder, a key with subkeys, a drive letter in use\n";

}  // namespace lexmachine
