/*
 * Finds the drives of the machine image by probing for their links and types them from registry
 * values named like the links. GetLogicalDrives tries the 26 letters, and GetLogicalDriveStringsA
 * spells out its mask. GetDriveTypeA parses a root, checks that its link or share is there, and
 * leaves the type of a linked drive to LinkedDriveType. No result is kept between calls, so a link
 * added or removed shows at the next call.
 */
#include "platform/files/drives.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/files/current_directory.h"
#include "platform/files/file_errors.h"
#include "platform/files/host_path_map.h"
#include "platform/files/registry_text.h"
#include "platform/machine/machine_image.h"
#include "platform/text/ansi.h"

namespace platform {

namespace {

const char kDrivesKey[] = "Software\\Wine\\Drives";

bool LinkExists(char letter) {
  struct stat info {};
  // lstat looks at the link itself, so a drive whose target is absent still counts.
  return ::lstat(DriveLinkPath(letter).c_str(), &info) == 0;
}

// Expects `letter` in upper case, as LinkedDriveType passes it. An empty or unlisted name falls
// through to the letter's default.
std::uint32_t TypeFromName(const std::string& name, char letter) {
  if (AnsiEqualNoCase(name, "hd")) return DRIVE_FIXED;
  if (AnsiEqualNoCase(name, "cdrom")) return DRIVE_CDROM;
  if (AnsiEqualNoCase(name, "floppy")) return DRIVE_REMOVABLE;
  if (AnsiEqualNoCase(name, "network")) return DRIVE_REMOTE;
  if (AnsiEqualNoCase(name, "ramdisk")) return DRIVE_RAMDISK;
  return letter == 'A' || letter == 'B' ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

// The root named by `rootPathName`: "C:", "C:\", "\\server\share\" or null.
bool ParseRoot(const char* rootPathName, WindowsPath& root) {
  std::string text = rootPathName == nullptr ? CurrentDirectory() : std::string(rootPathName);
  const bool isDrive = text.size() >= 2 && text[1] == ':';
  const bool isUnc = text.size() >= 2 && (text[0] == '\\' || text[0] == '/') &&
                     (text[1] == '\\' || text[1] == '/');
  if (!isDrive && !isUnc) return false;
  // A bare "C:" means the current folder on that drive in Windows paths; the separator makes it
  // the root.
  if (isDrive && text.size() == 2) text += '\\';
  // The base folder can be empty because plain relative text was turned away above.
  return ParseWindowsPath(text, "", root) == ERROR_SUCCESS;
}

}  // namespace

std::string DriveLinkPath(char letter) {
  const MachineImage* image = MachineImage::Current();
  // The empty path makes lstat fail, so LinkExists reports no drive when no image is current.
  if (image == nullptr) return {};
  return image->DosDevices() + "/" + std::string(1, AnsiToLower(letter)) + ":";
}

std::uint32_t GetDriveTypeA(const char* rootPathName) {
  WindowsPath root;
  if (MachineImage::Current() == nullptr || !ParseRoot(rootPathName, root)) return DRIVE_UNKNOWN;
  // A share has no drive link; whether its root maps to the host decides.
  if (root.IsUnc()) {
    std::string ignored;
    return HostRootOf(root, ignored) == ERROR_SUCCESS ? DRIVE_REMOTE : DRIVE_NO_ROOT_DIR;
  }
  if (!LinkExists(root.driveLetter)) return DRIVE_NO_ROOT_DIR;
  return LinkedDriveType(root.driveLetter);
}

std::uint32_t LinkedDriveType(char letter) {
  const char upper = AnsiToUpper(letter);
  std::string typeName;
  const std::string valueName = std::string(1, AnsiToLower(upper)) + ":";
  // The 64-bit view is named here and in SetDriveTypeName, so both use the same key in a 64-bit
  // image.
  ReadRegistryString(HKEY_LOCAL_MACHINE, kDrivesKey, valueName, typeName, KEY_WOW64_64KEY);
  return TypeFromName(typeName, upper);
}

std::uint32_t GetLogicalDrives() {
  std::uint32_t mask = 0;
  if (MachineImage::Current() == nullptr) return 0;
  for (int index = 0; index < 26; ++index) {
    // Bit 0 is A, so a link for C sets 1 << 2 = 4.
    if (LinkExists(static_cast<char>('A' + index))) mask |= 1u << index;
  }
  return mask;
}

std::uint32_t GetLogicalDriveStringsA(std::uint32_t size, char* buffer) {
  if (MachineImage::Current() == nullptr) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  std::string list;
  const std::uint32_t mask = GetLogicalDrives();
  for (int index = 0; index < 26; ++index) {
    if ((mask & (1u << index)) == 0) continue;
    list += static_cast<char>('A' + index);
    list += ":\\";
    list += '\0';
  }
  const auto length = static_cast<std::uint32_t>(list.size());
  // Each drive takes 4 bytes with its zero: two drives make a length of 8 and need a size of 9.
  if (buffer == nullptr || size < length + 1) return length + 1;
  std::memcpy(buffer, list.data(), length);
  buffer[length] = '\0';
  return length;
}

long SetDriveTypeName(char letter, const std::string& typeName) {
  return WriteRegistryString(HKEY_LOCAL_MACHINE, kDrivesKey,
                             std::string(1, AnsiToLower(letter)) + ":", typeName, KEY_WOW64_64KEY);
}

}  // namespace platform
