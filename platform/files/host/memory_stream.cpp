/*
 * Both ends work in memory: reads advance through the source's own copy, writes append to a
 * string.
 */
#include "platform/files/host/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace platform {

long MemorySource::Read(std::uint8_t* buffer, std::size_t capacity) {
  std::size_t count = std::min({capacity, chunk_, data_.size() - offset_});
  if (count > 0) std::memcpy(buffer, data_.data() + offset_, count);
  offset_ += count;
  return static_cast<long>(count);
}

bool MemorySink::Write(const std::uint8_t* data, std::size_t size) {
  // Subtracting cannot wrap, as bytes_ never outgrows limit_; a refused write appends nothing.
  if (size > limit_ - bytes_.size()) return false;
  bytes_.append(reinterpret_cast<const char*>(data), size);
  return true;
}

}  // namespace platform
