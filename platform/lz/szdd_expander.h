// Expands SZDD-compressed data from a source to a sink in fixed memory: one
// 4096-byte history plus fixed input and output buffers, whatever the size of
// the data. Decoding runs over whole buffers, one source read and one sink
// write per buffer.
#pragma once

#include <cstdint>

#include "platform/files/host/byte_stream.h"
#include "platform/lz/szdd_header.h"

namespace platform {

// Expands the coded data that follow an SZDD header (the source is positioned
// just after it). Returns the number of bytes written, which is always
// `expandedLength`, or a negative LZERROR_* code:
//   LZERROR_READ   the source failed, ended before `expandedLength` bytes were
//                  produced, or holds more than one padding item beyond that
//                  length (a header that disagrees with its data is damage,
//                  not a short file); unused bits of the final control byte
//                  and a single padding item after the last byte are allowed
//   LZERROR_WRITE  the sink failed
// On failure the sink may have received part of the output.
long ExpandSzddData(ByteSource& source, std::uint32_t expandedLength, ByteSink& sink);

// Reads an SZDD header from the source and expands what follows. Returns the
// number of bytes written or a negative LZERROR_* code: LZERROR_READ for a
// missing or short header or damaged data, LZERROR_UNKNOWNALG for a mode other
// than 'A', LZERROR_WRITE when the sink failed.
long ExpandSzdd(ByteSource& source, ByteSink& sink);

}  // namespace platform
