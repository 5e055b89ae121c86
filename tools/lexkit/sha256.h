// SHA-256 (FIPS 180-4) for `lexkit verify --checksums`: the digest of each
// file as installed, so that a kit's content can be compared with another's
// or with a published list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lexkit {

class Sha256 {
 public:
  Sha256();
  void Add(const std::uint8_t* data, std::size_t size);
  // The digest as 64 lower-case hexadecimal digits; the object is spent then.
  std::string HexDigest();

 private:
  void Block(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> pending_{};
  std::size_t pendingSize_ = 0;
  std::uint64_t totalBytes_ = 0;
};

}  // namespace lexkit
