// The 14-byte header of an SZDD file (the format of the COMPRESS program and of
// LZ expansion), and the parameters of its LZSS coding shared by the expander
// and the compressor.
//
//   0  8  signature 53 5A 44 44 88 F0 27 33 ("SZDD" and four magic bytes)
//   8  1  compression mode, 'A' (the only one defined)
//   9  1  the last character of the original file name, 0 when unknown
//  10  4  length of the expanded data, little-endian
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr std::size_t kSzddSignatureSize = 8;
inline constexpr std::size_t kSzddHeaderSize = 14;
inline constexpr std::uint8_t kSzddSignature[kSzddSignatureSize] = {0x53, 0x5A, 0x44, 0x44,
                                                                    0x88, 0xF0, 0x27, 0x33};
inline constexpr std::uint8_t kSzddModeA = 'A';

// LZSS ring: 4096 bytes, filled with spaces before the first byte, first
// write at 4096 - 16. Matches name an absolute ring position (12 bits) and a
// length of 3..18.
inline constexpr std::size_t kSzddWindowSize = 4096;
inline constexpr std::size_t kSzddWindowMask = kSzddWindowSize - 1;
inline constexpr std::size_t kSzddFirstWritePosition = kSzddWindowSize - 16;
inline constexpr std::uint8_t kSzddWindowFill = 0x20;
inline constexpr std::size_t kSzddMinMatch = 3;
inline constexpr std::size_t kSzddMaxMatch = 18;

struct SzddHeader {
  std::uint8_t mode = kSzddModeA;
  std::uint8_t lastNameChar = 0;     // 0 when unknown
  std::uint32_t expandedLength = 0;  // bytes the data expand to
};

// True when `data` (at least kSzddSignatureSize bytes) starts with the signature.
bool HasSzddSignature(const std::uint8_t* data, std::size_t size);

// Decodes a header from the first kSzddHeaderSize bytes of `data`. False when
// fewer bytes are given or the signature differs; the mode is not checked here.
bool ParseSzddHeader(const std::uint8_t* data, std::size_t size, SzddHeader& header);

// Encodes `header` into `out` (kSzddHeaderSize bytes).
void WriteSzddHeader(const SzddHeader& header, std::uint8_t* out);

}  // namespace platform
