/*
 * Moves kit values between the caller's variables and a byte stream through one buffer. The
 * header's inline functions load a value that lies wholly in the buffer and hand the rest to the
 * Transfer functions here, which use Take for loading and Put for storing. Both copy directly when
 * they can and otherwise loop, calling Refill on an empty buffer or Flush on a full one. The
 * buffer position serves both directions, while the end mark and the count of stream bytes left
 * matter only for loading. A storing archive has to be closed for its last bytes to reach the
 * sink.
 */
#include "setup/kit/archive.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/text/ansi.h"

namespace {

// Length prefix markers: a first byte of 0xFF means a WORD follows; that WORD
// is the length unless it is one of these.
constexpr std::uint8_t kWordLengthFollows = 0xFF;
constexpr std::uint16_t kDoubleWordLengthFollows = 0xFFFF;
constexpr std::uint16_t kWideStringMarker = 0xFFFE;
// This equals the length marker, but counts have no leading 0xFF byte and no wide form, so 0xFFFE
// is an ordinary count.
constexpr std::uint16_t kDoubleWordCountFollows = 0xFFFF;

std::uint16_t WordAt(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t DoubleWordAt(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) |
         (static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace

// Clamping keeps the capacity within the fixed array whatever size is asked for. The stream's
// remaining size is taken once, here, and later lengths and counts are measured against it.
KitArchive::KitArchive(platform::ByteSource& source, std::size_t bufferSize)
    : source_(&source),
      direction_(Direction::kLoading),
      capacity_(std::clamp<std::size_t>(bufferSize, kBufferSize, kLargestBufferSize)),
      streamLeft_(source.Remaining()) {}

KitArchive::KitArchive(platform::ByteSink& sink) : sink_(&sink), direction_(Direction::kStoring) {}

// Keeps the first fault, so that a later one cannot hide the cause.
void KitArchive::Fail(Fault fault) {
  if (fault_ == Fault::kNone) fault_ = fault;
}

std::uint64_t KitArchive::BytesLeft() const {
  if (!IsLoading()) return 0;
  return (end_ - position_) + streamLeft_;
}

// Call this only when the buffer is used up, since it discards whatever is left in it.
bool KitArchive::Refill() {
  position_ = 0;
  end_ = 0;
  if (streamLeft_ == 0) {
    Fail(Fault::kEndOfData);
    return false;
  }
  const long got = source_->Read(buffer_.data(), capacity_);
  if (got < 0) {
    Fail(Fault::kStreamError);
    return false;
  }
  if (got == 0) {
    Fail(Fault::kEndOfData);
    return false;
  }
  end_ = static_cast<std::size_t>(got);
  // The source may return fewer bytes than asked for. Should it return more than it announced, the
  // minimum keeps the unsigned counter from wrapping round to a huge value.
  streamLeft_ -= std::min<std::uint64_t>(streamLeft_, end_);
  return true;
}

bool KitArchive::Flush() {
  if (position_ > 0 && !sink_->Write(buffer_.data(), position_)) Fail(Fault::kStreamError);
  // The position is reset even after a failed write; the fault then stops further storing.
  position_ = 0;
  return Ok();
}

// The common case, a value wholly inside the buffer, is one copy; only a
// value that straddles the buffer's end goes round the refill loop.
inline bool KitArchive::Take(std::uint8_t* out, std::size_t size) {
  if (end_ - position_ >= size && Ok()) {
    std::memcpy(out, buffer_.data() + position_, size);
    position_ += size;
    return true;
  }
  return TakeAcrossRefills(out, size);
}

// A double word with one byte left in the buffer takes that byte, refills and takes the other
// three. On failure the output may be partly filled, which is why TransferWord and
// TransferDoubleWord load into a local array and assign only on success.
bool KitArchive::TakeAcrossRefills(std::uint8_t* out, std::size_t size) {
  if (!Ok()) return false;
  while (size > 0) {
    if (position_ == end_ && !Refill()) return false;
    const std::size_t count = std::min(size, end_ - position_);
    std::memcpy(out, buffer_.data() + position_, count);
    position_ += count;
    out += count;
    size -= count;
  }
  return true;
}

inline void KitArchive::Put(const std::uint8_t* data, std::size_t size) {
  if (capacity_ - position_ >= size && Ok()) {
    std::memcpy(buffer_.data() + position_, data, size);
    position_ += size;
    return;
  }
  PutAcrossFlushes(data, size);
}

void KitArchive::PutAcrossFlushes(const std::uint8_t* data, std::size_t size) {
  while (size > 0 && Ok()) {
    // A full buffer is written out only when another byte arrives, so a value that just fills it
    // waits for the next Put or for Close.
    if (position_ == capacity_ && !Flush()) return;
    const std::size_t count = std::min(size, capacity_ - position_);
    std::memcpy(buffer_.data() + position_, data, count);
    position_ += count;
    data += count;
    size -= count;
  }
}

void KitArchive::TransferWord(std::uint16_t& value) {
  std::uint8_t bytes[2];
  if (IsLoading()) {
    if (Take(bytes, sizeof bytes)) value = WordAt(bytes);
    return;
  }
  bytes[0] = static_cast<std::uint8_t>(value);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
  Put(bytes, sizeof bytes);
}

void KitArchive::TransferDoubleWord(std::uint32_t& value) {
  std::uint8_t bytes[4];
  if (IsLoading()) {
    if (Take(bytes, sizeof bytes)) value = DoubleWordAt(bytes);
    return;
  }
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  Put(bytes, sizeof bytes);
}

bool KitArchive::Count(std::size_t& count, std::size_t minimumRecordBytes) {
  if (!Ok()) return false;
  if (IsStoring()) {
    if (count > UINT32_MAX) {
      Fail(Fault::kTooLarge);
    } else if (count < kDoubleWordCountFollows) {
      std::uint16_t word = static_cast<std::uint16_t>(count);
      Word(word);
    } else {
      // A count of 65535 already needs this form, because its WORD would read as the marker: it is
      // stored as FF FF, then FF FF 00 00.
      std::uint16_t marker = kDoubleWordCountFollows;
      std::uint32_t value = static_cast<std::uint32_t>(count);
      Word(marker);
      DoubleWord(value);
    }
    return Ok();
  }
  std::uint16_t word = 0;
  Word(word);
  std::uint64_t value = word;
  if (word == kDoubleWordCountFollows) {
    std::uint32_t wide = 0;
    DoubleWord(wide);
    value = wide;
  }
  if (!Ok()) return false;
  // Dividing the bytes left avoids a product that could overflow, and the minimum of 1 avoids
  // division by zero. With 100 bytes left and records of at least 8 bytes, 12 is the largest count
  // accepted.
  if (value > BytesLeft() / std::max<std::size_t>(minimumRecordBytes, 1)) {
    Fail(Fault::kBeyondData);
    return false;
  }
  count = static_cast<std::size_t>(value);
  return true;
}

void KitArchive::WordArray(std::vector<std::uint16_t>& words) {
  std::size_t count = words.size();
  if (!Count(count, sizeof(std::uint16_t))) return;
  if (IsLoading()) words.resize(count);
  if constexpr (std::endian::native == std::endian::little) {
    // The WORDs' bytes are the vector's: one copy (values a cut array does
    // not reach stay zero, as they would word by word).
    if (IsLoading()) {
      // An empty vector may have a null data pointer, which must not reach memcpy.
      if (count > 0) Take(reinterpret_cast<std::uint8_t*>(words.data()), count * sizeof(std::uint16_t));
      return;
    }
  }
  // Reached when storing, and when loading on a host that is not little-endian.
  for (std::uint16_t& word : words) {
    if (!Ok()) return;
    Word(word);
  }
}

// Reads a length prefix. `wide` tells that the string's text is UTF-16: the
// prefix 0xFF 0xFFFE announces it and a second prefix gives the length. A
// marker repeated inside that second prefix changes nothing; the loop keeps
// reading prefixes, each at least three bytes, so it ends with the data.
bool KitArchive::TakeLength(std::uint64_t& length, bool& wide) {
  wide = false;
  for (;;) {
    std::uint8_t first = 0;
    if (!Take(&first, 1)) return false;
    if (first != kWordLengthFollows) {
      length = first;
      return true;
    }
    std::uint16_t word = 0;
    Word(word);
    if (!Ok()) return false;
    if (word == kDoubleWordLengthFollows) {
      std::uint32_t value = 0;
      DoubleWord(value);
      length = value;
      return Ok();
    }
    if (word != kWideStringMarker) {
      length = word;
      return true;
    }
    wide = true;
  }
}

// Lengths up to 254 take one byte, 255 to 65533 take 0xFF and a WORD, and longer ones 0xFF, the
// marker and a DWORD. 65534 would fit a WORD but would be read back as the wide string marker.
void KitArchive::PutLength(std::uint64_t length) {
  std::uint8_t first = kWordLengthFollows;
  if (length < kWordLengthFollows) {
    first = static_cast<std::uint8_t>(length);
    Put(&first, 1);
    return;
  }
  // Checked before the first byte is put, so a refused length leaves no stray prefix behind.
  if (length > UINT32_MAX) {
    Fail(Fault::kTooLarge);
    return;
  }
  Put(&first, 1);
  if (length < kWideStringMarker) {
    std::uint16_t word = static_cast<std::uint16_t>(length);
    Word(word);
    return;
  }
  std::uint16_t marker = kDoubleWordLengthFollows;
  std::uint32_t value = static_cast<std::uint32_t>(length);
  Word(marker);
  DoubleWord(value);
}

void KitArchive::LoadString(std::string& text) {
  std::uint64_t length = 0;
  bool wide = false;
  if (!TakeLength(length, wide)) return;
  // A wide length counts 16-bit units, not bytes. It is at most 32 bits long, so doubling it in 64
  // bits cannot overflow.
  const std::uint64_t bytes = wide ? 2 * length : length;
  if (bytes > BytesLeft()) {
    Fail(Fault::kBeyondData);
    return;
  }
  if (!wide && end_ - position_ >= bytes) {
    text.assign(reinterpret_cast<const char*>(buffer_.data() + position_), bytes);
    position_ += bytes;
    return;
  }
  // The text is collected in a separate string, so the caller's string stays as it was if the data
  // ends early.
  std::string raw(static_cast<std::size_t>(bytes), '\0');
  if (!Take(reinterpret_cast<std::uint8_t*>(raw.data()), raw.size())) return;
  if (!wide) {
    text = std::move(raw);
    return;
  }
  std::u16string utf16(static_cast<std::size_t>(length), u'\0');
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    // Each unit is put together from its two bytes, so the result does not depend on the host's
    // byte order.
    utf16[i] = static_cast<char16_t>(
        WordAt(reinterpret_cast<const std::uint8_t*>(raw.data()) + 2 * i));
  }
  text = platform::AnsiFromUtf16(utf16);
}

void KitArchive::StoreString(const std::string& text) {
  // Only the narrow form is written, so text loaded from the wide form is stored as ANSI. If the
  // length is refused, the fault makes the following Put do nothing.
  PutLength(text.size());
  Put(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void KitArchive::TransferString(std::string& text) {
  if (!Ok()) return;
  if (IsLoading()) {
    LoadString(text);
  } else {
    StoreString(text);
  }
}

bool KitArchive::Close() {
  // Flush resets the position, so closing a second time writes nothing twice.
  if (IsStoring()) Flush();
  return Ok();
}
