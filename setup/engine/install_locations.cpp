#include "setup/engine/install_locations.h"

#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/files/drives.h"
#include "platform/files/file.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_ops.h"
#include "platform/files/network.h"
#include "platform/files/system_folders.h"
#include "platform/files/windows_version.h"
#include "platform/registry/registry.h"
#include "setup/engine/installed_tools.h"
#include "setup/engine/run_context.h"

namespace {

constexpr std::uint32_t kValueBufferBytes = 1023;
constexpr std::uint32_t kRemoteNameChars = 512;
constexpr int kProbeNames = 100;

// A REG_SZ value under HKEY_LOCAL_MACHINE that fits the buffer. A longer
// value counts as unreadable, like a missing one.
bool ReadMachineString(const char* keyPath, const char* valueName, std::string& text) {
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, keyPath, 0, platform::KEY_READ, &key) !=
      platform::ERROR_SUCCESS) {
    return false;
  }
  std::uint8_t buffer[kValueBufferBytes] = {};
  std::uint32_t size = sizeof buffer;
  const long result =
      platform::RegQueryValueExA(key, valueName, nullptr, nullptr, buffer, &size);
  platform::RegCloseKey(key);
  if (result != platform::ERROR_SUCCESS) return false;
  const char* chars = reinterpret_cast<const char*>(buffer);
  text.assign(chars, strnlen(chars, size));
  return true;
}

std::string SystemDirectoryText() {
  char buffer[kValueBufferBytes] = {};
  const std::uint32_t length = platform::GetSystemDirectoryA(buffer, sizeof buffer);
  if (length == 0 || length >= sizeof buffer) return std::string();
  return std::string(buffer, length);
}

// Running from an administrative copy, the tools stay where they lie on the
// server, in UNC form when the server is reached through a mapped drive.
std::string SharedCopyToolDir(const RunContext& run) {
  std::string source;
  GetSourceDir(run, source);
  const std::string root = source.substr(0, 3);
  if (platform::GetDriveTypeA(root.c_str()) != platform::DRIVE_REMOTE) return source;
  const std::string localName = root.substr(0, 2);
  char remote[kRemoteNameChars] = {};
  std::uint32_t length = sizeof remote;
  if (platform::WNetGetConnectionA(localName.c_str(), remote, &length) != platform::NO_ERROR) {
    return source;  // no remote name: the drive-letter form still reaches the files
  }
  std::string result = remote;
  if (result.empty() || result.back() != '\\') result += '\\';
  return result + source.substr(3);
}

// Windows NT 3.x: MSAPPS\PROOF\ beside the system folder.
std::string OldSystemToolDir() {
  std::string folder = SystemDirectoryText();
  if (folder.size() > 3) {
    if (folder.back() == '\\') folder.pop_back();
    folder = folder.substr(0, folder.rfind('\\') + 1);
  }
  return folder + "MSAPPS\\PROOF\\";
}

std::string FindToolDirOnce(const InstalledToolInventory& inventory) {
  std::string engine;
  if (LookUpInstalledEngine(inventory, engine, "MSSP232.DLL") ||
      LookUpInstalledEngine(inventory, engine, "MSTH32.DLL")) {
    const std::size_t slash = engine.rfind('\\');
    if (slash != std::string::npos) return engine.substr(0, slash + 1);
  }
  std::string common;
  if (ReadMachineString("SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion", "CommonFilesDir", common) &&
      !common.empty()) {
    return common + "\\Zivuduvad Shared\\Proof\\";
  }
  return SystemDirectoryText().substr(0, 3) + "Program Files\\Common Files\\Zivuduvad Shared\\Proof\\";
}

// The worker expands %TOOLDIR% while the user-interface thread may ask for
// the same folder; the cache is filled once under the context's lock.
std::string CachedToolDir(RunContext& run) {
  std::lock_guard<std::mutex> hold(run.m_toolDirCacheLock);
  std::string& cache = run.m_strToolDirCache;
  if (cache.empty()) cache = FindToolDirOnce(run.m_inventory);
  return cache;
}

bool HasCachedToolDir(const RunContext& run, std::string& out) {
  std::lock_guard<std::mutex> hold(run.m_toolDirCacheLock);
  out = run.m_strToolDirCache;
  return !out.empty();
}

bool HasNewShell() {
  platform::OSVERSIONINFOA info;
  if (!platform::GetVersionExA(&info)) return true;
  return info.dwPlatformId == platform::VER_PLATFORM_WIN32_WINDOWS ||
         (info.dwPlatformId == platform::VER_PLATFORM_WIN32_NT && info.dwMajorVersion > 3);
}

std::string ProbeName(int attempt) {
  return attempt == 0 ? "temp.tmp" : "temp" + std::to_string(attempt) + ".tmp";
}

// Whether a file can be made in `folder`. The probe takes a name that is not
// in use yet, so an existing file of the user's is never opened, emptied or
// deleted; only the file made here is deleted again.
bool FolderIsWritable(const std::string& folder) {
  for (int attempt = 0; attempt < kProbeNames; ++attempt) {
    const std::string probe = folder + ProbeName(attempt);
    platform::File file;
    if (file.Open(probe, platform::FileMode::CreateNew)) {
      const bool closed = file.Close();
      const bool deleted = platform::DeleteFileA(probe.c_str());
      return closed && deleted;
    }
    if (file.Error() != platform::ERROR_FILE_EXISTS && file.Error() != platform::ERROR_ALREADY_EXISTS) {
      return false;
    }
  }
  return false;
}

std::string WordDirFallback(RunContext& run) {
  std::string folder;
  if (run.m_bSharedCopy) {
    GetSourceDir(run, folder);
  } else {
    GetToolDir(run, folder);
  }
  return folder;
}

}  // namespace

void GetSourceDir(const RunContext& run, std::string& out) { out = run.GetSourceDir(); }

void GetTemplateDir(const RunContext& run, std::string& out) {
  out = run.m_strAdminDir;
  EnsureTrailingBackslash(out);
}

void GetToolDir(RunContext& run, std::string& out) {
  if (run.m_bSharedCopy) {
    out = SharedCopyToolDir(run);
  } else if (run.m_bAdminMode) {
    GetTemplateDir(run, out);
  } else if (HasCachedToolDir(run, out) || HasNewShell()) {
    // A remembered folder was found on the new shell; the system does not
    // change during a run, so it need not be asked again.
    out = CachedToolDir(run);
  } else {
    out = OldSystemToolDir();
  }
}

void GetWordDir(RunContext& run, std::string& out) {
  std::string candidate;
  std::string value;
  if (ReadMachineString("Software\\Zivuduvad\\Zezivi\\8.0", "BinDirPath", value)) {
    candidate = value + "\\";
    if (!FolderIsWritable(candidate)) candidate = WordDirFallback(run);
  } else {
    candidate = WordDirFallback(run);
  }
  out = FolderIsWritable(candidate) ? candidate : std::string(kNoWordDir);
}

std::string EnsureTrailingBackslash(std::string& path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

void CreateDirectories(const std::string& path) {
  std::string full = path;
  EnsureTrailingBackslash(full);
  std::size_t rootEnd = 0;
  if (full.rfind("\\\\", 0) == 0) {
    rootEnd = full.find('\\', 2);  // after the server name
  } else {
    rootEnd = full.find('\\');
  }
  if (rootEnd == std::string::npos) return;
  std::string current = full.substr(0, rootEnd + 1);
  std::string rest = full.substr(rootEnd + 1);
  const platform::SECURITY_ATTRIBUTES security{12, nullptr, true};
  bool madeOne = false;
  for (;;) {
    if (platform::CreateDirectoryA(current.c_str(), &security)) {
      madeOne = true;
    } else if (madeOne) {
      return;  // below a level made just now, every level must be made too
    }
    if (rest.empty()) return;
    const std::size_t next = rest.find('\\');
    current += rest.substr(0, next + 1);
    rest.erase(0, next + 1);
  }
}
