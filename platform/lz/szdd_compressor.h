// Compresses data into an SZDD file (header and LZSS-coded data) that any SZDD
// expander restores byte for byte. Matches are found through hash chains over
// a 4096-byte window, so repetitive data shrink well at a reasonable speed.
#pragma once

#include <cstdint>

#include "platform/files/host/byte_stream.h"

namespace platform {

// Compresses exactly `length` bytes from `source` into `sink`, header first
// (`lastNameChar` goes into the header: the character the compressed file's
// name replaced, 0 when unknown). Returns the number of bytes written to the
// sink or a negative LZERROR_* code: LZERROR_READ when the source fails or
// yields a different number of bytes than `length`, LZERROR_WRITE when the
// sink fails.
long CompressSzdd(ByteSource& source, std::uint32_t length, char lastNameChar, ByteSink& sink);

}  // namespace platform
