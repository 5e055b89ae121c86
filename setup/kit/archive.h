// The kit file's value encoding, in both directions. A kit file is a bare
// little-endian sequence of values with no header or tags: WORDs, DWORDs,
// length-prefixed ANSI strings, counts, word arrays and record collections.
// Each kit class serializes through one function that calls the same
// operations here whether the archive is storing or loading, so the two
// directions cannot drift apart.
//
// Values pass through one buffer of 4096 bytes (a loading archive may take a
// larger one); the byte source or sink is touched only when the buffer runs
// empty (loading) or full (storing).
//
// Errors are sticky: the first fault stops all further transfer and every
// later operation does nothing, so a record walk simply runs out. Nothing is
// thrown. A loading archive knows how many bytes are left and refuses any
// length or count that cannot fit in them before allocating for it, so no
// input can make it allocate more than a small multiple of the input's size.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/host/byte_stream.h"

class KitArchive {
 public:
  enum class Direction { kStoring, kLoading };
  enum class Fault {
    kNone,
    kEndOfData,    // a value was cut short by the end of the data
    kBeyondData,   // a length or count promises more than the bytes left
    kTooLarge,     // storing: a length or count beyond 32 bits
    kStreamError,  // the stream reported a read or write error
  };
  static constexpr std::size_t kBufferSize = 4096;
  // A loading archive may take a larger buffer (up to this) so that a large
  // kit file is read in fewer, larger pieces.
  static constexpr std::size_t kLargestBufferSize = 65536;

  // A loading archive on `source` with a buffer of `bufferSize` bytes
  // (kBufferSize to kLargestBufferSize), a storing one on `sink`.
  explicit KitArchive(platform::ByteSource& source, std::size_t bufferSize = kBufferSize);
  explicit KitArchive(platform::ByteSink& sink);
  KitArchive(const KitArchive&) = delete;
  KitArchive& operator=(const KitArchive&) = delete;
  // An archive that is not closed is abandoned: buffered output is dropped.
  ~KitArchive() = default;

  bool IsStoring() const { return direction_ == Direction::kStoring; }
  bool IsLoading() const { return direction_ == Direction::kLoading; }
  bool Ok() const { return fault_ == Fault::kNone; }
  Fault GetFault() const { return fault_; }

  // Stores the value, or loads into it. On a fault the value is left as it was.
  // Loading a value that lies wholly in the buffer is done here, inline (a
  // kit of 65,535 entries is a quarter of a million values); the rest goes
  // the general way.
  void Word(std::uint16_t& value) {
    if (InBuffer(2)) {
      const std::uint8_t* at = buffer_.data() + position_;
      value = static_cast<std::uint16_t>(at[0] | (at[1] << 8));
      position_ += 2;
      return;
    }
    TransferWord(value);
  }
  void DoubleWord(std::uint32_t& value) {
    if (InBuffer(4)) {
      const std::uint8_t* at = buffer_.data() + position_;
      value = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
              (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
      position_ += 4;
      return;
    }
    TransferDoubleWord(value);
  }
  // Prefix 1, 3 or 7 bytes, then the characters. Loading also accepts the
  // wide form (0xFF, WORD 0xFFFE, a second prefix, UTF-16LE text), converted
  // to ANSI. A loaded string is assigned, so its room is reused.
  void String(std::string& text) {
    if (InBuffer(1)) {
      const std::uint8_t length = buffer_[position_];
      if (length != kShortLengthLimit && end_ - position_ - 1 >= length) {
        text.assign(reinterpret_cast<const char*>(buffer_.data() + position_ + 1), length);
        position_ += 1 + std::size_t{length};
        return;
      }
    }
    TransferString(text);
  }
  // Loading only: the next string's text where it lies, in the buffer when
  // it is there whole, else loaded into `scratch`. Valid until the next
  // value is loaded; empty after a fault.
  std::string_view StringInPlace(std::string& scratch) {
    if (InBuffer(1)) {
      const std::uint8_t length = buffer_[position_];
      if (length != kShortLengthLimit && end_ - position_ - 1 >= length) {
        const std::string_view text(reinterpret_cast<const char*>(buffer_.data() + position_ + 1), length);
        position_ += 1 + std::size_t{length};
        return text;
      }
    }
    if (!IsLoading()) return {};
    TransferString(scratch);
    return Ok() ? std::string_view(scratch) : std::string_view();
  }
  // Count, then the WORDs back to back.
  void WordArray(std::vector<std::uint16_t>& words);
  // A collection's element count: one WORD below 0xFFFF, else WORD 0xFFFF
  // and a DWORD. Loading fails with kBeyondData when `count` records of at
  // least `minimumRecordBytes` bytes each cannot fit in the bytes left.
  // Returns Ok().
  bool Count(std::size_t& count, std::size_t minimumRecordBytes);

  // Loading, no fault yet: the loaded bytes not yet taken from the buffer
  // (none otherwise), for a caller that reads a whole record in place and
  // then takes it with Skip. Reading fewer than all of them never refills.
  std::string_view BufferedBytes() const {
    if (direction_ != Direction::kLoading || fault_ != Fault::kNone) return {};
    return {reinterpret_cast<const char*>(buffer_.data() + position_), end_ - position_};
  }
  // Takes `size` of the BufferedBytes (at most all of them).
  void Skip(std::size_t size) { position_ += std::min(size, end_ - position_); }

  // Storing: writes out what the buffer holds. Returns Ok().
  bool Close();

  // Bytes not yet loaded: in the buffer plus in the stream.
  std::uint64_t BytesLeft() const;

 private:
  // A one-byte length prefix is any byte below this one.
  static constexpr std::uint8_t kShortLengthLimit = 0xFF;

  // Loading, no fault yet, and `size` bytes ready in the buffer.
  bool InBuffer(std::size_t size) const {
    return direction_ == Direction::kLoading && fault_ == Fault::kNone && end_ - position_ >= size;
  }
  void TransferWord(std::uint16_t& value);
  void TransferDoubleWord(std::uint32_t& value);
  void TransferString(std::string& text);
  void Fail(Fault fault);
  bool Refill();
  bool Flush();
  bool Take(std::uint8_t* out, std::size_t size);
  bool TakeAcrossRefills(std::uint8_t* out, std::size_t size);
  void Put(const std::uint8_t* data, std::size_t size);
  void PutAcrossFlushes(const std::uint8_t* data, std::size_t size);
  bool TakeLength(std::uint64_t& length, bool& wide);
  void PutLength(std::uint64_t length);
  void LoadString(std::string& text);
  void StoreString(const std::string& text);

  platform::ByteSource* source_ = nullptr;  // loading
  platform::ByteSink* sink_ = nullptr;      // storing
  Direction direction_;
  Fault fault_ = Fault::kNone;
  std::array<std::uint8_t, kLargestBufferSize> buffer_;  // only what was read is ever looked at
  std::size_t capacity_ = kBufferSize;  // bytes of buffer_ in use
  std::size_t position_ = 0;  // next byte of buffer_ to load or store
  std::size_t end_ = 0;       // loading: bytes of buffer_ holding data
  std::uint64_t streamLeft_ = 0;  // loading: bytes still in the stream
};

// Serializes an array of records: Count, then every element's record in index
// order. Loading resizes the array to exactly Count elements (existing ones
// stay and are read over) and reads each element in place.
template <typename Array>
void SerializeRecords(KitArchive& archive, Array& array, std::size_t minimumRecordBytes) {
  std::size_t count = array.size();
  if (!archive.Count(count, minimumRecordBytes)) return;
  if (archive.IsLoading()) array.resize(count);
  for (auto& element : array) {
    if (!archive.Ok()) return;
    element.Serialize(archive);
  }
}
