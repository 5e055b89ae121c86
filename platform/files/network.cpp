/*
 * Looks up and creates network drives by working on the links in the image's dosdevices folder. A
 * lookup goes from the drive name to its type, then to its link target, which is turned back into
 * a \\server\share name; the remembered registry value serves when the link gives none. Connecting
 * runs the other way: the remote name is parsed, found as a folder under unc/ and linked under the
 * drive letter. The drive must then be typed "network", because the lookup refuses other types.
 * Both directions share the registry key built by NetworkKey.
 */
#include "platform/files/network.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/files/drives.h"
#include "platform/files/file_errors.h"
#include "platform/files/host_path_map.h"
#include "platform/files/registry_text.h"
#include "platform/machine/machine_image.h"
#include "platform/text/ansi.h"

namespace platform {

namespace {

// Takes exactly a letter and a colon: "n:" passes, "N" and "N:\" do not. The length is tested
// before name[1] is read, and the range check after upper-casing keeps out accented letters.
bool IsDriveName(const char* name) {
  if (name == nullptr || std::strlen(name) != 2 || name[1] != ':') return false;
  const char letter = AnsiToUpper(name[0]);
  return letter >= 'A' && letter <= 'Z';
}

// Upper-cased, so that "n:" and "N:" share the key Network\N.
std::string NetworkKey(char letter) { return std::string("Network\\") + AnsiToUpper(letter); }

std::string ReadLink(const std::string& path) {
  char target[4096];
  // readlink writes no terminating zero, so the string is built from the returned length. A
  // missing entry or one that is not a link gives an empty string, which callers take as no link.
  const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
  return length <= 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

// "\\server\share[\rest]" from a link target "unc/server/share[/rest]", or
// from an absolute target inside the image's own unc/ folder.
std::string RemoteNameFromTarget(const std::string& target, const std::string& dosDevices) {
  std::string rest;
  if (target.rfind("unc/", 0) == 0) {
    rest = target.substr(4);
  } else {
    const std::string uncFolder = dosDevices + "/unc/";
    std::error_code ignored;
    // The same folder with its symbolic links resolved, for an absolute target that was written
    // through the real path.
    const std::string canonicalUnc = std::filesystem::weakly_canonical(uncFolder, ignored).string() + "/";
    if (target.rfind(uncFolder, 0) == 0) {
      rest = target.substr(uncFolder.size());
    } else if (target.rfind(canonicalUnc, 0) == 0) {
      rest = target.substr(canonicalUnc.size());
    } else {
      return {};
    }
  }
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  // A link to unc/ itself names no server or share.
  if (rest.empty()) return {};
  std::string remote = "\\\\";
  // Slashes are turned after the conversion to ANSI. Trail bytes in double-byte code pages such as
  // 932 start at 40, so a byte 2F is a real slash and not half of a character.
  for (char c : AnsiFromUtf8(rest)) remote += c == '/' ? '\\' : c;
  return remote;
}

std::uint32_t CopyOut(const std::string& remote, char* buffer, std::uint32_t* length) {
  const auto needed = static_cast<std::uint32_t>(remote.size() + 1);
  // A null buffer is a question for the size. For "\\server\share", 14 characters, the answer is
  // 15. On success `*length` stays as the caller set it.
  if (buffer == nullptr || *length < needed) {
    *length = needed;
    return static_cast<std::uint32_t>(ERROR_MORE_DATA);
  }
  std::memcpy(buffer, remote.c_str(), needed);
  return NO_ERROR;
}

void RememberMapping(char letter, const std::string& remote, const char* userName) {
  const std::string key = NetworkKey(letter);
  // RemotePath is the value WNetGetConnectionA falls back to. The write results are not passed on,
  // so the caller's success speaks for the drive link alone.
  WriteRegistryString(HKEY_CURRENT_USER, key, "RemotePath", remote);
  WriteRegistryString(HKEY_CURRENT_USER, key, "UserName", userName == nullptr ? "" : userName);
  WriteRegistryString(HKEY_CURRENT_USER, key, "ProviderName", "Microsoft Windows Network");
  WriteRegistryDword(HKEY_CURRENT_USER, key, "ProviderType", 0x20000);
  WriteRegistryDword(HKEY_CURRENT_USER, key, "ConnectionType", 1);
  WriteRegistryDword(HKEY_CURRENT_USER, key, "DeferFlags", 4);
}

}  // namespace

std::uint32_t WNetGetConnectionA(const char* localName, char* remoteName, std::uint32_t* length) {
  if (!IsDriveName(localName)) return static_cast<std::uint32_t>(ERROR_BAD_DEVICE);
  if (length == nullptr) return static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER);
  const MachineImage* image = MachineImage::Current();
  if (image == nullptr) return static_cast<std::uint32_t>(ERROR_NO_NETWORK);
  const std::string root = std::string(localName) + "\\";
  if (GetDriveTypeA(root.c_str()) != DRIVE_REMOTE) return static_cast<std::uint32_t>(ERROR_NOT_CONNECTED);
  std::string remote = RemoteNameFromTarget(ReadLink(DriveLinkPath(localName[0])), image->DosDevices());
  // The link comes first: the registry is read only when the target does not lead into unc/.
  if (remote.empty() &&
      !ReadRegistryString(HKEY_CURRENT_USER, NetworkKey(localName[0]), "RemotePath", remote)) {
    return static_cast<std::uint32_t>(ERROR_NOT_CONNECTED);
  }
  // A RemotePath that is stored but empty counts as not connected.
  if (remote.empty()) return static_cast<std::uint32_t>(ERROR_NOT_CONNECTED);
  return CopyOut(remote, remoteName, length);
}

// All checks come before the first change, so a refused call leaves links, drive types and
// registry alone. The share is checked before the local name, so a bad share is reported even when
// the drive name is bad too.
std::uint32_t WNetAddConnection2A(const NETRESOURCEA* resource, const char* /*password*/,
                                  const char* userName, std::uint32_t flags) {
  if (resource == nullptr || resource->lpRemoteName == nullptr) {
    return static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER);
  }
  if (resource->dwType != RESOURCETYPE_DISK && resource->dwType != RESOURCETYPE_ANY) {
    return static_cast<std::uint32_t>(ERROR_BAD_NET_NAME);
  }
  const MachineImage* image = MachineImage::Current();
  if (image == nullptr) return static_cast<std::uint32_t>(ERROR_NO_NETWORK);
  WindowsPath share;
  const std::string remoteText = resource->lpRemoteName;
  // The leading backslashes are tested separately because a drive path such as C:\share is a full
  // path as well. A folder below the share, as in \\server\share\kits, leaves components and is
  // refused.
  if (remoteText.size() < 2 || remoteText[0] != '\\' || remoteText[1] != '\\' ||
      ParseWindowsPath(remoteText, "", share) != ERROR_SUCCESS || !share.components.empty()) {
    return static_cast<std::uint32_t>(ERROR_BAD_NET_NAME);
  }
  std::string hostShare;
  const long found = HostRootOf(share, hostShare);
  if (found != ERROR_SUCCESS) return static_cast<std::uint32_t>(found);

  const char* local = resource->lpLocalName;
  if (local == nullptr || *local == '\0') return NO_ERROR;  // a connection without a drive
  if (!IsDriveName(local)) return static_cast<std::uint32_t>(ERROR_BAD_DEVICE);
  const std::string link = DriveLinkPath(local[0]);
  // access follows the link and fails when its target is missing. Reading the link as well keeps
  // the letter of a drive without its medium from counting as free.
  if (::access(link.c_str(), F_OK) == 0 || !ReadLink(link).empty()) {
    return static_cast<std::uint32_t>(ERROR_ALREADY_ASSIGNED);
  }
  // Relative, as Wine makes its links, so the image can move.
  const std::string target = hostShare.substr(image->DosDevices().size() + 1);
  // For \\Server\Share the target is "unc/server/share" in the on-disk spelling, the form
  // RemoteNameFromTarget tries first.
  if (::symlink(target.c_str(), link.c_str()) != 0) {
    return static_cast<std::uint32_t>(WinErrorFromErrno(errno));
  }
  SetDriveTypeName(local[0], "network");
  // share.root carries the caller's spelling of the name, not the one on disk.
  if ((flags & CONNECT_UPDATE_PROFILE) != 0) RememberMapping(local[0], share.root, userName);
  return NO_ERROR;
}

}  // namespace platform
