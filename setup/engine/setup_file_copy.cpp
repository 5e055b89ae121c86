// Copying one kit file entry: a continuation part (.TA2 to .TA5) is appended
// to the file its first part made; anything else is expanded or copied whole
// through the LZ calls and must come out at the entry's expected size.
//
// A whole copy is written under a temporary name beside the destination and
// put in place only when complete, so a copy that fails part-way never leaves
// a truncated file that a later run would take for an installed one, and an
// entry whose source is its own destination is never emptied before it is
// read.
#include <array>
#include <atomic>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "platform/files/file.h"
#include "platform/win_types.h"
#include "platform/files/file_ops.h"
#include "platform/files/file_status.h"
#include "platform/files/host_path_map.h"
#include "platform/lz/lzexpand.h"
#include "setup/engine/path_text.h"
#include "setup/kit/setup_file.h"

namespace {

constexpr std::uint32_t kAppendChunk = 4096;
constexpr int kTemporaryNameAttempts = 64;

// Whether both Windows paths reach one existing host file (through any drive,
// share or link).
bool NameSameFile(const std::string& a, const std::string& b) {
  platform::HostPath first;
  platform::HostPath second;
  if (platform::MapWindowsPath(a, first) != platform::ERROR_SUCCESS || !first.exists) return false;
  if (platform::MapWindowsPath(b, second) != platform::ERROR_SUCCESS || !second.exists) return false;
  std::error_code error;
  return std::filesystem::equivalent(first.host, second.host, error);
}

bool HasSize(const std::string& path, std::uint32_t size) {
  platform::FileStatus status;
  return platform::GetFileStatus(path, status) && !status.isDirectory && status.size == size;
}

// Makes a new, empty file beside `dest` whose name nobody uses.
bool ReserveTemporaryBeside(const std::string& dest, std::string& temporary) {
  static std::atomic<unsigned> counter{0};
  const std::string folder = FolderWithBackslash(dest);
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = folder + "~LX" + std::to_string(::getpid() % 10000) + "-" +
                std::to_string(counter.fetch_add(1)) + ".TMP";
    platform::File file;
    if (file.Open(temporary, platform::FileMode::CreateNew)) return file.Close();
    if (file.Error() != platform::ERROR_FILE_EXISTS) return false;
  }
  return false;
}

long ExpandInto(const std::string& source, const std::string& dest) {
  platform::OFSTRUCT sourceInfo;
  platform::OFSTRUCT destInfo;
  const int in = platform::LZOpenFileA(source.c_str(), &sourceInfo, platform::OF_READ);
  const int out = platform::LZOpenFileA(dest.c_str(), &destInfo, platform::OF_CREATE);
  long written = in;
  if (in >= 0 && out >= 0) written = platform::LZCopy(in, out);
  if (in >= 0) platform::LZClose(in);
  if (out >= 0) platform::LZClose(out);
  if (out < 0 && written >= 0) written = out;
  return written;
}

bool PutInPlace(const std::string& temporary, const std::string& dest) {
  if (platform::FileExists(dest) && !platform::DeleteFileA(dest.c_str())) return false;
  return platform::MoveFileA(temporary.c_str(), dest.c_str());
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
  if (NameSameFile(source, dest) && HasSize(dest, m_dwSize)) return true;  // already in place
  std::string temporary;
  if (!ReserveTemporaryBeside(dest, temporary)) return false;
  const long written = ExpandInto(source, temporary);
  const bool whole = written >= 0 && static_cast<std::uint64_t>(written) == m_dwSize &&
                     PutInPlace(temporary, dest);
  if (!whole) platform::DeleteFileA(temporary.c_str());
  return whole;
}
