// Copying one kit file entry: a continuation part (.TA2 to .TA5) is appended
// to the file its first part made; anything else is expanded or copied whole
// through the LZ calls and must come out at the entry's expected size.
//
// A whole copy is written under a temporary name beside the destination and
// renamed over it only when complete, so a copy that fails part-way never
// leaves a truncated file that a later run would take for an installed one,
// and an entry whose source is its own destination is never emptied before
// it is read. The destination is looked up once; the temporary file and the
// final rename work on the host path that lookup gave, since the files layer
// has no call that replaces a file in one step.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files/file.h"
#include "platform/files/host_path_map.h"
#include "platform/lz/lzexpand.h"
#include "platform/win_types.h"
#include "setup/engine/path_text.h"
#include "setup/kit/setup_file.h"

namespace {

constexpr std::uint32_t kAppendChunk = 4096;
constexpr int kTemporaryNameAttempts = 64;

bool IsSameHostFile(const std::string& windowsPath, const std::string& hostPath) {
  platform::HostPath other;
  if (platform::MapWindowsPath(windowsPath, other) != platform::ERROR_SUCCESS || !other.exists) return false;
  std::error_code error;
  return std::filesystem::equivalent(other.host, hostPath, error);
}

// Windows refuses to replace a read-only file; so does the installer.
bool MayReplace(const std::string& hostPath) {
  struct stat info {};
  if (::stat(hostPath.c_str(), &info) != 0) return false;
  return !S_ISDIR(info.st_mode) && (info.st_mode & 0222) != 0;
}

// Makes a new, empty file in `hostFolder` under a name nobody uses.
bool ReserveTemporaryIn(const std::string& hostFolder, std::string& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = hostFolder + "/~LX" + std::to_string(::getpid() % 10000) + "-" +
                std::to_string(counter.fetch_add(1)) + ".TMP";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) return ::close(descriptor) == 0;
    if (errno != EEXIST) return false;
  }
  return false;
}

long ExpandInto(const std::string& source, const std::string& hostDest) {
  platform::OFSTRUCT sourceInfo;
  const int in = platform::LZOpenFileA(source.c_str(), &sourceInfo, platform::OF_READ);
  if (in < 0) return in;
  const int out = platform::LZOpenHostFile(hostDest, nullptr, platform::OF_CREATE);
  long written = out;
  if (out >= 0) written = platform::LZCopy(in, out);
  platform::LZClose(in);
  if (out >= 0) platform::LZClose(out);
  return written;
}

bool CopyWhole(const std::string& source, const std::string& dest, std::uint32_t size) {
  if (dest.empty() || dest.back() == '\\' || dest.back() == '/') return false;  // names a folder
  platform::HostPath target;
  if (platform::MapWindowsPath(dest, target) != platform::ERROR_SUCCESS || !target.parentExists) {
    return false;
  }
  if (target.exists) {
    struct stat info {};
    if (IsSameHostFile(source, target.host) && ::stat(target.host.c_str(), &info) == 0 &&
        S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) == size) {
      return true;  // already in place
    }
    if (!MayReplace(target.host)) return false;
  }
  const std::string hostFolder = std::filesystem::path(target.host).parent_path().string();
  std::string temporary;
  if (!ReserveTemporaryIn(hostFolder, temporary)) return false;
  const long written = ExpandInto(source, temporary);
  const bool whole = written >= 0 && static_cast<std::uint64_t>(written) == size &&
                     std::rename(temporary.c_str(), target.host.c_str()) == 0;
  if (!whole) ::unlink(temporary.c_str());
  return whole;
}

// Undoes a partial append, so that a later attempt appends to the first part
// alone again.
void CutBackTo(const std::string& hostPath, std::uint64_t length) {
  std::error_code ignored;
  std::filesystem::resize_file(hostPath, length, ignored);
}

bool AppendPart(const std::string& source, const std::string& dest) {
  platform::File in;
  platform::File out;
  if (!in.Open(source, platform::FileMode::Read)) return false;
  if (!out.Open(dest, platform::FileMode::ReadWrite)) return false;
  const std::uint64_t originalLength = out.GetLength();
  const std::string hostPath = out.HostPath();
  bool ok = out.Seek(0, platform::SeekOrigin::End);
  std::array<std::uint8_t, kAppendChunk> chunk;
  std::uint64_t remaining = in.GetLength();
  while (ok && remaining > 0) {
    const auto count = static_cast<std::uint32_t>(remaining < kAppendChunk ? remaining : kAppendChunk);
    ok = in.Read(chunk.data(), count) == count && out.Write(chunk.data(), count);
    remaining -= count;
  }
  ok = out.Close() && ok;
  if (!ok) CutBackTo(hostPath, originalLength);
  return ok;
}

}  // namespace

bool CSetupFile::CopyFile(const std::string& source, const std::string& dest) const {
  if (AppendsContinuationPart(source, dest)) return AppendPart(source, dest);
  return CopyWhole(source, dest, m_dwSize);
}
