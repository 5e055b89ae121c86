// A kit stream on bytes in memory: reads from a caller's buffer, or collects
// what is written.
#pragma once

#include <vector>

#include "setup/kit/kit_stream.h"

class KitMemoryStream : public KitStream {
 public:
  // For writing: starts empty.
  KitMemoryStream() = default;
  // For reading `size` bytes at `data`; the bytes must outlive the stream.
  KitMemoryStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::ptrdiff_t Read(std::uint8_t* buffer, std::size_t size) override;
  bool Write(const std::uint8_t* data, std::size_t size) override;
  std::uint64_t Remaining() const override { return size_ - position_; }

  const std::vector<std::uint8_t>& Written() const { return written_; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t position_ = 0;
  std::vector<std::uint8_t> written_;
};
