/*
 * Resolves a Windows path to a host path by walking the current machine image's device folder. The
 * prefix picks the starting folder, SplitComponents cuts up the rest, and FindEntry matches one
 * component at a time against what is on disk. A missing component ends the walk with no result.
 */
#include "platform/res/module_path.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/machine/machine_image.h"
#include "platform/text/ansi.h"

namespace platform {
namespace {

// Takes both slashes as separators and drops empty parts, so "a\\b/" gives "a" and "b".
std::vector<std::string> SplitComponents(const std::string& path, std::size_t from) {
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t i = from; i < path.size(); ++i) {
    const char c = path[i];
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The entry of `folder` named `name` without regard to case, exact name first.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& folder,
                                               const std::string& name) {
  // With an error code passed in, a folder that cannot be opened gives an empty iteration instead
  // of an exception.
  std::error_code error;
  const std::filesystem::path exact = folder / name;
  if (std::filesystem::exists(exact, error)) return exact;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (AnsiEqualNoCase(entry.path().filename().string(), name)) return entry.path();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> HostPathForModule(const std::string& windowsPath) {
  if (!windowsPath.empty() && windowsPath[0] == '/') return windowsPath;
  const MachineImage* image = MachineImage::Current();
  if (image == nullptr) return std::nullopt;
  std::filesystem::path at = image->DosDevices();
  std::vector<std::string> parts;
  // The backslash is required: "C:x" is relative to a current directory and is refused.
  if (windowsPath.size() >= 3 && windowsPath[1] == ':' && windowsPath[2] == '\\') {
    const char drive = AnsiToLower(windowsPath[0]);
    if (drive < 'a' || drive > 'z') return std::nullopt;
    at /= std::string{drive, ':'};
    parts = SplitComponents(windowsPath, 3);
  } else if (windowsPath.rfind("\\\\", 0) == 0) {
    at /= "unc";
    parts = SplitComponents(windowsPath, 2);
    // A UNC path needs at least a server and a share.
    if (parts.size() < 2) return std::nullopt;
  } else {
    return std::nullopt;
  }
  for (const std::string& part : parts) {
    // Refused because ".." would let the walk climb out of the drive or share it began in.
    if (part == "." || part == "..") return std::nullopt;
    const std::optional<std::filesystem::path> next = FindEntry(at, part);
    if (!next) return std::nullopt;
    at = *next;
  }
  return at.string();
}

}  // namespace platform
