// The copy at the heart of LZCopy, on host descriptors: expands an
// SZDD-compressed source, copies any other source unchanged.
#pragma once

#include <cstdint>

namespace platform {

// Copies from `in` (read from its start) to `out` (written at its current
// position). A source that begins with the SZDD signature is expanded; a
// source that does not (including KWAJ files and files shorter than the
// signature) is copied byte for byte. Returns the number of bytes written, or
// LZERROR_READ (unreadable source, cut-short header, damaged data),
// LZERROR_UNKNOWNALG (SZDD mode other than 'A'), LZERROR_WRITE.
long CopyExpandingFd(int in, int out);

// CopyExpandingFd for a regular file of `length` bytes (as fstat told it),
// read from its start whatever its position, with fewer calls: the
// signature is read in place and a plain file is handed to the kernel from
// offset 0, the end taken as found once the copy has come to `length` and
// no byte more. A file that has grown since is still copied to its end.
long CopyExpandingRegularFd(int in, std::uint64_t length, int out);

// Copies `in` from its current position to its end into `out`, unchanged.
// Returns the number of bytes written, LZERROR_READ or LZERROR_WRITE.
long CopyPlainFd(int in, int out);

// True when the source behind `in` begins with the SZDD signature (reads
// from the start; leaves the position undefined). False also when it cannot
// be read.
bool IsSzddFd(int in);

}  // namespace platform
