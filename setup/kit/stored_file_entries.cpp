#include "setup/kit/stored_file_entries.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "setup/kit/archive.h"
#include "setup/kit/setup_file.h"

void StoredFileEntries::Grow(std::uint64_t bytes) {
  const std::uint64_t needed = textsUsed_ + bytes;
  if (needed > UINT32_MAX) throw std::bad_alloc();
  const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(
      std::max<std::uint64_t>(needed, 2 * static_cast<std::uint64_t>(textsRoom_)), UINT32_MAX));
  std::unique_ptr<char[]> grown(new char[room]);
  if (textsUsed_ > 0) std::memcpy(grown.get(), texts_.get(), textsUsed_);
  texts_ = std::move(grown);
  textsRoom_ = room;
  recentCount_ = 0;
  nextRecent_ = 0;
}

namespace {

// Short texts (names, folders) are moved in overlapping words instead of a
// call; `to` has room for `text`.
[[gnu::always_inline]] inline void CopyText(char* to, std::string_view text) {
  const char* from = text.data();
  const std::size_t size = text.size();
  if (size >= 8 && size <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size < 4) {
    for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
  } else {
    std::memcpy(to, from, size);
  }
}

}  // namespace

inline std::uint32_t StoredFileEntries::AddText(std::string_view text) {
  const std::size_t lengthBytes = text.size() < kLongLength ? 1 : kLongLengthBytes;
  MakeRoom(lengthBytes + text.size());
  const std::size_t place = textsUsed_;
  char* at = texts_.get() + place;
  if (lengthBytes == 1) {
    *at = static_cast<char>(text.size());
  } else {
    const auto length = static_cast<std::uint32_t>(text.size());
    *at = static_cast<char>(kLongLength);
    std::memcpy(at + 1, &length, sizeof length);
  }
  CopyText(at + lengthBytes, text);
  textsUsed_ += lengthBytes + text.size();
  return static_cast<std::uint32_t>(place);
}

namespace {

// Equal texts, compared a word at a time (folder names are a few words).
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  if (size < 8) {
    for (std::size_t i = 0; i < size; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  const auto word = [](const char* at) {
    std::uint64_t value;
    std::memcpy(&value, at, 8);
    return value;
  };
  // Every word but the last, then the last (overlapping the one before).
  for (std::size_t i = 0; i + 8 < size; i += 8) {
    if (word(a.data() + i) != word(b.data() + i)) return false;
  }
  return word(a.data() + size - 8) == word(b.data() + size - 8);
}

}  // namespace

// Kits install their files into a handful of folders, so an entry's
// destination is nearly always one seen a moment ago; a new one takes the
// place of the oldest. Past 65,535 different ones the text follows the name.
inline std::uint16_t StoredFileEntries::AddDestination(std::string_view text) {
  for (std::size_t i = 0; i < recentCount_; ++i) {
    if (SameText(recentText_[i], text)) return recent_[i];
  }
  return AddNewDestination(text);
}

std::uint16_t StoredFileEntries::AddNewDestination(std::string_view text) {
  const std::uint32_t place = AddText(text);
  if (destinations_.size() >= kFollowsName) return kFollowsName;
  const auto number = static_cast<std::uint16_t>(destinations_.size());
  destinations_.push_back(place);
  const std::size_t slot = recentCount_ < kRecentDestinations ? recentCount_++ : nextRecent_;
  nextRecent_ = (slot + 1) % kRecentDestinations;
  recent_[slot] = number;
  recentText_[slot] = TextAt(place);
  return number;
}

// Any record, value by value. The name is stored before the destination is
// read: reading moves the buffer on.
void StoredFileEntries::LoadRecord(KitArchive& archive, std::string& scratch) {
  const std::size_t textsBefore = textsUsed_;
  const std::size_t destinationsBefore = destinations_.size();
  const std::uint32_t name = AddText(archive.StringInPlace(scratch));
  const std::uint16_t destination = AddDestination(archive.StringInPlace(scratch));
  Record record{name, 0, 0, destination};
  std::uint32_t aux = 0;
  archive.DoubleWord(record.size);
  archive.DoubleWord(aux);
  archive.Word(record.disk);
  if (!archive.Ok()) {
    textsUsed_ = textsBefore;  // a cut record leaves nothing behind
    destinations_.resize(destinationsBefore);
    recentCount_ = 0;
    nextRecent_ = 0;
    return;
  }
  Add(record, aux);
}

inline void StoredFileEntries::Add(Record record, std::uint32_t aux) {
  if (aux != 0) {
    record.destination |= kHasAux;
    auxes_.emplace_back(static_cast<std::uint32_t>(records_.size()), aux);
  }
  records_.push_back(record);
}

// The common records, both texts with a one-byte length, read straight from
// the archive's buffer as long as whole records lie there: one look at the
// buffer and one Skip for the run instead of a call per record. Stops
// (leaving the rest to LoadRecord) at the first record of another shape or
// one cut by the end of the buffer; loads at most `count`.
std::size_t StoredFileEntries::LoadRecordsInPlace(KitArchive& archive, std::size_t count) {
  constexpr std::size_t kFixedBytes = 4 + 4 + 2;  // size, aux, disk
  const std::string_view bytes = archive.BufferedBytes();
  const char* at = bytes.data();
  const char* const end = bytes.data() + bytes.size();
  std::size_t loaded = 0;
  while (loaded < count) {
    const auto left = static_cast<std::size_t>(end - at);
    if (left < 2 + kFixedBytes) break;
    const auto nameLength = static_cast<unsigned char>(at[0]);
    if (nameLength == kLongLength || left < 2 + nameLength + kFixedBytes) break;
    const auto destinationLength = static_cast<unsigned char>(at[1 + nameLength]);
    const std::size_t recordBytes = 2 + std::size_t{nameLength} + destinationLength + kFixedBytes;
    if (destinationLength == kLongLength || left < recordBytes) break;
    // In this order: a destination that follows its name is stored after it.
    Record record{AddText(std::string_view(at + 1, nameLength)), 0, 0, 0};
    record.destination = AddDestination(std::string_view(at + 2 + nameLength, destinationLength));
    const char* fixed = at + 2 + nameLength + destinationLength;
    std::uint32_t aux = 0;
    std::memcpy(&record.size, fixed, 4);
    std::memcpy(&aux, fixed + 4, 4);
    std::memcpy(&record.disk, fixed + 8, 2);
    if constexpr (std::endian::native != std::endian::little) {
      record.size = __builtin_bswap32(record.size);
      aux = __builtin_bswap32(aux);
      record.disk = __builtin_bswap16(record.disk);
    }
    Add(record, aux);
    at += recordBytes;
    ++loaded;
  }
  archive.Skip(static_cast<std::size_t>(at - bytes.data()));
  return loaded;
}

// Each text is copied from the archive's buffer straight into the store, so
// loading makes no object and no allocation per entry.
void StoredFileEntries::Load(KitArchive& archive, std::size_t count) {
  records_.reserve(records_.size() + count);
  // A kit file's texts are never longer than the file, and each stored text
  // adds at most its length's bytes.
  MakeRoom(archive.BytesLeft() + 2 * kLongLengthBytes * static_cast<std::uint64_t>(count));
  std::string scratch;
  for (std::size_t i = 0; i < count && archive.Ok();) {
    i += LoadRecordsInPlace(archive, count - i);
    if (i < count && archive.Ok()) {
      LoadRecord(archive, scratch);
      ++i;
    }
  }
}

void StoredFileEntries::BuildInto(CSetupFileArray& files) const {
  files.reserve(files.size() + records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const StoredFileEntry entry = At(i);
    files.emplace_back(std::string(entry.name), std::string(entry.destination), entry.size, entry.aux,
                       entry.disk);
  }
}
