// A registry hive file in Wine's text format ("WINE REGISTRY Version 2") held
// in memory so that it can be written back exactly: every key keeps the text
// it was read from, and only keys that were changed are rendered anew. The
// rest of the file (other keys, their order, metadata, comments) is written
// back byte for byte. The text read is kept whole, and keys and values refer
// to their pieces of it rather than holding copies.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/hive_pool.h"
#include "platform/registry/hive_small_vector.h"

namespace platform {

struct HiveValue {
  std::u16string name;            // empty for the default value
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;  // as Wine keeps it: strings are UTF-16LE
  std::string_view text;          // the lines it was read from (in the hive's text); empty once changed
};

struct HiveKey;
// The escaped path of the key rendered last, reused by the next one for the
// levels they share, and the lines of the values rendered last (defined with
// the rendering).
struct HivePathMemo;
struct HiveBlock;
using HiveBlockList = std::list<HiveBlock, HiveSlotAllocator<HiveBlock>>;

// One key block of the file: the blank and comment lines before it, then its
// header line and everything up to the next block.
struct HiveBlock {
  HiveKey* key = nullptr;  // null while no key has been made for it yet
  std::string_view leading;  // in the hive's text, or a literal
  std::string_view body;     // in the hive's text, or the key's `rendered`
  // The length of the escaped key path of its header (the body's first line
  // starts with it, after the '['), and how much of it names keys that have
  // been made (see HiveKey::unread). The file has thousands of blocks, so
  // they are kept small.
  std::uint32_t pathLength = 0;
  std::uint32_t pathRead = 0;

  std::string_view Path() const { return body.substr(1, pathLength); }
};

struct HiveKey {
  std::u16string name;
  HiveKey* parent = nullptr;
  std::vector<std::unique_ptr<HiveKey>> children;  // in Wine's order
  std::vector<HiveValue> values;                   // in Wine's order; see Hive::Values
  std::uint64_t time = 0;      // last write, as a FILETIME
  std::string_view pathText;   // the escaped path of the header, as read (in the hive's text)
  std::vector<std::string> options;  // option and comment lines other than #time
  HiveSmallVector<HiveBlockList::iterator> blocks;  // the first one is rendered
  // Keys are made when first looked at: these are the blocks of the file
  // below this key whose keys are not made yet. They are sorted into
  // subkeys by Hive::ReadSubkeys, which Root and Child do for the keys they
  // give, so `children` of any key they gave is complete.
  std::vector<HiveBlockList::iterator> unread;
  // The key's text as Render last made it (kept for MarkSaved, which makes it
  // the body of its first block; in the hive's HiveTextArena), and whether
  // the key is unchanged since.
  mutable std::string_view rendered;
  mutable bool renderedCurrent = false;
  bool changed = false;
  bool fresh = false;  // created since the hive was last saved
  // A key read from a file has its values parsed from its text when they
  // are first needed; reading checks them but keeps none.
  bool valuesRead = true;

  static void* operator new(std::size_t size);
  static void operator delete(void* key, std::size_t size);
};

// The text of rendered keys, in chunks that stay until their hive goes: the
// keys and the blocks of the file refer to it, and a thousand new keys take
// no allocation each.
class HiveTextArena {
 public:
  // Room for `size` bytes, valid until the next Room.
  char* Room(std::size_t size);
  // Keeps the first `size` bytes of the room last given.
  std::string_view Take(std::size_t size);

 private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* free_ = nullptr;
  std::size_t left_ = 0;
};

class Hive {
 public:
  Hive();
  Hive(Hive&&) noexcept;
  Hive& operator=(Hive&&) noexcept;
  ~Hive();

  // Reads a hive file's text. Never fails: a bad line is skipped and the
  // first fault is kept as "<fileName>:<line>: <what>".
  static Hive Parse(std::string_view text, const std::string& fileName);
  // The same, keeping `text` itself instead of a copy.
  static Hive ParseOwned(std::string text, const std::string& fileName);
  // The same over text that `owner` keeps valid (a mapped file).
  static Hive ParseKept(std::string_view text, std::shared_ptr<const void> owner, const std::string& fileName);
  // An empty hive file of the given branch (";; All keys relative to" text).
  static Hive CreateEmpty(std::string_view relativeTo, std::string_view arch);
  // A hive whose file could not be read: no keys, and never to be written.
  static Hive Unreadable(std::string error);

  std::string Render() const;
  // The same text as pieces in order, each piece of the text read that
  // follows the one before in it joined to that one: writing them writes
  // Render()'s text without making it. The pieces stay valid until the
  // hive is next changed or rendered.
  void RenderPieces(std::vector<std::string_view>& pieces) const;

  bool Damaged() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  bool IsWin64() const { return arch_ == "win64"; }
  const std::string& Arch() const { return arch_; }
  // Whether anything was changed since it was read or last rendered.
  bool Modified() const { return !changedKeys_.empty() || structureChanged_; }
  // Takes the rendered text of the changed keys as their text as read.
  void MarkSaved();

  HiveKey* Root() {
    ReadSubkeys(root_.get());
    return root_.get();
  }
  // Unique to this hive's keys: it changes whenever a key may have been
  // freed (a key deleted; a hive read anew is another hive), so a key found
  // while the serial was the same is still in place, at the same path.
  std::uint64_t Serial() const { return serial_; }
  // Makes the subkeys of `key` that are still only blocks of the file
  // (defined with the reader).
  static void ReadSubkeys(const HiveKey* key);
  static HiveKey* Child(const HiveKey* parent, std::u16string_view name);
  static const HiveValue* Value(const HiveKey* key, std::u16string_view name);
  // The key's values, parsed from its text first if need be.
  static const std::vector<HiveValue>& Values(const HiveKey* key);

  HiveKey* AddChild(HiveKey* parent, std::u16string_view name, std::uint64_t now,
                    const std::u16string* keyClass);
  // A key made only to hold the one that is made below it next: Wine writes
  // a key that has subkeys only when it has values, so it gets no block of
  // its own (AddChild would give it one for the next AddChild to take away).
  HiveKey* AddHolder(HiveKey* parent, std::u16string_view name, std::uint64_t now);
  // False when the value already held exactly this type and data.
  bool SetValue(HiveKey* key, std::u16string_view name, std::uint32_t type,
                std::vector<std::uint8_t> data, std::uint64_t now);
  bool DeleteValue(HiveKey* key, std::u16string_view name, std::uint64_t now);
  // The key must have no subkeys.
  void DeleteKey(HiveKey* key, std::uint64_t now);

 private:
  friend class HiveReader;

  void EnsureBlock(HiveKey* key);
  HiveKey* InsertChild(HiveKey* parent, std::u16string_view name);
  // Parses the values of a key read from a file (defined with the reader).
  static void ReadValues(HiveKey& key);
  void Touch(HiveKey* key, std::uint64_t now);
  std::string_view RenderKey(const HiveKey& key, HivePathMemo* memo = nullptr) const;

  std::shared_ptr<const void> source_;  // keeps the text read valid; its pieces are referred to
  std::unique_ptr<HiveKey> root_;
  std::string prelude_;
  std::string trailer_;
  HiveBlockList blocks_;
  std::vector<HiveKey*> changedKeys_;
  mutable HiveTextArena rendered_;
  bool structureChanged_ = false;
  std::string arch_;
  std::string error_;
  std::uint64_t serial_;
};

}  // namespace platform
