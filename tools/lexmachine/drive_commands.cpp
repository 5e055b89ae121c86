/*
 * Puts host folders into the current machine image as symbolic links and reports what is linked
 * there. AddDrive and AddShare follow one course: parse the names, check the host folder and the
 * registry, remember the old link in a LinkUndo, place the new link, and only then write the
 * drive's type or connection, taking the link back if that write fails. Results and errors alike
 * travel back as an Outcome. An image must have been made current beforehand, since AddShare takes
 * its folder from MachineImage::Current().
 */
#include "tools/lexmachine/drive_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/files/drives.h"
#include "platform/files/file_errors.h"
#include "platform/files/network.h"
#include "platform/machine/machine_image.h"
#include "platform/registry/registry_writable.h"
#include "platform/text/ansi.h"
#include "tools/lexmachine/registry_reader.h"

namespace lexmachine {

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The types AddDrive accepts. Its error text lists them again by hand and TypeName gives the same
// words, so a new type has to be added in all three places.
constexpr const char* kDriveTypes[] = {"hd", "cdrom", "floppy", "network"};

Outcome Failed(int code, std::string message) {
  Outcome outcome;
  outcome.exitCode = code;
  outcome.error = std::move(message);
  return outcome;
}

// Takes one letter with an optional colon and gives it in lower case: "D" and "D:" both give 'd',
// while "", "DD" and "1:" fail. `letter` may be written even on failure, so use it only after
// true.
bool ParseDriveLetter(const std::string& text, char& letter) {
  if (text.empty() || text.size() > 2 || (text.size() == 2 && text[1] != ':')) return false;
  letter = AnsiToLower(text.substr(0, 1))[0];
  return letter >= 'a' && letter <= 'z';
}

// lstat looks at the link itself, so a link whose target is gone still counts as one; stat would
// follow it and fail.
bool IsLink(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// True for a file, a folder or a link, even a dangling one. That is how a drive without its medium
// still counts as present.
bool Occupied(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

std::string ReadLink(const std::string& path) {
  std::error_code error;
  const fs::path target = fs::read_symlink(path, error);
  return error ? std::string() : target.string();
}

// Can also give "ramdisk" and "unknown", which a listing may show but AddDrive does not accept.
std::string TypeName(std::uint32_t type) {
  switch (type) {
    case DRIVE_FIXED: return "hd";
    case DRIVE_CDROM: return "cdrom";
    case DRIVE_REMOVABLE: return "floppy";
    case DRIVE_REMOTE: return "network";
    case DRIVE_RAMDISK: return "ramdisk";
    default: return "unknown";
  }
}

// Puts a link at `linkPath`, replacing an old link when allowed; never
// replaces a real file or folder.
Outcome PlaceLink(const std::string& linkPath, const std::string& target, const std::string& what, bool replace) {
  if (Occupied(linkPath)) {
    if (!replace) return Failed(kExitRefused, what + " is already linked to " + ReadLink(linkPath) + "; give --force to replace it");
    // unlink would delete a plain file as readily as a link, so this test has to come before it,
    // even when replacing is allowed.
    if (!IsLink(linkPath)) return Failed(kExitRefused, linkPath + " is not a link; it is left alone");
    if (::unlink(linkPath.c_str()) != 0) return Failed(kExitSystemError, "cannot remove the old link " + linkPath);
  }
  // symlink does not ask whether the target exists, which lets a cdrom or floppy drive be linked
  // without a medium.
  if (::symlink(target.c_str(), linkPath.c_str()) != 0) {
    return Failed(kExitSystemError, "cannot make the link " + linkPath + " -> " + target);
  }
  return Outcome();
}

// Puts back what a link path held before a command changed it, when the
// command fails later: a failed command changes nothing.
class LinkUndo {
 public:
  // Build this before PlaceLink runs, because the old target is read here. If the path holds no
  // link, before_ stays empty and Undo only removes.
  explicit LinkUndo(std::string path) : path_(std::move(path)), before_(IsLink(path_) ? ReadLink(path_) : "") {}
  // For use once PlaceLink has succeeded: the path then holds the new link, and that is what
  // unlink takes away.
  void Undo() const {
    ::unlink(path_.c_str());
    if (!before_.empty()) {
      [[maybe_unused]] const int restored = ::symlink(before_.c_str(), path_.c_str());
    }
  }

 private:
  std::string path_;
  std::string before_;
};

// "\\server\share" (or "//server/share") split into its two names.
bool ParseShareName(const std::string& text, std::string& server, std::string& share) {
  std::string normal = text;
  for (char& c : normal) {
    if (c == '/') c = '\\';
  }
  // The shortest name that can pass has five characters, such as \\a\b.
  if (normal.size() < 5 || normal.compare(0, 2, "\\\\") != 0) return false;
  while (normal.size() > 2 && normal.back() == '\\') normal.pop_back();
  // For "//server/share/" the text is now \\server\share; the search starts after the two leading
  // backslashes and finds index 8, giving "server" and "share". "\\SERVER\" has lost its last
  // backslash, so nothing is found.
  const std::size_t separator = normal.find('\\', 2);
  if (separator == std::string::npos) return false;
  server = normal.substr(2, separator - 2);
  share = normal.substr(separator + 1);
  // Both names become path components below dosdevices/unc, so "." and ".." would lead to another
  // folder. An empty server comes from \\\share, and a backslash is left in the share by \\s\a\b.
  const auto bad = [](const std::string& name) {
    return name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos;
  };
  return !bad(server) && !bad(share);
}

}  // namespace

Outcome AddDrive(const std::string& letterText, const std::string& hostPath, const std::string& typeName,
                 bool replace) {
  char letter = 0;
  if (!ParseDriveLetter(letterText, letter)) return Failed(kExitUsage, "\"" + letterText + "\" is not a drive letter");
  bool knownType = typeName.empty();
  for (const char* type : kDriveTypes) knownType = knownType || typeName == type;
  if (!knownType) return Failed(kExitUsage, "unknown drive type \"" + typeName + "\" (hd, cdrom, floppy or network)");
  std::error_code error;
  // A relative target would be resolved from the folder that holds the link, not from the user's
  // working folder. lexically_normal works on the text alone, so it also serves a path that does
  // not exist.
  const std::string target = fs::absolute(hostPath, error).lexically_normal().string();
  // An empty type is not counted as removable, even if the drive already is a cdrom, so changing a
  // medium without naming the type needs an existing folder.
  const bool removable = typeName == "cdrom" || typeName == "floppy";
  if (!removable && !fs::is_directory(target, error)) {
    return Failed(kExitNotFound, "host folder " + hostPath + " does not exist");
  }
  const std::string drive = std::string(1, static_cast<char>(letter - 'a' + 'A')) + ":";
  std::string why;
  // Asked before the link is touched, so a refusal here has nothing to undo. Without a type
  // nothing is written to the registry, and its state does not matter.
  if (!typeName.empty() && !RegistryCanBeWritten(why)) {
    return Failed(kExitSystemError, "drive " + drive + " is left as it was: its type cannot be written: " + why);
  }
  const LinkUndo undo(DriveLinkPath(letter));
  Outcome outcome = PlaceLink(DriveLinkPath(letter), target, "drive " + drive, replace);
  if (outcome.exitCode != kExitOk) return outcome;
  if (!typeName.empty()) {
    if (const long written = SetDriveTypeName(letter, typeName); written != ERROR_SUCCESS) {
      undo.Undo();
      return Failed(kExitSystemError, "drive " + drive + " is left as it was: its type could not be written: " +
                                          RegistryErrorText(written));
    }
  }
  // The type is read back, not copied from typeName, so the message also names it when the caller
  // left it empty.
  outcome.output = "drive " + drive + " -> " + target + " (" + TypeName(GetDriveTypeA(drive.c_str())) + ")" +
                   (fs::exists(target, error) ? "" : " (no medium)") + "\n";
  return outcome;
}

Outcome ListDrives(bool asJson) {
  Outcome outcome;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const std::string link = DriveLinkPath(letter);
    if (!Occupied(link)) continue;
    const std::string drive = std::string(1, static_cast<char>(letter - 'a' + 'A')) + ":";
    const std::uint32_t type = GetDriveTypeA((drive + "\\").c_str());
    const bool isLink = IsLink(link);
    const std::string target = isLink ? ReadLink(link) : std::string();
    std::string remoteName;
    if (type == DRIVE_REMOTE) {
      char remote[1024];
      std::uint32_t length = sizeof remote;
      if (WNetGetConnectionA(drive.c_str(), remote, &length) == NO_ERROR) remoteName = Utf8FromAnsi(remote);
    }
    std::error_code error;
    // fs::exists follows the link, unlike Occupied, so a drive whose target is gone is listed with
    // no medium.
    const bool medium = fs::exists(link, error);
    if (asJson) {
      nlohmann::ordered_json item{{"drive", drive}, {"type", TypeName(type)}};
      item["target"] = isLink ? nlohmann::ordered_json(target) : nlohmann::ordered_json(nullptr);
      if (!remoteName.empty()) item["remote"] = remoteName;
      item["medium"] = medium;
      list.push_back(std::move(item));
      continue;
    }
    std::string line = drive + "  " + TypeName(type);
    // Pads to column 12 so that the targets line up: "D:  cdrom" has 9 characters and gets 3
    // spaces.
    line.resize(std::max<std::size_t>(line.size(), 12), ' ');
    line += isLink ? target : std::string("(not a link)");
    if (!remoteName.empty()) line += "  " + remoteName;
    if (!medium) line += "  (no medium)";
    outcome.output += line + "\n";
  }
  if (asJson) outcome.output = list.dump(2) + "\n";
  return outcome;
}

Outcome AddShare(const std::string& remote, const std::string& hostPath, const std::optional<std::string>& driveLetter,
                 bool replace) {
  std::string server;
  std::string share;
  if (!ParseShareName(remote, server, share)) {
    return Failed(kExitUsage, "\"" + remote + "\" is not a share name of the form \\\\SERVER\\SHARE");
  }
  char letter = 0;
  if (driveLetter && !ParseDriveLetter(*driveLetter, letter)) {
    return Failed(kExitUsage, "\"" + *driveLetter + "\" is not a drive letter");
  }
  std::error_code error;
  const std::string target = fs::absolute(hostPath, error).lexically_normal().string();
  if (!fs::is_directory(target, error)) return Failed(kExitNotFound, "host folder " + hostPath + " does not exist");
  std::string why;
  if (driveLetter && !RegistryCanBeWritten(why)) {
    return Failed(kExitSystemError, "nothing was changed: the drive's connection cannot be written: " + why);
  }
  const fs::path serverFolder = fs::path(MachineImage::Current()->DosDevices()) / "unc" / server;
  // Noted before the folder is created, so that a failure removes it only if this call made it.
  const bool serverFolderMade = !fs::exists(serverFolder, error);
  fs::create_directories(serverFolder, error);
  if (error) return Failed(kExitSystemError, "cannot make " + serverFolder.string() + ": " + error.message());
  const std::string uncName = "\\\\" + server + "\\" + share;
  const LinkUndo undo((serverFolder / share).string());
  Outcome outcome = PlaceLink((serverFolder / share).string(), target, "share " + uncName, replace);
  // A failure after this point takes the share away again.
  const auto undoShare = [&] {
    // The link goes first, because fs::remove deletes a folder only when it is empty.
    undo.Undo();
    if (serverFolderMade) fs::remove(serverFolder, error);
  };
  // After a refusal the path still holds what it held before, so there is no new link to undo,
  // only a newly made server folder to remove.
  if (outcome.exitCode != kExitOk) {
    if (serverFolderMade) fs::remove(serverFolder, error);
    return outcome;
  }
  outcome.output = "share " + uncName + " -> " + target + "\n";
  if (!driveLetter) return outcome;

  const std::string drive = std::string(1, static_cast<char>(letter - 'a' + 'A')) + ":";
  const std::string ansiRemote = AnsiFromUtf8(uncName);
  NETRESOURCEA resource;
  resource.dwType = RESOURCETYPE_DISK;
  // The structure only points into drive and ansiRemote, so both strings must outlive the call
  // below.
  resource.lpLocalName = drive.c_str();
  resource.lpRemoteName = ansiRemote.c_str();
  const std::uint32_t connected = WNetAddConnection2A(&resource, nullptr, nullptr, CONNECT_UPDATE_PROFILE);
  // Kept apart from other failures because the user can settle it by choosing another letter;
  // hence kExitRefused, not kExitSystemError.
  if (connected == static_cast<std::uint32_t>(ERROR_ALREADY_ASSIGNED)) {
    undoShare();
    return Failed(kExitRefused, "nothing was changed: drive " + drive + " is already in use");
  }
  if (connected != NO_ERROR) {
    undoShare();
    return Failed(kExitSystemError, "nothing was changed: drive " + drive + " could not be mapped to " + uncName +
                                        " (error " + std::to_string(connected) + ")");
  }
  outcome.output += "drive " + drive + " -> " + uncName + " (network)\n";
  return outcome;
}

}  // namespace lexmachine
