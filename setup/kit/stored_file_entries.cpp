#include "setup/kit/stored_file_entries.h"

#include <algorithm>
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

// Kits install their files into a handful of folders, so an entry's
// destination is nearly always one seen a moment ago. A hit moves to the
// front; a new destination pushes the oldest out.
std::uint32_t StoredFileEntries::AddDestination(std::string_view text) {
  for (std::size_t i = 0; i < recentCount_; ++i) {
    if (recentText_[i] != text) continue;
    std::swap(recent_[0], recent_[i]);
    std::swap(recentText_[0], recentText_[i]);
    return recent_[0];
  }
  const std::uint32_t place = AddText(text);
  recentCount_ = std::min(recentCount_ + 1, kRecentDestinations);
  for (std::size_t i = recentCount_ - 1; i > 0; --i) {
    recent_[i] = recent_[i - 1];
    recentText_[i] = recentText_[i - 1];
  }
  recent_[0] = place;
  recentText_[0] = TextAt(place);
  return place;
}

std::string_view StoredFileEntries::TextAt(std::uint32_t place) const {
  const char* at = texts_.get() + place;
  const auto first = static_cast<unsigned char>(*at);
  if (first != kLongLength) return {at + 1, first};
  std::uint32_t length = 0;
  std::memcpy(&length, at + 1, sizeof length);
  return {at + kLongLengthBytes, length};
}

// Each text is copied from the archive's buffer straight into the store, so
// loading makes no object and no allocation per entry. The name is stored
// before the destination is read: reading moves the buffer on.
void StoredFileEntries::Load(KitArchive& archive, std::size_t count) {
  records_.reserve(records_.size() + count);
  // A kit file's texts are never longer than the file, and each stored text
  // adds at most its length's bytes.
  MakeRoom(archive.BytesLeft() + 2 * kLongLengthBytes * static_cast<std::uint64_t>(count));
  std::string scratch;
  for (std::size_t i = 0; i < count && archive.Ok(); ++i) {
    const std::size_t textsBefore = textsUsed_;
    const std::uint32_t name = AddText(archive.StringInPlace(scratch));
    const std::uint32_t destination = AddDestination(archive.StringInPlace(scratch));
    Record record{name, destination, 0, 0, 0};
    archive.DoubleWord(record.size);
    archive.DoubleWord(record.aux);
    archive.Word(record.disk);
    if (!archive.Ok()) {
      textsUsed_ = textsBefore;  // a cut record leaves nothing behind
      recentCount_ = 0;
      return;
    }
    records_.push_back(record);
  }
}

StoredFileEntry StoredFileEntries::At(std::size_t index) const {
  const Record& record = records_[index];
  return {TextAt(record.name), TextAt(record.destination), record.size, record.aux, record.disk};
}

void StoredFileEntries::BuildInto(CSetupFileArray& files) const {
  files.reserve(files.size() + records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const StoredFileEntry entry = At(i);
    files.emplace_back(std::string(entry.name), std::string(entry.destination), entry.size, entry.aux,
                       entry.disk);
  }
}
