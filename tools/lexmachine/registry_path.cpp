/*
 * Splits a typed registry path into a root and the key names below it, and joins them again for
 * display. The root is compared without regard to case against a short and a long spelling, then
 * the rest is rebuilt name by name with single backslashes.
 */
#include "tools/lexmachine/registry_path.h"

#include "platform/text/ansi.h"

namespace lexmachine {

namespace {

// Windows limit on one key name.
constexpr std::size_t kMaxKeyName = 255;

struct RootName {
  const char* shortName;
  const char* longName;
  bool machine;
};

constexpr RootName kRoots[] = {
    {"HKLM", "HKEY_LOCAL_MACHINE", true},
    {"HKCU", "HKEY_CURRENT_USER", false},
};

}  // namespace

bool ParseRegistryPath(std::string_view text, RegistryPath& path, std::string& error) {
  const std::size_t slash = text.find('\\');
  // Without a backslash the whole text is the root. A leading backslash makes the root empty,
  // which matches no entry.
  const std::string_view rootText = text.substr(0, slash);
  const RootName* found = nullptr;
  for (const RootName& root : kRoots) {
    if (platform::AnsiEqualNoCase(rootText, root.shortName) ||
        platform::AnsiEqualNoCase(rootText, root.longName)) {
      found = &root;
    }
  }
  if (found == nullptr) {
    error = "unknown registry root \"" + std::string(rootText) +
            "\" (use HKLM, HKEY_LOCAL_MACHINE, HKCU or HKEY_CURRENT_USER)";
    return false;
  }
  std::string subKey;
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  while (!rest.empty()) {
    const std::size_t next = rest.find('\\');
    const std::string_view name = rest.substr(0, next);
    if (name.size() > kMaxKeyName) {
      error = "key name longer than 255 characters in \"" + std::string(text) + "\"";
      return false;
    }
    if (!name.empty()) {
      if (!subKey.empty()) subKey += '\\';
      subKey += name;
    }
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + 1);
  }
  // The result is written only after the checks have passed, so a failure leaves the caller's path
  // unchanged.
  path.root = found->machine ? platform::HKEY_LOCAL_MACHINE : platform::HKEY_CURRENT_USER;
  path.rootName = found->longName;
  path.subKey = std::move(subKey);
  return true;
}

std::string FullName(const RegistryPath& path) {
  return path.subKey.empty() ? path.rootName : path.rootName + "\\" + path.subKey;
}

}  // namespace lexmachine
