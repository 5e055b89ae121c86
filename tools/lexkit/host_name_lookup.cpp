/*
 * Walks down from a host folder one name component at a time, comparing in Windows-1252 while the
 * host's names are UTF-8, and gives up at the first component without a match.
 */
#include "tools/lexkit/host_name_lookup.h"

#include <string>
#include <system_error>

#include "platform/text/ansi.h"

namespace lexkit {
namespace {

std::optional<std::filesystem::path> FindComponent(const std::filesystem::path& folder,
                                                   const std::string& component) {
  std::error_code failure;
  const std::filesystem::path exact = folder / platform::Utf8FromAnsi(component);
  if (std::filesystem::exists(exact, failure)) {
    return exact;
  }
  std::filesystem::directory_iterator it(folder, failure);
  if (failure) {
    return std::nullopt;
  }
  // Stepping with an error code: a folder that fails half-way through ends
  // the search instead of throwing.
  for (; it != std::filesystem::directory_iterator(); it.increment(failure)) {
    const std::string hostName = it->path().filename().string();
    if (platform::AnsiEqualNoCase(platform::AnsiFromUtf8(hostName), component)) {
      return it->path();
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& folder,
                                                std::string_view windowsName) {
  std::filesystem::path current = folder;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = windowsName.find('\\', start);
    // For "SUB\README.TX_" the first round takes "SUB" and the second starts at 4. With no further
    // backslash the length exceeds the rest, and substr cuts it to what is there.
    const std::string component(windowsName.substr(start, slash - start));
    // Covers an empty name and a leading, doubled or trailing backslash; an empty component would
    // otherwise match the folder itself.
    if (component.empty()) {
      return std::nullopt;
    }
    std::optional<std::filesystem::path> found = FindComponent(current, component);
    if (!found) {
      return std::nullopt;
    }
    current = *found;
    if (slash == std::string_view::npos) {
      return current;
    }
    start = slash + 1;
  }
}

}  // namespace lexkit
