/*
 * String helpers for backslash-separated names, working on the text alone without looking at the
 * disk.
 */
#include "tools/lexkit/kit_names.h"

#include "platform/text/ansi.h"

namespace lexkit {

std::string PathExtension(std::string_view path) {
  // The length test comes first because size() - 4 would wrap round for a shorter text.
  return platform::AnsiToUpper(path.size() <= 4 ? path : path.substr(path.size() - 4));
}

bool IsContinuationExtension(std::string_view extension) {
  return extension == ".TA2" || extension == ".TA3" || extension == ".TA4" || extension == ".TA5";
}

std::string_view LastComponent(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string SplitPartName(std::string_view name, int part) {
  const std::string_view base = LastComponent(name);
  const std::size_t dot = base.rfind('.');
  // Only a dot in the last component counts. For SUB\A.B.C the length is 9 - 5 + 3 = 7, which
  // keeps SUB\A.B; without a dot the whole name is the stem.
  const std::size_t stemLength =
      dot == std::string_view::npos ? name.size() : name.size() - base.size() + dot;
  return std::string(name.substr(0, stemLength)) + ".TA" + std::to_string(part);
}

std::string DestinationWithName(std::string_view pattern, std::string_view name) {
  std::string path(pattern);
  if (!path.empty() && path.back() == '%') {
    path += name;
  }
  return path;
}

}  // namespace lexkit
