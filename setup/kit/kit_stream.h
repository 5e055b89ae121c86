// The byte source or sink a kit archive works on. Kept this narrow so that a
// kit is read and written the same way from a host file (file_stream.h) and
// from memory (memory_stream.h, used by the fuzzer and the tests).
#pragma once

#include <cstddef>
#include <cstdint>

class KitStream {
 public:
  virtual ~KitStream() = default;

  // Reads up to `size` bytes into `buffer`. Returns the number read, 0 at the
  // end of the data, -1 on a read error.
  virtual std::ptrdiff_t Read(std::uint8_t* buffer, std::size_t size) = 0;

  // Writes all `size` bytes. False on a write error (nothing says how much of
  // the data reached the sink then).
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;

  // Bytes between the current read position and the end of the data. A
  // loading archive bounds every allocation by it.
  virtual std::uint64_t Remaining() const = 0;
};
