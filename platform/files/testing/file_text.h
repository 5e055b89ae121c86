// Small host files read and written whole, and text quoted for a POSIX
// shell: what the tests that run the built programs share.
#pragma once

#include <filesystem>
#include <string>

namespace platform::testing {

// The whole file, or nothing when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Writes `text` to `path`, making its parent folders.
void WriteFile(const std::filesystem::path& path, const std::string& text);

// `text` in single quotes, safe as one word of a shell command line.
std::string Quote(const std::string& text);

}  // namespace platform::testing
