/*
 * Reading advances through the caller's bytes, while writing appends to a separate vector and
 * leaves the read position alone.
 */
#include "setup/kit/memory_stream.h"

#include <algorithm>
#include <cstring>

std::ptrdiff_t KitMemoryStream::Read(std::uint8_t* buffer, std::size_t size) {
  // The cap keeps position_ from passing size_.
  const std::size_t count = std::min(size, size_ - position_);
  if (count > 0) std::memcpy(buffer, data_ + position_, count);
  position_ += count;
  return static_cast<std::ptrdiff_t>(count);
}

bool KitMemoryStream::Write(const std::uint8_t* data, std::size_t size) {
  written_.insert(written_.end(), data, data + size);
  return true;
}
