#include "platform/registry/hive.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>

#include "platform/registry/hive_escape.h"
#include "platform/registry/hive_name.h"
#include "platform/registry/hive_value.h"

namespace platform {
namespace {

// FILETIME of 1970-01-01, and ticks per second.
constexpr std::uint64_t kUnixEpoch = 116444736000000000ULL;
constexpr std::uint64_t kTicksPerSecond = 10000000ULL;

template <typename Items, typename NameOf>
auto LowerBound(Items& items, std::u16string_view name, NameOf nameOf) {
  return std::lower_bound(items.begin(), items.end(), name, [&](const auto& item, std::u16string_view n) {
    return CompareHiveNames(nameOf(item), n) < 0;
  });
}

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

const std::u16string& KeyName(const std::unique_ptr<HiveKey>& key) { return key->name; }
const std::u16string& ValueName(const HiveValue& value) { return value.name; }

// Where `key` is among its parent's subkeys: the last one (a key just added
// in order), else found by name, as they are in Wine's order, instead of a
// walk over a thousand siblings.
auto SiblingPosition(std::vector<std::unique_ptr<HiveKey>>& siblings, const HiveKey* key) {
  if (!siblings.empty() && siblings.back().get() == key) return std::prev(siblings.end());
  auto it = LowerBound(siblings, key->name, KeyName);
  if (it != siblings.end() && it->get() == key) return it;
  return std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == key; });
}

// The key that comes before `key` in a depth-first walk in Wine's order.
HiveKey* WalkPredecessor(const HiveKey* key) {
  HiveKey* parent = key->parent;
  if (!parent) return nullptr;
  auto& siblings = parent->children;
  auto it = SiblingPosition(siblings, key);
  if (it == siblings.begin()) return parent;
  HiveKey* last = std::prev(it)->get();
  Hive::ReadSubkeys(last);
  while (!last->children.empty()) {
    last = last->children.back().get();
    Hive::ReadSubkeys(last);
  }
  return last;
}

void AppendPathOf(std::string& out, const HiveKey& key) {
  if (!key.parent) return;
  if (key.parent->parent) {
    AppendPathOf(out, *key.parent);
    out += "\\\\";
  }
  AppendEscaped(out, key.name, EscapeKind::kKeyPath);
}

}  // namespace

struct HivePathMemo {
  std::vector<const HiveKey*> levels;  // of the last path, from the top
  std::vector<std::size_t> ends;       // where each level's name ends in `text`
  std::string text;
  std::vector<const HiveKey*> next;    // the levels of the path being made
  // The seconds of the last key's header in decimal (keys made in a row
  // share them).
  std::uint64_t seconds = ~std::uint64_t{0};
  char secondsText[20] = {};
  std::size_t secondsLength = 0;
  // The lines of the plain values rendered last: keys made in a row often
  // hold the same values (a kit's word keys name the same engine and
  // dictionary), which are then copied instead of escaped again.
  struct ValueLine {
    std::u16string name;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    std::string line;
  };
  std::array<ValueLine, 4> lines;
  std::size_t linesKept = 0;

  const std::string* LineOf(const HiveValue& value) const {
    for (std::size_t i = 0; i < linesKept && i < lines.size(); ++i) {
      const ValueLine& kept = lines[i];
      if (kept.type == value.type && kept.data.size() == value.data.size() && kept.name == value.name &&
          std::memcmp(kept.data.data(), value.data.data(), value.data.size()) == 0) {
        return &kept.line;
      }
    }
    return nullptr;
  }

  void KeepLine(const HiveValue& value, std::string_view line) {
    ValueLine& kept = lines[linesKept++ % lines.size()];
    kept.name = value.name;
    kept.type = value.type;
    kept.data = value.data;
    kept.line = line;
  }
};

namespace {

// The key's path through the memo: the levels the last path shared are
// kept, the others escaped. Valid until the memo is next used.
std::string_view PathThroughMemo(const HiveKey& key, HivePathMemo& memo) {
  memo.next.clear();
  for (const HiveKey* level = &key; level->parent; level = level->parent) memo.next.push_back(level);
  std::reverse(memo.next.begin(), memo.next.end());
  std::size_t same = 0;
  while (same < memo.levels.size() && same < memo.next.size() && memo.levels[same] == memo.next[same]) ++same;
  memo.levels.resize(same);
  memo.ends.resize(same);
  // The new levels are written in place, with room for them made once.
  std::size_t at = same == 0 ? 0 : memo.ends.back();
  const auto makeRoom = [&](std::size_t from) {
    std::size_t room = at + kPlainSlack;
    for (std::size_t i = from; i < memo.next.size(); ++i) room += 2 + 2 * memo.next[i]->name.size();
    memo.text.resize(room);
  };
  makeRoom(same);
  for (std::size_t i = same; i < memo.next.size(); ++i) {
    char* to = memo.text.data() + at;
    if (i > 0) {
      *to++ = '\\';
      *to++ = '\\';
    }
    const std::u16string& name = memo.next[i]->name;
    if (const char* end = WritePlainEscaped(to, UnitBytes(name), name.size(), EscapeKind::kKeyPath)) {
      at = static_cast<std::size_t>(end - memo.text.data());
    } else {
      memo.text.resize(static_cast<std::size_t>(to - memo.text.data()));
      AppendEscapedUnitByUnit(memo.text, name, EscapeKind::kKeyPath);
      at = memo.text.size();
      makeRoom(i + 1);
    }
    memo.levels.push_back(memo.next[i]);
    memo.ends.push_back(at);
  }
  memo.text.resize(at);
  return memo.text;
}

char* WriteDecimal(char* to, std::uint64_t value) {
  char digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) *to++ = digits[--n];
  return to;
}

// The two lower-case hex digits of every byte.
struct HexPairs {
  char text[512];
  constexpr HexPairs() : text{} {
    for (int i = 0; i < 256; ++i) {
      text[2 * i] = "0123456789abcdef"[i >> 4];
      text[2 * i + 1] = "0123456789abcdef"[i & 15];
    }
  }
};
constexpr HexPairs kHexPairs;

// The sixteen lower-case hex digits of `value`, two at a time.
void HexDigits(char* digits, std::uint64_t value) {
  for (int i = 7; i >= 0; --i, value >>= 8) std::memcpy(digits + 2 * i, kHexPairs.text + 2 * (value & 0xFF), 2);
}

// The header line's end and the #time line of a key written at `time`.
std::size_t WriteTimeLines(char* to, std::uint64_t time, HivePathMemo* memo) {
  char* const start = to;
  const std::uint64_t seconds = time > kUnixEpoch ? (time - kUnixEpoch) / kTicksPerSecond : 0;
  *to++ = ']';
  *to++ = ' ';
  if (!memo) {
    to = WriteDecimal(to, seconds);
  } else {
    if (memo->seconds != seconds) {
      memo->seconds = seconds;
      memo->secondsLength = static_cast<std::size_t>(WriteDecimal(memo->secondsText, seconds) - memo->secondsText);
    }
    std::memcpy(to, memo->secondsText, memo->secondsLength);
    to += memo->secondsLength;
  }
  std::memcpy(to, "\n#time=", 7);
  to += 7;
  // The high half in as few digits as it takes (at least one), the low half
  // in eight.
  char digits[16];
  HexDigits(digits, time);
  const std::size_t first = (time >> 32) == 0 ? 7 : static_cast<std::size_t>(std::countl_zero(time)) / 4;
  std::memcpy(to, digits + first, 16 - first);
  to += 16 - first;
  *to++ = '\n';
  return static_cast<std::size_t>(to - start);
}

// Lines kept from the file may be its last, without a line end.
char* WriteLine(char* to, std::string_view line) {
  std::memcpy(to, line.data(), line.size());
  to += line.size();
  if (!line.empty() && line.back() != '\n') *to++ = '\n';
  return to;
}

}  // namespace

void* HiveKey::operator new(std::size_t size) {
  if (size != sizeof(HiveKey)) return ::operator new(size);
  return HiveSlotPool<sizeof(HiveKey)>::Take();
}

void HiveKey::operator delete(void* key, std::size_t size) {
  if (size != sizeof(HiveKey)) return ::operator delete(key);
  HiveSlotPool<sizeof(HiveKey)>::Give(key);
}

Hive::Hive() : root_(std::make_unique<HiveKey>()), serial_(NextSerial()) {}
Hive::Hive(Hive&&) noexcept = default;
Hive& Hive::operator=(Hive&&) noexcept = default;
Hive::~Hive() = default;

Hive Hive::CreateEmpty(std::string_view relativeTo, std::string_view arch) {
  Hive hive;
  hive.arch_ = arch;
  hive.prelude_ = "WINE REGISTRY Version 2\n;; All keys relative to ";
  hive.prelude_ += relativeTo;
  hive.prelude_ += "\n\n#arch=";
  hive.prelude_ += arch;
  hive.prelude_ += '\n';
  return hive;
}

Hive Hive::Unreadable(std::string error) {
  Hive hive;
  hive.error_ = std::move(error);
  return hive;
}

HiveKey* Hive::Child(const HiveKey* parent, std::u16string_view name) {
  ReadSubkeys(parent);
  auto& children = const_cast<HiveKey*>(parent)->children;
  // A name after the last one (keys made in order) is not there.
  if (children.empty() || CompareHiveNames(children.back()->name, name) < 0) return nullptr;
  auto it = LowerBound(children, name, KeyName);
  if (it == children.end() || CompareHiveNames((*it)->name, name) != 0) return nullptr;
  ReadSubkeys(it->get());
  return it->get();
}

const std::vector<HiveValue>& Hive::Values(const HiveKey* key) {
  if (!key->valuesRead) ReadValues(*const_cast<HiveKey*>(key));
  return key->values;
}

const HiveValue* Hive::Value(const HiveKey* key, std::u16string_view name) {
  const auto& values = Values(key);
  auto it = LowerBound(values, name, ValueName);
  if (it == values.end() || CompareHiveNames(it->name, name) != 0) return nullptr;
  return &*it;
}

void Hive::Touch(HiveKey* key, std::uint64_t now) {
  Values(key);  // a key written anew writes its values
  key->time = now;
  if (!key->changed) {
    key->changed = true;
    changedKeys_.push_back(key);
  }
  EnsureBlock(key);
  key->renderedCurrent = false;
}

// A key the file does not show yet gets a block where Wine would write it:
// after the nearest key before it in the walk that has one.
void Hive::EnsureBlock(HiveKey* key) {
  if (!key->blocks.empty() || !key->parent) return;
  HiveKey* before = WalkPredecessor(key);
  while (before && before->blocks.empty()) before = WalkPredecessor(before);
  auto where = before ? std::next(before->blocks.front()) : blocks_.begin();
  key->blocks.push_back(blocks_.insert(where, HiveBlock{key, "\n", "", 0, 0}));
  structureChanged_ = true;
}

HiveKey* Hive::AddChild(HiveKey* parent, std::u16string_view name, std::uint64_t now,
                        const std::u16string* keyClass) {
  HiveKey* key = InsertChild(parent, name);
  if (keyClass && !keyClass->empty()) {
    std::string line = "#class=\"";
    AppendEscaped(line, *keyClass, EscapeKind::kQuoted);
    key->options.push_back(line + "\"\n");
  }
  Touch(key, now);
  return key;
}

HiveKey* Hive::AddHolder(HiveKey* parent, std::u16string_view name, std::uint64_t now) {
  HiveKey* key = InsertChild(parent, name);
  key->time = now;
  key->renderedCurrent = false;
  structureChanged_ = true;
  return key;
}

// A new key below `parent`, in its place among the subkeys.
HiveKey* Hive::InsertChild(HiveKey* parent, std::u16string_view name) {
  ReadSubkeys(parent);
  auto key = std::make_unique<HiveKey>();
  key->name = name;
  key->parent = parent;
  HiveKey* raw = key.get();
  raw->fresh = true;
  // A key made only to hold this one is no block of its own: Wine writes a
  // key that has subkeys only when it has values.
  if (parent->fresh && parent->values.empty() && parent->options.empty() && parent->children.empty() &&
      parent->blocks.size() == 1) {
    blocks_.erase(parent->blocks.front());
    parent->blocks.clear();
    parent->changed = false;
    // Made just before, so it is looked for from the end.
    const auto changed = std::find(changedKeys_.rbegin(), changedKeys_.rend(), parent);
    if (changed != changedKeys_.rend()) changedKeys_.erase(std::next(changed).base());
  }
  auto& siblings = parent->children;
  if (siblings.empty() || CompareHiveNames(siblings.back()->name, name) < 0) {
    siblings.push_back(std::move(key));  // made in order: no search
  } else {
    siblings.insert(LowerBound(siblings, name, KeyName), std::move(key));
  }
  return raw;
}

bool Hive::SetValue(HiveKey* key, std::u16string_view name, std::uint32_t type,
                    std::vector<std::uint8_t> data, std::uint64_t now) {
  Values(key);
  auto it = LowerBound(key->values, name, ValueName);
  if (it != key->values.end() && CompareHiveNames(it->name, name) == 0) {
    if (it->type == type && it->data == data) return false;
    it->type = type;
    it->data = std::move(data);
    it->text = {};
  } else {
    // A key's first value seldom stays alone (a tool's Engine and
    // Dictionary): room for two, so that the second does not move the first.
    if (key->values.capacity() == 0) {
      key->values.reserve(2);
      it = key->values.begin();
    }
    key->values.insert(it, HiveValue{std::u16string(name), type, std::move(data), {}});
  }
  Touch(key, now);
  return true;
}

bool Hive::DeleteValue(HiveKey* key, std::u16string_view name, std::uint64_t now) {
  Values(key);
  auto it = LowerBound(key->values, name, ValueName);
  if (it == key->values.end() || CompareHiveNames(it->name, name) != 0) return false;
  key->values.erase(it);
  Touch(key, now);
  return true;
}

void Hive::DeleteKey(HiveKey* key, std::uint64_t now) {
  serial_ = NextSerial();
  for (auto block : key->blocks) blocks_.erase(block);
  std::erase(changedKeys_, key);
  structureChanged_ = true;
  HiveKey* parent = key->parent;
  std::erase_if(parent->children, [&](const auto& c) { return c.get() == key; });
  // A key that is left with neither subkeys nor a block would vanish from the
  // file; Wine writes such an empty key as a block of its own.
  if (parent->parent && parent->children.empty() && parent->blocks.empty()) Touch(parent, now);
}

char* HiveTextArena::Room(std::size_t size) {
  if (left_ < size) {
    constexpr std::size_t kChunk = 32 * 1024;
    const std::size_t chunk = std::max(size, kChunk);
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(chunk));
    free_ = chunks_.back().get();
    left_ = chunk;
  }
  return free_;
}

std::string_view HiveTextArena::Take(std::size_t size) {
  const std::string_view text(free_, size);
  free_ += size;
  left_ -= size;
  return text;
}

// The key's text is written straight into the hive's arena, plain values
// (most) without a string of their own.
std::string_view Hive::RenderKey(const HiveKey& key, HivePathMemo* memo) const {
  std::string ownPath;
  std::string_view path = key.pathText;
  if (path.empty() && memo) {
    path = PathThroughMemo(key, *memo);
  } else if (path.empty()) {
    AppendPathOf(ownPath, key);
    path = ownPath;
  }
  std::size_t room = 1 + path.size() + 64;
  for (const auto& option : key.options) room += option.size() + 1;
  for (const auto& value : key.values) room += value.text.empty() ? RenderedRoom(value) : value.text.size() + 1;
  char* const start = rendered_.Room(room);
  char* to = start;
  *to++ = '[';
  std::memcpy(to, path.data(), path.size());
  to += path.size();
  to += WriteTimeLines(to, key.time, memo);
  for (const auto& option : key.options) to = WriteLine(to, option);
  for (const auto& value : key.values) {
    if (!value.text.empty()) {
      to = WriteLine(to, value.text);
    } else if (const std::string* line = memo ? memo->LineOf(value) : nullptr) {
      std::memcpy(to, line->data(), line->size());
      to += line->size();
    } else if (char* end = WritePlainRendered(to, value)) {
      if (memo) memo->KeepLine(value, std::string_view(to, static_cast<std::size_t>(end - to)));
      to = end;
    } else {
      // Any other value is rendered on its own (in a buffer kept for the
      // next) and copied; its room was counted.
      thread_local std::string line;
      line.clear();
      AppendRenderedValue(line, value);  // ends in its line end
      std::memcpy(to, line.data(), line.size());
      to += line.size();
    }
  }
  return rendered_.Take(static_cast<std::size_t>(to - start));
}

namespace {

// Collects pieces as Render appends them: a piece that starts where the last
// one ended is the same run of text. A piece that follows text which does not
// end its line (a kept line may be the file's last) starts on a new line.
class PieceList {
 public:
  explicit PieceList(std::vector<std::string_view>& pieces) : pieces_(pieces) { pieces_.clear(); }

  void Add(std::string_view piece) {
    if (piece.empty()) return;
    if (!pieces_.empty() && pieces_.back().data() + pieces_.back().size() == piece.data()) {
      pieces_.back() = std::string_view(pieces_.back().data(), pieces_.back().size() + piece.size());
    } else {
      pieces_.push_back(piece);
    }
    endsLine_ = piece.back() == '\n';
    started_ = true;
  }

  // What AppendPiece does for a piece of its own.
  void AddOnItsOwnLine(std::string_view piece) {
    if (piece.empty()) return;
    if (started_ && !endsLine_) Add("\n");
    Add(piece);
  }

 private:
  std::vector<std::string_view>& pieces_;
  bool started_ = false;
  bool endsLine_ = false;
};

}  // namespace

void Hive::RenderPieces(std::vector<std::string_view>& pieces) const {
  // The changed keys are rendered first, each reusing the escaped levels of
  // the path of the key before it (a thousand new keys in a row share most).
  HivePathMemo memo;
  for (const HiveKey* key : changedKeys_) {
    key->rendered = RenderKey(*key, &memo);
    key->renderedCurrent = true;
  }
  PieceList out(pieces);
  out.Add(prelude_);
  for (const auto& block : blocks_) {
    if (!block.key || !block.key->changed) {
      out.AddOnItsOwnLine(block.leading);
      out.Add(block.body);
    } else if (&*block.key->blocks.front() == &block) {
      out.AddOnItsOwnLine(block.leading);
      out.Add(block.key->rendered);
    }
  }
  out.AddOnItsOwnLine(trailer_);
}

std::string Hive::Render() const {
  std::vector<std::string_view> pieces;
  RenderPieces(pieces);
  std::size_t size = 0;
  for (const auto piece : pieces) size += piece.size();
  std::string out;
  out.reserve(size);
  for (const auto piece : pieces) out += piece;
  return out;
}

void Hive::MarkSaved() {
  for (HiveKey* key : changedKeys_) {
    // Changed values keep no text of their own: they render the same again.
    HiveBlock& first = *key->blocks.front();
    if (!key->renderedCurrent) key->rendered = RenderKey(*key);
    key->renderedCurrent = true;
    first.body = key->rendered;
    for (std::size_t i = 1; i < key->blocks.size(); ++i) blocks_.erase(key->blocks[i]);
    key->blocks.resize(1);
    key->changed = false;
    key->fresh = false;
  }
  changedKeys_.clear();
  structureChanged_ = false;
}

}  // namespace platform
