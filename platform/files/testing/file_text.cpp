/*
 * Reads and writes whole files in binary mode, so line endings and zero bytes survive unchanged,
 * and quotes text for a shell.
 */
#include "platform/files/testing/file_text.h"

#include <fstream>
#include <iterator>

namespace platform::testing {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // reopens: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace platform::testing
