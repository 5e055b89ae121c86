// SZDD expansion and compression between host files, for the tools that build
// and check kits. Paths are host paths; nothing here knows the machine image.
#pragma once

#include <string>

namespace platform {

// Expands `hostIn` into `hostOut` (created or truncated). A file that is not
// SZDD-compressed is copied unchanged. Returns the number of bytes written or
// a negative LZERROR_* code (LZERROR_BADINHANDLE when `hostIn` cannot be
// opened, LZERROR_BADOUTHANDLE when `hostOut` cannot be created or is the
// input file itself; the rest as for ExpandSzdd).
long ExpandFile(const std::string& hostIn, const std::string& hostOut);

// Compresses `hostIn` into `hostOut` in SZDD form, recording the last
// character of `hostIn`'s name in the header. Returns the compressed size or a
// negative LZERROR_* code (LZERROR_BADVALUE for a file of 4 GiB or more).
long CompressFile(const std::string& hostIn, const std::string& hostOut);

// The name COMPRESS gives a compressed file: the last character of a
// three-character extension becomes '_' (README.TXT -> README.TX_), a shorter
// extension gets '_' appended (A.B -> A.B_), no extension gets "._" (A -> A._).
std::string CompressedFileName(const std::string& name);

}  // namespace platform
