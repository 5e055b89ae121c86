// The LZ expansion calls of LZ32, on the machine image: a file opened for
// reading that is SZDD-compressed is expanded as it is copied, any other file
// is copied unchanged. Paths are Windows paths (C:\..., \\SERVER\SHARE\...),
// mapped onto the image's host files. Handles are small non-negative numbers;
// errors are the negative LZERROR_* codes. The calls are safe to use from
// several threads at once.
#pragma once

#include <cstdint>
#include <string>

#include "platform/lz/lz_error.h"

namespace platform {

// Open styles (the OF_* values of OpenFile). The sharing bits (0x0010 to
// 0x0040) are accepted and have no effect; any other bit is LZERROR_BADVALUE.
inline constexpr std::uint16_t OF_READ = 0x0000;
inline constexpr std::uint16_t OF_WRITE = 0x0001;
inline constexpr std::uint16_t OF_READWRITE = 0x0002;
inline constexpr std::uint16_t OF_SHARE_MASK = 0x0070;
inline constexpr std::uint16_t OF_CREATE = 0x1000;

// What OpenFile reports about the file it opened.
struct OFSTRUCT {
  bool fFixedDisk = false;      // the file lies on a fixed (not removable or remote) drive
  std::uint16_t nErrCode = 0;   // Windows error code when the open failed
  std::string szPathName;       // the Windows path that was opened
};

// Opens `fileName` with `style`. For reading, when the name does not exist its
// compressed name is tried too (README.TXT -> README.TX_). OF_CREATE creates
// or truncates the file, open for reading and writing whatever the access
// bits say. Returns a handle, or LZERROR_BADINHANDLE
// when the file cannot be opened (nErrCode says why), LZERROR_BADVALUE for an
// unknown style, LZERROR_READ for a compressed file whose header is cut short,
// LZERROR_UNKNOWNALG for an SZDD mode other than 'A', LZERROR_GLOBALLOC when
// 256 handles are already open.
int LZOpenFileA(const char* fileName, OFSTRUCT* reOpenBuff, std::uint16_t style);

// As LZOpenFileA, for a host path (no machine image involved, no compressed
// name tried); `reOpenBuff` may be null.
int LZOpenHostFile(const std::string& hostPath, OFSTRUCT* reOpenBuff, std::uint16_t style);

// Copies the file behind `source` to `dest`, expanding it when it is
// compressed, and gives `dest` the source's modification time. Returns the
// number of bytes written, or LZERROR_BADINHANDLE / LZERROR_BADOUTHANDLE for a
// handle that is not open (or not open for reading / writing), LZERROR_READ,
// LZERROR_WRITE.
long LZCopy(int source, int dest);

// LZCopy into an open host descriptor (written at its current position,
// neither owned nor closed) instead of a handle: LZERROR_BADOUTHANDLE stands
// for a descriptor that cannot be written.
long LZCopyToHostFd(int source, int fd);

// Closes a handle from LZOpenFileA; an unknown handle is ignored.
void LZClose(int handle);

}  // namespace platform
