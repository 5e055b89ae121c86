// The kit file's value encoding, in both directions. A kit file is a bare
// little-endian sequence of values with no header or tags: WORDs, DWORDs,
// length-prefixed ANSI strings, counts, word arrays and record collections.
// Each kit class serializes through one function that calls the same
// operations here whether the archive is storing or loading, so the two
// directions cannot drift apart.
//
// Values pass through one 4096-byte buffer; the byte source or sink is
// touched only when the buffer runs empty (loading) or full (storing).
//
// Errors are sticky: the first fault stops all further transfer and every
// later operation does nothing, so a record walk simply runs out. Nothing is
// thrown. A loading archive knows how many bytes are left and refuses any
// length or count that cannot fit in them before allocating for it, so no
// input can make it allocate more than a small multiple of the input's size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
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

  // A loading archive on `source`, a storing one on `sink`.
  explicit KitArchive(platform::ByteSource& source);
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
  void Word(std::uint16_t& value);
  void DoubleWord(std::uint32_t& value);
  // Prefix 1, 3 or 7 bytes, then the characters. Loading also accepts the
  // wide form (0xFF, WORD 0xFFFE, a second prefix, UTF-16LE text), converted
  // to ANSI.
  void String(std::string& text);
  // Count, then the WORDs back to back.
  void WordArray(std::vector<std::uint16_t>& words);
  // A collection's element count: one WORD below 0xFFFF, else WORD 0xFFFF
  // and a DWORD. Loading fails with kBeyondData when `count` records of at
  // least `minimumRecordBytes` bytes each cannot fit in the bytes left.
  // Returns Ok().
  bool Count(std::size_t& count, std::size_t minimumRecordBytes);

  // Storing: writes out what the buffer holds. Returns Ok().
  bool Close();

  // Bytes not yet loaded: in the buffer plus in the stream.
  std::uint64_t BytesLeft() const;

 private:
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
  std::array<std::uint8_t, kBufferSize> buffer_{};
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
