// Why a file copy failed, once its source is known to be there: judged on the
// host after the copy, from the source itself, the destination's own file
// system (a drive below C:\ may be another file system than C:\ itself) and
// the system's error text. The disk is full only when the file has no room
// there at all; a folder or file that cannot be written, or any other
// failure, is no access; a source that does not give the bytes the kit
// expects is damaged, whatever the destination.
#pragma once

#include <cstdint>
#include <string>

enum class CopyFailureKind { kNoAccess, kDiskFull, kDamagedSource };

struct CopyFailure {
  CopyFailureKind kind = CopyFailureKind::kNoAccess;
  std::string cause;  // UTF-8: the host path and the system's error text
};

// `hostSource` the source file, `hostFolder` the destination's folder (it
// may be missing), `hostDest` the destination file, `size` the bytes the copy
// had to give, `wholeFile` false for a later part of a split file (appended as
// stored, so not expanded).
CopyFailure JudgeCopyFailure(const std::string& hostSource, const std::string& hostFolder,
                             const std::string& hostDest, std::uint32_t size, bool wholeFile);

// The last judgement made on this thread, for the run's message.
const CopyFailure& LastCopyFailure();
void NoteCopyFailure(const CopyFailure& failure);
