/*
 * Reads a byte span through a cursor that never passes the end of the data. Each read checks the
 * remaining length, then stores the value and moves on, so callers can chain reads with && and
 * stop at the first failure. The span is borrowed: its bytes must outlive the reader and the spans
 * that ReadBytes returns.
 */
#include "platform/res/byte_reader.h"

#include "platform/text/ansi.h"

namespace platform {

bool ByteReader::Seek(std::size_t position) {
  // The position just past the last byte is allowed; it means that nothing remains.
  if (position > data_.size()) return false;
  position_ = position;
  return true;
}

bool ByteReader::Skip(std::size_t count) {
  if (count > Remaining()) return false;
  position_ += count;
  return true;
}

// From position 10 with alignment 4, two bytes are skipped to reach 12. Fails when the padding
// would pass the end. `alignment` must not be zero.
bool ByteReader::Align(std::size_t alignment) {
  const std::size_t over = position_ % alignment;
  return over == 0 || Skip(alignment - over);
}

bool ByteReader::ReadU8(std::uint8_t& value) {
  if (Remaining() < 1) return false;
  value = data_[position_++];
  return true;
}

bool ByteReader::ReadU16(std::uint16_t& value) {
  if (!ReadU16At(data_, position_, value)) return false;
  position_ += 2;
  return true;
}

bool ByteReader::ReadI16(std::int16_t& value) {
  std::uint16_t raw = 0;
  if (!ReadU16(raw)) return false;
  value = static_cast<std::int16_t>(raw);
  return true;
}

bool ByteReader::ReadU32(std::uint32_t& value) {
  if (!ReadU32At(data_, position_, value)) return false;
  position_ += 4;
  return true;
}

bool ByteReader::ReadBytes(std::size_t count, std::span<const std::uint8_t>& bytes) {
  if (count > Remaining()) return false;
  bytes = data_.subspan(position_, count);
  position_ += count;
  return true;
}

bool ByteReader::ReadZeroTerminatedUtf16(std::string& ansi) {
  const std::size_t start = position_;
  std::uint16_t first = 0;
  if (!ReadU16(first)) return false;
  if (ReadZeroTerminatedUtf16(first, ansi)) return true;
  // The first unit was already consumed, so the position has to go back by hand.
  position_ = start;
  return false;
}

// A failure returns to the position after `first`, which the caller has already read. A `first` of
// zero is an empty text and reads nothing.
bool ByteReader::ReadZeroTerminatedUtf16(std::uint16_t first, std::string& ansi) {
  const std::size_t start = position_;
  std::u16string text;
  for (std::uint16_t unit = first; unit != 0;) {
    text.push_back(static_cast<char16_t>(unit));
    if (!ReadU16(unit)) {
      position_ = start;
      return false;
    }
  }
  ansi = AnsiFromUtf16(text);
  return true;
}

bool ByteReader::ReadCountedUtf16(std::size_t count, std::string& ansi) {
  // Dividing what remains, instead of doubling `count`, keeps a huge count from overflowing.
  if (count > Remaining() / 2) return false;
  std::u16string text(count, u'\0');
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = position_ + 2 * i;
    text[i] = static_cast<char16_t>(data_[at] | (data_[at + 1] << 8));
  }
  position_ += 2 * count;
  ansi = AnsiFromUtf16(text);
  return true;
}

bool ReadU16At(std::span<const std::uint8_t> data, std::size_t offset, std::uint16_t& value) {
  // The offset is tested first because the subtraction would wrap if it were larger than the size.
  if (offset > data.size() || data.size() - offset < 2) return false;
  value = static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
  return true;
}

bool ReadU32At(std::span<const std::uint8_t> data, std::size_t offset, std::uint32_t& value) {
  if (offset > data.size() || data.size() - offset < 4) return false;
  // Each byte is widened before its shift; as an int, a top byte of 0x80 or more would shift into
  // the sign bit.
  value = static_cast<std::uint32_t>(data[offset]) | (static_cast<std::uint32_t>(data[offset + 1]) << 8) |
          (static_cast<std::uint32_t>(data[offset + 2]) << 16) |
          (static_cast<std::uint32_t>(data[offset + 3]) << 24);
  return true;
}

}  // namespace platform
