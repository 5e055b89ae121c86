// The program's one pair of byte-stream interfaces: what the SZDD coders
// read and write, and what the kit file's archive loads from and stores to.
// Callers move whole buffers (kilobytes), never single bytes, so a virtual
// call here costs nothing measurable. Forms: on a host descriptor
// (fd_stream.h) and in memory (memory_stream.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class ByteSource {
 public:
  // What Remaining answers for a source that cannot tell (a pipe).
  static constexpr std::uint64_t kUnknownLength = UINT64_MAX;

  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes into `buffer`. Returns the number read,
  // 0 at the end of the data, or -1 when the read failed.
  virtual long Read(std::uint8_t* buffer, std::size_t capacity) = 0;
  // Bytes between the read position and the end of the data. A kit archive
  // bounds every allocation by it.
  virtual std::uint64_t Remaining() const { return kUnknownLength; }
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all `size` bytes or fails; returns false on failure (nothing says
  // how much of the data reached the sink then).
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
};

}  // namespace platform
