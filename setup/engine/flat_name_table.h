// A table of names of one folder for lookups by key: the entries in one
// array, in the order they came, and an open-addressed array of slots that
// holds each entry's number beside part of its key's hash. A lookup in a
// folder of 20,000 names touches one slot and, only when that part of the
// hash matches, one entry; a hashed map of nodes touches three or four
// scattered places, each a miss of the processor's cache. Entries are
// never removed one by one, only all at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

template <class Value>
class FlatNameTable {
 public:
  // The value of `key`; nullptr when the table has none.
  Value* Find(const std::string& key) {
    const std::size_t hash = std::hash<std::string>()(key);
    if (slots_.empty()) return nullptr;
    for (std::size_t at = hash & Mask();; at = (at + 1) & Mask()) {
      const std::uint64_t slot = slots_[at];
      if (slot == 0) return nullptr;
      Entry& entry = entries_[Index(slot)];
      if (Tag(slot) == Tag(hash) && entry.key == key) return &entry.value;
    }
  }
  const Value* Find(const std::string& key) const { return const_cast<FlatNameTable*>(this)->Find(key); }

  // Adds `key` with `value` unless the table has it; the value it has then
  // (valid until the next addition) and whether it was added.
  std::pair<Value*, bool> Emplace(std::string key, Value value) {
    if (2 * (entries_.size() + 1) > slots_.size()) Grow();
    const std::size_t hash = std::hash<std::string>()(key);
    std::size_t at = hash & Mask();
    for (; slots_[at] != 0; at = (at + 1) & Mask()) {
      Entry& entry = entries_[Index(slots_[at])];
      if (Tag(slots_[at]) == Tag(hash) && entry.key == key) return {&entry.value, false};
    }
    slots_[at] = Slot(hash, entries_.size());
    entries_.push_back(Entry{std::move(key), std::move(value), hash});
    return {&entries_.back().value, true};
  }

  void Clear() {
    entries_.clear();
    slots_.clear();
  }

  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string key;
    Value value;
    std::size_t hash;
  };

  // A slot: the upper half of the hash, and the entry's number plus one
  // (0 marks a free slot).
  static std::uint64_t Tag(std::uint64_t bits) { return bits >> 32; }
  static std::size_t Index(std::uint64_t slot) { return static_cast<std::size_t>((slot & 0xFFFFFFFFu) - 1); }
  static std::uint64_t Slot(std::size_t hash, std::size_t index) {
    return (Tag(hash) << 32) | (static_cast<std::uint64_t>(index) + 1);
  }
  std::size_t Mask() const { return slots_.size() - 1; }

  void Grow() {
    std::vector<std::uint64_t> grown(slots_.empty() ? 64 : 2 * slots_.size(), 0);
    const std::size_t mask = grown.size() - 1;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
      std::size_t at = entries_[index].hash & mask;
      while (grown[at] != 0) at = (at + 1) & mask;
      grown[at] = Slot(entries_[index].hash, index);
    }
    slots_.swap(grown);
  }

  std::vector<Entry> entries_;
  std::vector<std::uint64_t> slots_;
};
