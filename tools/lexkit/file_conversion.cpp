/*
 * Runs a platform converter on a temporary file and moves the result into place, with both public
 * functions differing only in the converter they hand to ConvertWhole.
 */
#include "tools/lexkit/file_conversion.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/lz/host_file.h"
#include "platform/lz/lz_error.h"

namespace lexkit {
namespace {

namespace fs = std::filesystem;

using Conversion = long (*)(const std::string&, const std::string&);

long ConvertWhole(Conversion convert, const std::string& hostIn, const std::string& hostOut) {
  std::error_code failure;
  // Writing a file onto itself would destroy the input before it is read.
  if (fs::exists(hostOut, failure) && fs::equivalent(hostIn, hostOut, failure)) {
    return platform::LZERROR_BADOUTHANDLE;
  }
  const fs::path out(hostOut);
  if (fs::is_directory(out, failure)) return platform::LZERROR_BADOUTHANDLE;
  // Staying in the target's folder keeps the rename within one file system. For process 42,
  // `a/x.txt` is first written as `a/.x.txt.part42`.
  const fs::path partial = out.parent_path() / ("." + out.filename().string() + ".part" + std::to_string(::getpid()));
  const long result = convert(hostIn, partial.string());
  if (result >= 0) {
    fs::rename(partial, out, failure);
    if (!failure) return result;
  }
  fs::remove(partial, failure);
  // A failed conversion keeps its own code; a count of zero or more here means that the rename
  // failed, which is reported as a write error.
  return result >= 0 ? platform::LZERROR_WRITE : result;
}

}  // namespace

long ExpandFileWhole(const std::string& hostIn, const std::string& hostOut) {
  return ConvertWhole(platform::ExpandFile, hostIn, hostOut);
}

long CompressFileWhole(const std::string& hostIn, const std::string& hostOut) {
  return ConvertWhole(platform::CompressFile, hostIn, hostOut);
}

}  // namespace lexkit
