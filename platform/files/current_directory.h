// The process's current folder, a full Windows path. It starts as "C:\" and
// changes only through SetCurrentDirectoryA. Relative paths of every call of
// this layer are taken from it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Makes `path` (full or relative) the current folder; it must be an existing
// folder of the current image. False with the last error set otherwise.
bool SetCurrentDirectoryA(const char* path);

// Copies the current folder with its terminating zero into `buffer` and
// returns its length; when `size` is too small, returns the size needed
// (terminating zero included) and copies nothing.
std::uint32_t GetCurrentDirectoryA(std::uint32_t size, char* buffer);

// The current folder as a string ("C:\", "C:\dir", "\\server\share\dir").
std::string CurrentDirectory();

// Back to "C:\" (for tests that change images).
void ResetCurrentDirectory();

}  // namespace platform
