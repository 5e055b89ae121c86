/*
 * Translates between Windows paths and host paths through the drive links and the unc folder of
 * the current machine image. Going in, a path is parsed against the current directory, given a
 * host root, then walked one component at a time, each name matched without regard to case against
 * what is on disk. Going out, the host path is resolved and the drive link with the deepest target
 * containing it supplies the letter.
 */
#include "platform/files/host_path_map.h"

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "platform/files/current_directory.h"
#include "platform/files/file_errors.h"
#include "platform/machine/machine_image.h"
#include "platform/text/ansi.h"

namespace platform {

namespace {

bool IsFolder(const std::string& hostPath) {
  struct stat info {};
  return ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Does not follow a final link, so a dangling one still counts as an entry; HostRootOf needs that
// to report a drive as not ready.
bool EntryExists(const std::string& hostPath) {
  struct stat info {};
  return ::lstat(hostPath.c_str(), &info) == 0;
}

std::string DriveLinkName(char letter) { return std::string(1, AnsiToLower(letter)) + ":"; }

long ShareRoot(const std::string& dosDevices, const WindowsPath& path, std::string& hostRoot) {
  const std::string unc = dosDevices + "/unc";
  const std::string server = FindNameNoCase(unc, path.server);
  // The empty check matters: with no server found the joined path would be the unc folder itself,
  // which passes IsFolder.
  if (server.empty() || !IsFolder(unc + "/" + server)) return ERROR_BAD_NETPATH;
  const std::string share = FindNameNoCase(unc + "/" + server, path.share);
  if (share.empty()) return ERROR_BAD_NET_NAME;
  hostRoot = unc + "/" + server + "/" + share;
  return IsFolder(hostRoot) ? ERROR_SUCCESS : ERROR_BAD_NET_NAME;
}

bool IsDriveLinkName(const std::string& name) {
  return name.size() == 2 && name[1] == ':' &&
         ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'));
}

// Whether `path` lies in `folder` (both canonical host paths).
bool IsWithin(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  // The slash test keeps /data/ab from counting as inside /data/a. The root is handled before it,
  // because its own slash is already the last character.
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

}  // namespace

// The exact spelling wins without a listing; otherwise the first match in directory order is
// taken. Empty means no match or a folder that cannot be listed.
std::string FindNameNoCase(const std::string& folder, std::string_view name) {
  const std::string exact = Utf8FromAnsi(name);
  if (EntryExists(folder + "/" + exact)) return exact;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return {};
  std::string found;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string onDisk = entry->d_name;
    if (onDisk == "." || onDisk == "..") continue;
    // Both cases of a letter take the same number of UTF-8 bytes in every
    // code page (its case tables keep it so), so names of another length
    // cannot match; this spares the conversion for most entries of a large
    // folder.
    if (onDisk.size() != exact.size()) continue;
    if (AnsiEqualNoCase(AnsiFromUtf8(onDisk), name)) {
      found = onDisk;
      break;
    }
  }
  ::closedir(listing);
  return found;
}

long MapExistingWindowsPath(std::string_view path, HostPath& result) {
  const long error = MapWindowsPath(path, result);
  if (error != ERROR_SUCCESS) return error;
  // `result` stays filled in on these two errors, so a caller can still read the host path.
  if (!result.exists) return result.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  return ERROR_SUCCESS;
}

long HostRootOf(const WindowsPath& path, std::string& hostRoot) {
  const MachineImage* image = MachineImage::Current();
  if (image == nullptr) return ERROR_PATH_NOT_FOUND;
  if (path.IsUnc()) return ShareRoot(image->DosDevices(), path, hostRoot);
  hostRoot = image->DosDevices() + "/" + DriveLinkName(path.driveLetter);
  // Every path of every file comes through here: a link to a folder costs
  // one look; only a root that is no folder is looked at again, to tell a
  // dangling link (a drive not ready) from no link at all.
  struct stat info {};
  if (::stat(hostRoot.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? ERROR_SUCCESS : ERROR_NOT_READY;
  return EntryExists(hostRoot) ? ERROR_NOT_READY : ERROR_PATH_NOT_FOUND;
}

long MapWindowsPath(std::string_view path, HostPath& result) {
  result = HostPath{};
  long error = ParseWindowsPath(path, CurrentDirectory(), result.windows);
  if (error != ERROR_SUCCESS) return error;
  error = HostRootOf(result.windows, result.host);
  if (error != ERROR_SUCCESS) return error;

  bool found = true;
  bool parentFound = true;
  for (const std::string& component : result.windows.components) {
    // Lags one step behind `found`. For C:\a\b\c with only a on disk, b clears `found` and c then
    // clears `parentFound`; for C:\a\b it stays true. A bare drive root leaves both true.
    parentFound = found;
    std::string onDisk = found ? FindNameNoCase(result.host, component) : std::string();
    if (onDisk.empty()) {
      found = false;
      // From the first missing component on, names keep the caller's spelling, so the host path is
      // complete even for a file yet to be made.
      onDisk = Utf8FromAnsi(component);
    }
    result.host += "/" + onDisk;
  }
  result.exists = found;
  result.parentExists = parentFound;
  return ERROR_SUCCESS;
}

bool WindowsPathFromHost(const std::string& hostPath, std::string& windowsPath,
                         std::string& error) {
  namespace fs = std::filesystem;
  const MachineImage* image = MachineImage::Current();
  if (image == nullptr) {
    error = "no machine image is open to show " + hostPath + " to the program";
    return false;
  }
  std::error_code failure;
  // The weak form accepts a path whose last parts do not exist yet.
  const std::string wanted = fs::weakly_canonical(fs::absolute(hostPath, failure), failure).string();
  if (failure) {
    error = "cannot resolve the folder " + hostPath + ": " + failure.message();
    return false;
  }
  char bestLetter = 0;
  std::string bestTarget;
  for (const auto& entry : fs::directory_iterator(image->DosDevices(), failure)) {
    const std::string name = entry.path().filename().string();
    if (!IsDriveLinkName(name)) continue;
    std::error_code linkFailure;
    const std::string target = fs::canonical(entry.path(), linkFailure).string();
    if (linkFailure || !IsWithin(wanted, target)) continue;
    const char letter = AnsiToUpper(name[0]);
    // With C: on /img/c and Z: on /, the path /img/c/x takes C:, whose target is longer. Equal
    // targets go to the lower letter, so directory order does not matter.
    if (bestLetter == 0 || target.size() > bestTarget.size() ||
        (target.size() == bestTarget.size() && letter < bestLetter)) {
      bestLetter = letter;
      bestTarget = target;
    }
  }
  if (bestLetter == 0) {
    error = "the machine image " + image->Root() + " has no drive that reaches " + hostPath;
    return false;
  }
  // For /img/c/x under /img/c this leaves "/x"; the loop skips the lone slash and yields C:\x.
  std::string rest = wanted.substr(bestTarget == "/" ? 1 : bestTarget.size());
  windowsPath = std::string(1, bestLetter) + ":";
  for (const fs::path& part : fs::path(rest)) {
    const std::string name = part.string();
    if (name.empty() || name == "/") continue;
    windowsPath += '\\';
    windowsPath += AnsiFromUtf8(name);
  }
  // A bare "C:" would mean the current folder on that drive, not its root.
  if (windowsPath.size() == 2) windowsPath += "\\";
  return true;
}

}  // namespace platform
