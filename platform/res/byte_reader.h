// Bounded little-endian reads over a byte span: every read checks that its
// bytes are there, and a failed read leaves the position where it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data, std::size_t position = 0)
      : data_(data), position_(position <= data.size() ? position : data.size()) {}

  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return data_.size() - position_; }

  bool Seek(std::size_t position);
  bool Skip(std::size_t count);
  // Moves to the next multiple of `alignment` counted from the span's start.
  bool Align(std::size_t alignment);

  bool ReadU8(std::uint8_t& value);
  bool ReadU16(std::uint16_t& value);
  bool ReadI16(std::int16_t& value);
  bool ReadU32(std::uint32_t& value);
  bool ReadBytes(std::size_t count, std::span<const std::uint8_t>& bytes);

  // UTF-16 text up to and past its zero terminator, as ANSI; fails when the
  // terminator is missing. `first` is an already-read first code unit.
  bool ReadZeroTerminatedUtf16(std::string& ansi);
  bool ReadZeroTerminatedUtf16(std::uint16_t first, std::string& ansi);
  // `count` UTF-16 code units, as ANSI.
  bool ReadCountedUtf16(std::size_t count, std::string& ansi);

 private:
  std::span<const std::uint8_t> data_;
  std::size_t position_;
};

// Reads at an absolute offset; false when the bytes are not all there.
bool ReadU16At(std::span<const std::uint8_t> data, std::size_t offset, std::uint16_t& value);
bool ReadU32At(std::span<const std::uint8_t> data, std::size_t offset, std::uint32_t& value);

}  // namespace platform
