#include "setup/kit/stored_file_entries.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "setup/kit/archive.h"
#include "setup/kit/setup_file.h"

namespace {

// A text's length before it: one byte below 0xFF, else 0xFF and four bytes.
constexpr unsigned char kLongLength = 0xFF;
constexpr std::size_t kLongLengthBytes = 1 + 4;

}  // namespace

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

std::uint32_t StoredFileEntries::AddText(std::string_view text) {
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
  if (!text.empty()) std::memcpy(at + lengthBytes, text.data(), text.size());
  textsUsed_ += lengthBytes + text.size();
  return static_cast<std::uint32_t>(place);
}

namespace {

// Equal texts, compared a word at a time (folder names are a few words).
bool SameText(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  if (size < 8) {
    for (std::size_t i = 0; i < size; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  for (std::size_t i = 0;; i += 8) {
    const std::size_t at = std::min(i, size - 8);  // the last word overlaps
    std::uint64_t left;
    std::uint64_t right;
    std::memcpy(&left, a.data() + at, 8);
    std::memcpy(&right, b.data() + at, 8);
    if (left != right) return false;
    if (at == size - 8) return true;
  }
}

}  // namespace

// Kits install their files into a handful of folders, so an entry's
// destination is nearly always one seen a moment ago; a new one takes the
// place of the oldest. Past 65,535 different ones the text follows the name.
std::uint16_t StoredFileEntries::AddDestination(std::string_view text) {
  for (std::size_t i = 0; i < recentCount_; ++i) {
    if (SameText(recentText_[i], text)) return recent_[i];
  }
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

std::string_view StoredFileEntries::TextAt(std::uint32_t place) const {
  const char* at = texts_.get() + place;
  const auto first = static_cast<unsigned char>(*at);
  if (first != kLongLength) return {at + 1, first};
  std::uint32_t length = 0;
  std::memcpy(&length, at + 1, sizeof length);
  return {at + kLongLengthBytes, length};
}

// The common record, both texts with a one-byte length and the whole record
// in the archive's buffer, is read in place: one check of the bytes there
// instead of one per value. False (nothing taken) for any other record.
bool StoredFileEntries::LoadRecordInPlace(KitArchive& archive) {
  constexpr std::size_t kFixedBytes = 4 + 4 + 2;  // size, aux, disk
  const std::string_view bytes = archive.BufferedBytes();
  if (bytes.size() < 2 + kFixedBytes) return false;
  const auto nameLength = static_cast<unsigned char>(bytes[0]);
  if (nameLength == kLongLength || bytes.size() < 2 + nameLength + kFixedBytes) return false;
  const auto destinationLength = static_cast<unsigned char>(bytes[1 + nameLength]);
  const std::size_t recordBytes = 2 + std::size_t{nameLength} + destinationLength + kFixedBytes;
  if (destinationLength == kLongLength || bytes.size() < recordBytes) return false;
  const char* fixed = bytes.data() + 2 + nameLength + destinationLength;
  // In this order: a destination that follows its name is stored after it.
  Record record{AddText(std::string_view(bytes.data() + 1, nameLength)), 0, 0, 0};
  record.destination = AddDestination(std::string_view(bytes.data() + 2 + nameLength, destinationLength));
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
  archive.Skip(recordBytes);
  return true;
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

void StoredFileEntries::Add(Record record, std::uint32_t aux) {
  if (aux != 0) {
    record.destination |= kHasAux;
    auxes_.emplace_back(static_cast<std::uint32_t>(records_.size()), aux);
  }
  records_.push_back(record);
}

// Each text is copied from the archive's buffer straight into the store, so
// loading makes no object and no allocation per entry.
void StoredFileEntries::Load(KitArchive& archive, std::size_t count) {
  records_.reserve(records_.size() + count);
  // A kit file's texts are never longer than the file, and each stored text
  // adds at most its length's bytes.
  MakeRoom(archive.BytesLeft() + 2 * kLongLengthBytes * static_cast<std::uint64_t>(count));
  std::string scratch;
  for (std::size_t i = 0; i < count && archive.Ok(); ++i) {
    if (!LoadRecordInPlace(archive)) LoadRecord(archive, scratch);
  }
}

StoredFileEntry StoredFileEntries::At(std::size_t index) const {
  const Record& record = records_[index];
  const std::string_view name = TextAt(record.name);
  const std::uint16_t number = record.destination & kDestinationBits;
  const std::uint32_t destination = number != kFollowsName
                                        ? destinations_[number]
                                        : static_cast<std::uint32_t>(name.data() + name.size() - texts_.get());
  std::uint32_t aux = 0;
  if ((record.destination & kHasAux) != 0) {
    const auto found = std::lower_bound(auxes_.begin(), auxes_.end(), std::make_pair(static_cast<std::uint32_t>(index), 0u));
    aux = found->second;
  }
  return {name, TextAt(destination), record.size, aux, record.disk};
}

void StoredFileEntries::BuildInto(CSetupFileArray& files) const {
  files.reserve(files.size() + records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const StoredFileEntry entry = At(i);
    files.emplace_back(std::string(entry.name), std::string(entry.destination), entry.size, entry.aux,
                       entry.disk);
  }
}
