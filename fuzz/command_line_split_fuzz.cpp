// The Windows command-line split on arbitrary input: no part is longer than
// the line, and the arguments found survive a round trip through the
// quoting a Windows program's starter uses (each argument in quotation
// marks, backslashes before a mark doubled, marks escaped).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/process/command_line_split.h"

namespace {

std::string Quoted(const std::string& argument) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');
  return quoted + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> parts = platform::SplitCommandLine(line);
  std::size_t total = 0;
  for (const std::string& part : parts) total += part.size();
  if (total > line.size()) __builtin_trap();
  if (parts.empty()) return 0;

  std::string again = "program.exe";
  for (std::size_t i = 1; i < parts.size(); ++i) again += " " + Quoted(parts[i]);
  const std::vector<std::string> split = platform::SplitCommandLine(again);
  if (split.size() != parts.size()) __builtin_trap();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (split[i] != parts[i]) __builtin_trap();
  }
  return 0;
}
