// The file entries of a loaded kit as compact records, before they are built
// as CSetupFile objects. A kit of 65,535 entries is 6 MB of CSetupFile
// objects and their strings, and fresh memory costs more than reading the
// file did; most runs look at a few packages' entries or none. So the kit
// keeps what it read here, checked and complete, and builds the objects when
// something first asks for them (setup_kit.h).
//
// Texts are kept one after the other in one block, each after its length; a
// destination equal to one of the last few different ones is stored once and
// named by its number (up to 32,767 of them; past that each entry's
// destination follows its name). The aux value, nearly always 0, is kept
// apart for the entries whose value is not.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSetupFileArray;
class KitArchive;

// One stored entry; the texts point into the store (or into the CSetupFile
// the kit built) and live as long as it does.
struct StoredFileEntry {
  std::string_view name;
  std::string_view destination;
  std::uint32_t size = 0;
  std::uint32_t aux = 0;
  std::uint16_t disk = 0;
};

class StoredFileEntries {
 public:
  StoredFileEntries() = default;
  StoredFileEntries(StoredFileEntries&&) noexcept = default;
  StoredFileEntries& operator=(StoredFileEntries&&) noexcept = default;

  // Loads `count` file records (the fields in CSetupFile::Serialize's order:
  // name, destination, size, aux value, disk) and appends them; stops at the
  // archive's first fault, keeping only whole records. The room taken is
  // bounded by what the bytes left in the archive can hold.
  void Load(KitArchive& archive, std::size_t count);
  std::size_t Size() const { return records_.size(); }
  // Inline: a dump reads every entry twice.
  StoredFileEntry At(std::size_t index) const;
  // Appends a CSetupFile for every entry, in order.
  void BuildInto(CSetupFileArray& files) const;

 private:
  // 12 bytes: a kit of 65,535 entries is 768 KB of records.
  struct Record {
    std::uint32_t name;  // place of the text's length in texts_
    std::uint32_t size;
    std::uint16_t disk;
    std::uint16_t destination;  // number into destinations_ or kFollowsName, and kHasAux
  };
  // A text's length before it: one byte below 0xFF, else 0xFF and four bytes.
  static constexpr unsigned char kLongLength = 0xFF;
  static constexpr std::size_t kLongLengthBytes = 1 + 4;
  static constexpr std::uint16_t kFollowsName = 0x7FFF;
  static constexpr std::uint16_t kDestinationBits = 0x7FFF;
  static constexpr std::uint16_t kHasAux = 0x8000;  // the aux value is in auxes_

  void Add(Record record, std::uint32_t aux);
  static constexpr std::size_t kRecentDestinations = 4;

  // Room for `bytes` more bytes of text. Throws std::bad_alloc past 4 GB
  // (the records hold 32-bit places), as a load that runs out of memory does.
  void MakeRoom(std::uint64_t bytes) {
    if (textsRoom_ - textsUsed_ < bytes) Grow(bytes);
  }
  void Grow(std::uint64_t bytes);
  std::uint32_t AddText(std::string_view text);
  std::size_t LoadRecordsInPlace(KitArchive& archive, std::size_t count);
  void LoadRecord(KitArchive& archive, std::string& scratch);
  std::uint16_t AddDestination(std::string_view text);
  std::uint16_t AddNewDestination(std::string_view text);
  std::string_view TextAt(std::uint32_t place) const;

  std::vector<Record> records_;
  std::vector<std::uint32_t> destinations_;  // places of the different destinations
  std::vector<std::pair<std::uint32_t, std::uint32_t>> auxes_;  // entry and its aux value, in entry order
  // Not a std::string: its room is never written before it is used, so
  // reserving by a generous bound costs only the pages the texts fill.
  std::unique_ptr<char[]> texts_;
  std::size_t textsUsed_ = 0;
  std::size_t textsRoom_ = 0;
  // Numbers of the last different destinations with their texts (in texts_;
  // forgotten when texts_ moves); a new one takes slot nextRecent_.
  std::array<std::uint16_t, kRecentDestinations> recent_{};
  std::array<std::string_view, kRecentDestinations> recentText_{};
  std::size_t recentCount_ = 0;
  std::size_t nextRecent_ = 0;
};

inline std::string_view StoredFileEntries::TextAt(std::uint32_t place) const {
  const char* at = texts_.get() + place;
  const auto first = static_cast<unsigned char>(*at);
  if (first != kLongLength) return {at + 1, first};
  std::uint32_t length = 0;
  std::memcpy(&length, at + 1, sizeof length);
  return {at + kLongLengthBytes, length};
}

inline StoredFileEntry StoredFileEntries::At(std::size_t index) const {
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
