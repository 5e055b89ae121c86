// ByteSource and ByteSink over an open host file descriptor. They neither own
// nor close the descriptor.
#pragma once

#include "platform/lz/byte_stream.h"

namespace platform {

class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  long Read(std::uint8_t* buffer, std::size_t capacity) override;

 private:
  int fd_;
};

class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  bool Write(const std::uint8_t* data, std::size_t size) override;

 private:
  int fd_;
};

}  // namespace platform
