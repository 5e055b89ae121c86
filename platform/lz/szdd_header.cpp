/*
 * Converts between the 14 header bytes and SzddHeader one field at a time, so neither the host's
 * byte order nor struct padding affects the result.
 */
#include "platform/lz/szdd_header.h"

#include <cstring>

namespace platform {

bool HasSzddSignature(const std::uint8_t* data, std::size_t size) {
  return size >= kSzddSignatureSize && std::memcmp(data, kSzddSignature, kSzddSignatureSize) == 0;
}

bool ParseSzddHeader(const std::uint8_t* data, std::size_t size, SzddHeader& header) {
  // Checked before anything is stored, so header stays unchanged on failure and the reads up to
  // offset 13 stay inside the data.
  if (size < kSzddHeaderSize || !HasSzddSignature(data, size)) return false;
  header.mode = data[8];
  header.lastNameChar = data[9];
  header.expandedLength = static_cast<std::uint32_t>(data[10]) |
                          static_cast<std::uint32_t>(data[11]) << 8 |
                          static_cast<std::uint32_t>(data[12]) << 16 |
                          static_cast<std::uint32_t>(data[13]) << 24;
  return true;
}

void WriteSzddHeader(const SzddHeader& header, std::uint8_t* out) {
  std::memcpy(out, kSzddSignature, kSzddSignatureSize);
  out[8] = header.mode;
  out[9] = header.lastNameChar;
  // Lowest byte first: 0x00012345 is stored as 45 23 01 00.
  for (int i = 0; i < 4; ++i) out[10 + i] = static_cast<std::uint8_t>(header.expandedLength >> (8 * i));
}

}  // namespace platform
