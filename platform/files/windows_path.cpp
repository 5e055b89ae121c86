#include "platform/files/windows_path.h"

#include <cstring>

#include "platform/text/ansi.h"
#include "platform/text/code_page.h"
#include "platform/win_types.h"
#include "platform/files/file_errors.h"

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool HasDrivePrefix(std::string_view text) {
  return text.size() >= 2 && IsLetter(text[0]) && text[1] == ':';
}

bool HasUncPrefix(std::string_view text) {
  return text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1]);
}

bool IsValidNameCharacter(char c) {
  switch (c) {
    case ':': case '*': case '?': case '"': case '<': case '>': case '|':
      return false;
    default:
      return static_cast<unsigned char>(c) >= 32;
  }
}

// In a double-byte code page the trail byte of a character may be that of a
// backslash or a '|' ("ソ" is 83 5C in 932): it belongs to the character.
// Lead bytes lie above ASCII in every code page, so plain ASCII text needs
// no look at the code page.
bool StartsTwoByteCharacter(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size() && IsDBCSLeadByte(text[i]);
}

bool IsValidComponent(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (StartsTwoByteCharacter(name, i)) {
      ++i;
      continue;
    }
    if (!IsValidNameCharacter(name[i])) return false;
  }
  return true;
}

// Calls `part` with each part of `text` between separators, dropping empty
// parts, until it returns false; false then.
template <typename Part>
bool ForEachPart(std::string_view text, Part part) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && StartsTwoByteCharacter(text, i)) {
      ++i;
      continue;
    }
    if (i == text.size() || IsSeparator(text[i])) {
      if (i > start && !part(text.substr(start, i - start))) return false;
      start = i + 1;
    }
  }
  return true;
}

// Splits at separators, dropping empty parts.
std::vector<std::string_view> SplitComponents(std::string_view text) {
  std::vector<std::string_view> parts;
  ForEachPart(text, [&parts](std::string_view part) {
    parts.push_back(part);
    return true;
  });
  return parts;
}

// Applies "." and ".." to `components` for one part; ".." at the root stays
// at the root. False for a part that cannot be a name.
bool AppendComponent(std::string_view part, std::vector<std::string>& components) {
  if (part == ".") return true;
  if (part == "..") {
    if (!components.empty()) components.pop_back();
    return true;
  }
  if (!IsValidComponent(part)) return false;
  components.emplace_back(part);
  return true;
}

long AppendComponents(const std::vector<std::string_view>& parts, std::vector<std::string>& components) {
  for (std::string_view part : parts) {
    if (!AppendComponent(part, components)) return ERROR_INVALID_NAME;
  }
  return ERROR_SUCCESS;
}

// The parts of `text`, appended to `components` as they are found.
long AppendComponents(std::string_view text, std::vector<std::string>& components) {
  const bool valid =
      ForEachPart(text, [&components](std::string_view part) { return AppendComponent(part, components); });
  return valid ? ERROR_SUCCESS : ERROR_INVALID_NAME;
}

long ParseUncRoot(std::vector<std::string_view>& parts, WindowsPath& result) {
  if (parts.size() < 2) return ERROR_BAD_PATHNAME;
  if (!IsValidComponent(parts[0]) || !IsValidComponent(parts[1])) return ERROR_INVALID_NAME;
  if (parts[0] == "." || parts[0] == ".." || parts[1] == "." || parts[1] == "..") {
    return ERROR_BAD_PATHNAME;
  }
  result.driveLetter = 0;
  result.server = std::string(parts[0]);
  result.share = std::string(parts[1]);
  result.root = "\\\\" + result.server + "\\" + result.share;
  parts.erase(parts.begin(), parts.begin() + 2);
  return ERROR_SUCCESS;
}

void SetDriveRoot(char letter, WindowsPath& result) {
  result.driveLetter = AnsiToUpper(letter);
  result.root = std::string(1, result.driveLetter) + ":";
  result.server.clear();
  result.share.clear();
}

long ParseAbsolute(std::string_view path, WindowsPath& result) {
  result = WindowsPath{};
  if (HasUncPrefix(path)) {
    auto parts = SplitComponents(path);
    const long error = ParseUncRoot(parts, result);
    if (error != ERROR_SUCCESS) return error;
    return AppendComponents(parts, result.components);
  }
  if (!HasDrivePrefix(path)) return ERROR_INVALID_NAME;
  SetDriveRoot(path[0], result);
  result.components.reserve(8);
  return AppendComponents(path.substr(2), result.components);
}

}  // namespace

std::string WindowsPath::RootWithBackslash() const { return root + "\\"; }

std::string WindowsPath::Full() const {
  std::string full = root;
  for (const std::string& component : components) {
    full += '\\';
    full += component;
  }
  if (components.empty()) full += '\\';
  return full;
}

long ParseWindowsPath(std::string_view path, std::string_view currentDirectory,
                      WindowsPath& result) {
  if (path.empty()) return ERROR_INVALID_NAME;
  const bool driveAbsolute = HasDrivePrefix(path) && path.size() > 2 && IsSeparator(path[2]);
  const bool driveOnly = HasDrivePrefix(path) && path.size() == 2;
  if (HasUncPrefix(path) || driveAbsolute) return ParseAbsolute(path, result);

  WindowsPath base;
  if (currentDirectory.empty() || ParseAbsolute(currentDirectory, base) != ERROR_SUCCESS) {
    if (driveOnly || HasDrivePrefix(path)) {
      // Without a current folder "D:" and "D:dir" start at the root of D:.
      base = WindowsPath{};
      SetDriveRoot(path[0], base);
    } else {
      return ERROR_INVALID_NAME;
    }
  }
  std::string_view rest = path;
  if (HasDrivePrefix(path)) {
    // "D:dir" is relative to the current folder when that is on D:, else to
    // the root of D: (the per-drive current folders of Windows collapse to
    // one).
    if (base.driveLetter != AnsiToUpper(path[0])) {
      base = WindowsPath{};
      SetDriveRoot(path[0], base);
    }
    rest = path.substr(2);
  } else if (IsSeparator(path[0])) {
    base.components.clear();  // "\dir" starts at the current root
  }
  result = base;
  return AppendComponents(rest, result.components);
}

bool LooksLikeWindowsPath(std::string_view text) {
  if (HasDrivePrefix(text)) return true;
  if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\') return true;
  if (text.empty() || text[0] == '/' || text[0] == '~') return false;
  return text.find('\\') != std::string_view::npos;
}

}  // namespace platform
