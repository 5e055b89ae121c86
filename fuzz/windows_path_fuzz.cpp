// Windows path parsing and wildcard matching on arbitrary bytes: the input is
// split at the first zero byte into a path and a current folder (or a pattern
// and a name).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_finder.h"
#include "platform/files/windows_path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view first = input.substr(0, split);
  const std::string_view second = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  platform::WindowsPath parsed;
  if (platform::ParseWindowsPath(first, second, parsed) == 0) {
    // A parsed path is canonical: parsing its full form gives it back.
    platform::WindowsPath again;
    if (platform::ParseWindowsPath(parsed.Full(), "", again) != 0 || again.Full() != parsed.Full()) {
      __builtin_trap();
    }
    for (const std::string& component : parsed.components) {
      if (component.empty() || component == "." || component == "..") __builtin_trap();
    }
  }
  platform::LooksLikeWindowsPath(first);
  platform::MatchesWildcard(std::string(first), std::string(second));
  return 0;
}
