// ByteSource over bytes in memory (a copy of them) and a ByteSink that collects into a string up
// to a limit (writes beyond it fail), for tests, fuzzing and small files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/host/byte_stream.h"

namespace platform {

class MemorySource : public ByteSource {
 public:
  // `chunk` caps every read, so tests can feed the data in small pieces.
  // Keeps its own copy of `data`.
  explicit MemorySource(std::string_view data, std::size_t chunk = static_cast<std::size_t>(-1))
      : data_(data), chunk_(chunk) {}
  MemorySource(const std::uint8_t* data, std::size_t size)
      : MemorySource(std::string_view(reinterpret_cast<const char*>(data), size)) {}
  long Read(std::uint8_t* buffer, std::size_t capacity) override;
  std::uint64_t Remaining() const override { return data_.size() - offset_; }

 private:
  std::string data_;
  std::size_t offset_ = 0;
  std::size_t chunk_;
};

class MemorySink : public ByteSink {
 public:
  explicit MemorySink(std::size_t limit = static_cast<std::size_t>(-1)) : limit_(limit) {}
  bool Write(const std::uint8_t* data, std::size_t size) override;
  const std::string& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> Written() const { return std::vector<std::uint8_t>(bytes_.begin(), bytes_.end()); }

 private:
  std::string bytes_;
  std::size_t limit_;
};

}  // namespace platform
