// ByteSource and ByteSink over an open host file descriptor. They neither own
// nor close the descriptor.
#pragma once

#include <string_view>

#include "platform/files/host/byte_stream.h"

namespace platform {

class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  long Read(std::uint8_t* buffer, std::size_t capacity) override;
  // For a regular file: its size less the current offset.
  std::uint64_t Remaining() const override;

 private:
  int fd_;
};

// Writes all of `bytes` to `fd`, going on after interrupted and partial
// writes: the one write loop of the program's own descriptors.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size);
inline bool WriteAll(int fd, std::string_view bytes) {
  return WriteAll(fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  bool Write(const std::uint8_t* data, std::size_t size) override;

 private:
  int fd_;
};

}  // namespace platform
