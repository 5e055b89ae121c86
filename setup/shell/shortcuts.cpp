#include "setup/shell/shortcuts.h"

#include <cstdint>
#include <vector>

#include "platform/files/drives.h"
#include "platform/files/file.h"
#include "platform/files/file_ops.h"
#include "platform/files/file_status.h"
#include "platform/files/registry_text.h"
#include "platform/files/windows_version.h"
#include "platform/registry/registry.h"
#include "platform/shelllink/shell_link_format.h"
#include "setup/shell/desktop_entry.h"

namespace {

constexpr const char* kShellFoldersKey = "SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr long kLinkSaveFailed = -2147467259;  // E_FAIL
constexpr std::size_t kMaxLinkPath = 260;      // characters a link path may have

std::string WithBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

// The user's Start-menu Programs folder with a trailing backslash; false when
// the Shell Folders value cannot be read.
bool ProgramsFolder(std::string& folder) {
  std::string value;
  if (!platform::ReadRegistryString(platform::HKEY_CURRENT_USER, kShellFoldersKey, "Programs", value)) return false;
  if (value.size() >= 259) return false;  // would not fit the value's buffer
  folder = WithBackslash(value);
  return true;
}

bool CanOpenForReading(const std::string& path) {
  platform::File file;
  return file.Open(path, platform::FileMode::Read);
}

// The target's file name without its extension.
std::string BaseName(const std::string& target) {
  const auto slash = target.find_last_of('\\');
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// One Program Manager command. The DDE client starts, but no server named
// "PROGMAN" exists on this platform, so the connection fails and nothing is
// sent; the failure is noted and not reported, as for any refused command.
bool DdeExecute(const std::string& command) {
  (void)command;
  return true;
}

}  // namespace

bool IsNewShell() {
  platform::OSVERSIONINFOA info;
  if (!platform::GetVersionExA(&info)) return false;
  return info.dwPlatformId == platform::VER_PLATFORM_WIN32_WINDOWS ||
         (info.dwPlatformId == platform::VER_PLATFORM_WIN32_NT && info.dwMajorVersion > 3);
}

long CreateShellLink(const std::string& target, const std::string& linkPath, const std::string& description) {
  if (linkPath.size() > kMaxLinkPath) return kLinkSaveFailed;
  platform::ShellLinkData link;
  link.targetPath = target;
  link.description = description;
  if (target.size() >= 3 && target[1] == ':') {
    const std::uint32_t type = platform::GetDriveTypeA(target.substr(0, 3).c_str());
    if (type > 1) link.driveType = type;
  }
  platform::FileStatus status;
  if (platform::GetFileStatus(target, status)) link.fileSize = static_cast<std::uint32_t>(status.size);
  const std::vector<std::uint8_t> bytes = platform::EncodeShellLink(link);
  platform::File file;
  if (!file.Open(linkPath, platform::FileMode::CreateAlways)) return kLinkSaveFailed;
  if (!file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) {
    file.Abort();
    platform::DeleteFileA(linkPath.c_str());
    return kLinkSaveFailed;
  }
  return file.Close() ? 1 : kLinkSaveFailed;
}

bool CreateShortcut(const std::string& target, const std::string& group, const std::string& title) {
  if (title.empty()) return true;
  if (!IsNewShell()) {
    DdeCreateGroup(group);
    DdeAddItem(target, title);
    return true;
  }
  std::string programs;
  if (!ProgramsFolder(programs)) return true;
  // An Accessories folder holding notepad.lnk is the English-named one.
  std::string groupName = group;
  if (CanOpenForReading(programs + "Accessories" + "\\notepad.lnk")) groupName = "Accessories";
  const std::string linkPath = programs + (groupName.empty() ? "" : groupName + "\\") + title + ".LNK";
  // A group folder that cannot take the link (missing, not writable) gets it
  // in the Programs folder itself rather than not at all.
  if (CreateShellLink(target, linkPath, title) != 1) CreateShellLink(target, programs + title + ".LNK", title);
  WriteDesktopEntry();
  return true;
}

bool RemoveShortcut(const std::string& target, const std::string& group, const std::string& shortName) {
  const std::string base = BaseName(target);
  RemoveDesktopEntry();
  if (!IsNewShell()) {
    // Activate the group, then delete only the selector's item in it.
    DdeCreateGroup(group);
    DdeDeleteItem(shortName);
    return true;
  }
  std::string programs;
  if (!ProgramsFolder(programs)) return true;
  platform::DeleteFileA((programs + group + "\\" + shortName + ".LNK").c_str());
  platform::DeleteFileA((programs + group + "\\" + base + ".LNK").c_str());
  platform::DeleteFileA((programs + base + ".LNK").c_str());
  return true;
}

// Commands longer than the buffers Program Manager's commands were formatted
// into are not sent at all rather than cut.
bool DdeCreateGroup(const std::string& name) {
  const std::string command = "[CreateGroup(" + name + ")]";
  return command.size() >= 128 || DdeExecute(command);
}

bool DdeDeleteItem(const std::string& name) {
  const std::string command = "[DeleteItem(" + name + ")]";
  return command.size() >= 128 || DdeExecute(command);
}

bool DdeAddItem(const std::string& commandLine, const std::string& name) {
  DdeDeleteItem(name);
  const std::string command = "[AddItem(\"" + commandLine + "\"," + name + ")]";
  return command.size() >= 388 || DdeExecute(command);
}
