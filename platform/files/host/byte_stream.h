// The block interfaces the SZDD coders read from and write to. The coders call
// them once per buffer (tens of kilobytes), never once per byte, so a virtual
// call here costs nothing measurable.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes into `buffer`. Returns the number read,
  // 0 at the end of the data, or -1 when the read failed.
  virtual long Read(std::uint8_t* buffer, std::size_t capacity) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all `size` bytes or fails; returns false on failure.
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
};

}  // namespace platform
