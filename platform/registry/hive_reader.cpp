// Reading a hive file: one pass over its lines, each line looked at once, so
// the time is linear in the file and nothing is allocated beyond what the
// bytes of the file describe. Blocks and values refer to their lines in the
// text rather than copying them; each run of lines that belong together
// (a block's body, the blank and comment lines before it, a value and its
// continuation lines) is one contiguous piece of the text.
#include "platform/registry/hive_reader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/registry/hive.h"
#include "platform/registry/hive_escape.h"
#include "platform/registry/hive_name.h"
#include "platform/registry/hive_value.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

constexpr std::string_view kSignature = "WINE REGISTRY Version 2";
constexpr std::uint64_t kUnixEpoch = 116444736000000000ULL;
constexpr std::uint64_t kTicksPerSecond = 10000000ULL;
// Windows allows a key path 512 levels deep; deeper ones are damage.
constexpr std::size_t kMaxDepth = 512;

struct Line {
  std::string_view raw;      // with its line end
  std::string_view content;  // without "\n" or "\r\n"
  int number = 0;
};

bool IsBlank(std::string_view s) {
  return s.find_first_not_of(" \t") == std::string_view::npos;
}

void SkipSpaces(std::string_view s, std::size_t& pos) {
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
}

// The value of each byte as a hex digit, or -1.
struct HexTable {
  signed char value[256];
  constexpr HexTable() : value() {
    for (int c = 0; c < 256; ++c) {
      value[c] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                 : -1);
    }
  }
};
constexpr HexTable kHex;

int HexDigit(char c) { return kHex.value[static_cast<unsigned char>(c)]; }

// 1 to maxDigits hex digits at s[pos].
bool ReadHex(std::string_view s, std::size_t& pos, int maxDigits, std::uint64_t& value) {
  std::uint64_t number = 0;
  std::size_t at = pos;
  const std::size_t limit = std::min(s.size(), pos + static_cast<std::size_t>(maxDigits) + 1);
  int digit = 0;
  while (at < limit && (digit = HexDigit(s[at])) >= 0) {
    number = number * 16 + static_cast<unsigned>(digit);
    ++at;
  }
  const std::size_t digits = at - pos;
  pos = at;
  value = number;
  return digits > 0 && digits <= static_cast<std::size_t>(maxDigits);
}


// Whether any name follows in the path from `pos`.
bool NamesFollow(std::string_view path, std::size_t pos) {
  // Anything but a backslash is a character of a name.
  if (pos < path.size() && path[pos] != '\\') return true;
  while (pos < path.size()) {
    bool named = false;
    SkipKeyPathName(path, pos, named);
    if (named) return true;
  }
  return false;
}

// The piece of the text from the start of `first` to the end of `last`
// (`first` may be empty: then `last` alone).
std::string_view Through(std::string_view first, std::string_view last) {
  if (first.empty()) return last;
  return std::string_view(first.data(), static_cast<std::size_t>(last.data() + last.size() - first.data()));
}

// Each name takes a character and each separator two: a shorter path cannot
// be too deep.
constexpr std::size_t kShortestTooDeep = (kMaxDepth + 1) + 2 * kMaxDepth;

// The fast steps read the text sixteen bytes at a time, each piece starting
// at least this far before the end of the text, so that they may also look
// a few bytes past a piece. The lines nearer the end take the general steps.
constexpr std::size_t kMargin = 32;

#if defined(__SSE2__)
__m128i Load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

unsigned Equal16(__m128i piece, char c) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, _mm_set1_epi8(c))));
}

// Which of the sixteen bytes are hex digits (the signed comparisons leave
// out every byte from 128 on).
unsigned HexDigits16(__m128i piece) {
  const __m128i digit =
      _mm_and_si128(_mm_cmpgt_epi8(piece, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(piece, _mm_set1_epi8('9' + 1)));
  const __m128i lower = _mm_or_si128(piece, _mm_set1_epi8(0x20));
  const __m128i letter =
      _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)), _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(digit, letter)));
}

// How many hex digits start at `p` (16 when there are more), or -1 when `p`
// is past `stop`.
[[gnu::always_inline]] inline int HexRun(const char* p, const char* stop) {
  if (p > stop) return -1;
  return std::countr_zero(~HexDigits16(Load16(p)));
}

// Just past the unescaped `terminator` from `begin` on, where SkipEscaped
// finds it in the line; null when the general steps must decide (the line
// ends first, or the end of the text is near). The byte before `begin` is no
// backslash. A backslash takes the character after it, so a terminator is
// escaped exactly when an odd run of backslashes comes right before it: only
// the terminators and line ends need looking at, not every escape.
template <char kTerminator>
[[gnu::always_inline]] inline const char* SkipQuoted(const char* begin, const char* stop) {
  const __m128i terminators = _mm_set1_epi8(kTerminator);
  const __m128i lineEnds = _mm_set1_epi8('\n');
  for (const char* p = begin; p <= stop; p += 16) {
    const __m128i piece = Load16(p);
    auto found = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(piece, terminators), _mm_cmpeq_epi8(piece, lineEnds))));
    for (; found != 0; found &= found - 1) {
      const char* at = p + std::countr_zero(found);
      // No terminator before the line end: an escape at the end, or none.
      if (*at == '\n') return nullptr;
      const char* run = at;
      while (run > begin && run[-1] == '\\') --run;
      if (((at - run) & 1) == 0) return at + 1;
    }
  }
  return nullptr;
}

// The line end from `p` on, or null.
[[gnu::always_inline]] inline const char* FindLineEnd(const char* p, const char* stop) {
  if (p <= stop && *p == '\n') return p;  // as after most values
  while (p <= stop) {
    if (const unsigned ends = Equal16(Load16(p), '\n')) return p + std::countr_zero(ends);
    p += 16;
  }
  return nullptr;
}

bool Starts(const char* p, std::string_view prefix) { return std::memcmp(p, prefix.data(), prefix.size()) == 0; }

// The end of the last line of hex bytes from `p` on, as ReadHexBytes takes
// them, counting the lines; null when the general steps must decide.
const char* SkipHexBytes(const char* p, const char* stop, int& lines) {
  for (;;) {
    // Five "hh," at once, then one at a time.
    while (p <= stop) {
      const __m128i piece = Load16(p);
      constexpr unsigned kDigits = 0x36DB;  // bytes 0, 1, 3, 4, ... 13
      constexpr unsigned kCommas = 0x4924;  // bytes 2, 5, ... 14
      if ((HexDigits16(piece) & kDigits) != kDigits || (Equal16(piece, ',') & kCommas) != kCommas) break;
      p += 15;
    }
    if (p > stop) return nullptr;
    while (p <= stop && p[2] == ',' && HexDigit(p[0]) >= 0 && HexDigit(p[1]) >= 0) p += 3;
    while (p <= stop && (*p == ' ' || *p == '\t')) ++p;
    if (p > stop) return nullptr;
    if (*p == '\n') return p;
    if (p[0] == '\\' && p[1] == '\n') {
      // A continuation line starts with spaces, which come before its bytes.
      p += 2;
      ++lines;
      while (p <= stop && (*p == ' ' || *p == '\t')) ++p;
      continue;
    }
    // A last byte without a comma.
    if (HexDigit(p[0]) < 0 || HexDigit(p[1]) < 0 || HexDigit(p[2]) >= 0) return nullptr;
    p += 2;
    while (p <= stop && (*p == ' ' || *p == '\t')) ++p;
    if (p > stop) return nullptr;
    if (*p == '\n') return p;
    if (*p == ',') ++p;
  }
}
#endif

}  // namespace

// Reading runs in one of three ways over a piece of text: the whole file
// (checking every line and cutting it into blocks, making no keys), the blocks
// of one key when the key is made (its time, options and comments), and a
// key's blocks when its values are first needed (keeping the values).
enum class ReadMode { kFile, kKey, kValues };

class HiveReader {
 public:
  HiveReader(Hive* hive, std::string_view text, const std::string& fileName, ReadMode mode,
             HiveReading reading = HiveReading::kFast)
      : hive_(hive), text_(text), fileName_(fileName), mode_(mode), reading_(reading) {}

  void Read();
  void ReadKeyBlock(HiveKey& key, bool first);
  void ReadValuesInto(HiveKey& key);
  // Gives the block to the key, taking what its text says of the key.
  static void AttachBlock(HiveKey& key, HiveBlockList::iterator block);
  static std::string Describe(std::string_view text, HiveReading reading);

 private:
  bool NextLine(Line& line);
  void Fail(int lineNumber, const std::string& what);
  void ReadLine(const Line& line);
  void ReadCommonLines();
  bool ReadCommonLine();
  bool ReadCommonHeader(const char* line);
  bool ReadCommonTime(const char* line);
  bool ReadCommonValue(const char* line);
  void TakeCommonLines(const char* line, const char* lineEnd, int lines);
  void ReadHeader(const Line& line);
  void StartBlock(std::string_view raw, std::size_t pathLength, bool named);
  void ReadOption(const Line& line);
  void ReadValue(const Line& line);
  bool ReadData(std::string_view content, std::size_t pos, HiveValue& value, std::string_view& raw,
                int lineNumber);
  bool ReadHexBytes(std::string_view content, std::size_t pos, HiveValue& value,
                    std::string_view& raw, int lineNumber);
  void AddToBody(std::string_view raw, bool isOption = false);
  bool InBlock() const { return key_ || block_; }

  Hive* hive_;
  std::string_view text_;
  const std::string& fileName_;
  ReadMode mode_;
  HiveReading reading_;
  // Where the fast steps stop reading in sixteen-byte pieces (see kMargin).
  const char* fastStop_ = nullptr;
  std::size_t pos_ = 0;
  int lineNumber_ = 0;
  std::string_view pending_;  // blank and comment lines not yet given to a block
  bool inPrelude_ = true;
  HiveKey* key_ = nullptr;
  HiveBlock* block_ = nullptr;
  bool firstBlockOfKey_ = false;
  // Blocks whose header names no key: the root's own.
  std::vector<HiveBlockList::iterator> rootBlocks_;
  // What reading the file checks a value in, reused.
  HiveValue scratch_;
  std::u16string units_;
};

inline bool HiveReader::NextLine(Line& line) {
  if (pos_ >= text_.size()) return false;
  const void* newline = std::memchr(text_.data() + pos_, '\n', text_.size() - pos_);
  const std::size_t end =
      newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - text_.data()) + 1 : text_.size();
  // Made from the pointers, not from each other: copying a view just
  // stored stalls the processor on every line.
  const char* begin = text_.data() + pos_;
  const std::size_t length = end - pos_;
  std::size_t contentLength = length;
  if (contentLength > 0 && begin[contentLength - 1] == '\n') --contentLength;
  if (contentLength > 0 && begin[contentLength - 1] == '\r') --contentLength;
  line.raw = std::string_view(begin, length);
  line.content = std::string_view(begin, contentLength);
  line.number = ++lineNumber_;
  pos_ = end;
  return true;
}

// Reading a key's blocks later meets only the faults reading the file
// reported.
void HiveReader::Fail(int lineNumber, const std::string& what) {
  if (mode_ == ReadMode::kFile && hive_->error_.empty()) {
    hive_->error_ = fileName_ + ":" + std::to_string(lineNumber) + ": " + what;
  }
}

// Comments inside a key stay with it when the key is written anew; blank
// lines do not.
inline void HiveReader::AddToBody(std::string_view raw, bool isOption) {
  if (key_ && firstBlockOfKey_) {
    std::size_t start = 0;
    while (start < pending_.size()) {
      std::size_t end = pending_.find('\n', start);
      end = end == std::string::npos ? pending_.size() : end + 1;
      std::string_view pendingLine(pending_.data() + start, end - start);
      if (pendingLine.starts_with(';')) key_->options.emplace_back(pendingLine);
      start = end;
    }
    if (isOption) key_->options.emplace_back(raw);
  }
  if (block_) block_->body = Through(block_->body, raw);
  pending_ = {};
}

void HiveReader::Read() {
  Line line;
  if (!NextLine(line) || line.content != kSignature) {
    Fail(1, "not a registry file (the first line is not \"WINE REGISTRY Version 2\")");
    return;
  }
  hive_->prelude_ = line.raw;
  // The lines Wine writes are read in one step each; any other line, and
  // every line near the end of the text, is read by the general steps.
  const bool fast = reading_ == HiveReading::kFast && text_.size() >= 2 * kMargin;
  fastStop_ = fast ? text_.data() + text_.size() - kMargin : text_.data();
  // Room for the blocks of a file as Wine writes it (a block is some 180
  // bytes), so that the list is not copied as it grows.
  hive_->root_->unread.reserve(text_.size() / 128);
  while (pos_ < text_.size()) {
    if (fast) ReadCommonLines();
    if (!NextLine(line)) break;
    ReadLine(line);
  }
  hive_->trailer_ = pending_;
  HiveKey* root = hive_->root_.get();
  for (auto block : rootBlocks_) AttachBlock(*root, block);
}

void HiveReader::ReadLine(const Line& line) {
  const std::string_view c = line.content;
  if (c.empty() || IsBlank(c)) {
    pending_ = Through(pending_, line.raw);
  } else if (c[0] == ';' && inPrelude_) {
    hive_->prelude_ += pending_;
    hive_->prelude_ += line.raw;
    pending_ = {};
  } else if (c[0] == ';') {
    pending_ = Through(pending_, line.raw);
  } else if (c[0] == '[') {
    ReadHeader(line);
  } else if (c[0] == '#') {
    ReadOption(line);
  } else if (c[0] == '"' || c[0] == '@') {
    ReadValue(line);
  } else {
    Fail(line.number, "unrecognised line");
    AddToBody(line.raw);
  }
}

// A line as Wine writes it, when it is one: the block headers, "#time=",
// the values and the blank lines. The line is taken only when the general
// steps would take it without fault; otherwise nothing changes.
void HiveReader::ReadCommonLines() {
  while (ReadCommonLine()) {
  }
}

inline bool HiveReader::ReadCommonLine() {
#if defined(__SSE2__)
  const char* line = text_.data() + pos_;
  if (line > fastStop_) return false;
  switch (*line) {
    case '\n':
      pending_ = Through(pending_, std::string_view(line, 1));
      ++pos_;
      ++lineNumber_;
      return true;
    case '[':
      return ReadCommonHeader(line);
    case '#':
      return ReadCommonTime(line);
    case '"':
    case '@':
      return ReadCommonValue(line);
    default:
      return false;
  }
#else
  return false;
#endif
}

// Takes the lines from `line` through the line end at `lineEnd` into the
// block, as AddToBody does.
void HiveReader::TakeCommonLines(const char* line, const char* lineEnd, int lines) {
  // The body starts with its header, so it is never empty.
  block_->body = std::string_view(block_->body.data(), static_cast<std::size_t>(lineEnd + 1 - block_->body.data()));
  pending_ = {};
  pos_ += static_cast<std::size_t>(lineEnd + 1 - line);
  lineNumber_ += lines;
}

#if defined(__SSE2__)
bool HiveReader::ReadCommonHeader(const char* line) {
  const char* pathEnd = SkipQuoted<']'>(line + 1, fastStop_);
  if (!pathEnd) return false;
  const std::size_t pathLength = static_cast<std::size_t>(pathEnd - 1 - (line + 1));
  // A path that starts with a separator or might be too deep takes the
  // general steps.
  if (pathLength == 0 || pathLength >= kShortestTooDeep || line[1] == '\\') return false;
  const char* lineEnd = FindLineEnd(pathEnd, fastStop_);
  if (!lineEnd) return false;
  inPrelude_ = false;
  key_ = nullptr;
  const std::string_view raw(line, static_cast<std::size_t>(lineEnd + 1 - line));
  StartBlock(raw, pathLength, true);
  pos_ += raw.size();
  ++lineNumber_;
  return true;
}

bool HiveReader::ReadCommonTime(const char* line) {
  if (!block_ || !Starts(line, "#time=")) return false;
  // The digits and, as Wine writes them, the line end in one piece.
  const __m128i piece = Load16(line + 6);
  const int digits = std::countr_zero(~HexDigits16(piece));
  if (digits < 1 || (digits == 16 && HexDigit(line[6 + 16]) >= 0)) return false;
  const char* lineEnd = (Equal16(piece, '\n') >> digits) & 1 ? line + 6 + digits : FindLineEnd(line + 6 + digits, fastStop_);
  if (!lineEnd) return false;
  TakeCommonLines(line, lineEnd, 1);
  return true;
}

bool HiveReader::ReadCommonValue(const char* line) {
  if (!block_) return false;
  const char* at = line + 1;
  if (*line == '"' && !(at = SkipQuoted<'"'>(at, fastStop_))) return false;
  if (at > fastStop_ || *at != '=') return false;
  ++at;
  int lines = 1;
  const char* dataEnd = nullptr;  // the end of the data's text
  if (*at == '"') {
    dataEnd = SkipQuoted<'"'>(at + 1, fastStop_);
  } else if (*at == 'd') {
    const int digits = Starts(at, "dword:") ? HexRun(at + 6, fastStop_) : 0;
    if (digits >= 1 && digits <= 8) dataEnd = at + 6 + digits;
  } else if (Starts(at, "hex:")) {
    dataEnd = SkipHexBytes(at + 4, fastStop_, lines);
  } else if (Starts(at, "str:\"")) {
    dataEnd = SkipQuoted<'"'>(at + 5, fastStop_);
  } else if (Starts(at, "str(2):\"") || Starts(at, "str(7):\"")) {
    dataEnd = SkipQuoted<'"'>(at + 8, fastStop_);
  } else if (Starts(at, "hex(")) {
    const int digits = HexRun(at + 4, fastStop_);
    if (digits >= 1 && digits <= 8 && Starts(at + 4 + digits, "):")) {
      dataEnd = SkipHexBytes(at + 4 + digits + 2, fastStop_, lines);
    }
  }
  // What follows the data on its line is not looked at.
  const char* lineEnd = dataEnd ? FindLineEnd(dataEnd, fastStop_) : nullptr;
  if (!lineEnd) return false;
  TakeCommonLines(line, lineEnd, lines);
  return true;
}
#endif

// Checks the header and starts its block; the block's key is made when its
// parent's subkeys are first looked at.
void HiveReader::ReadHeader(const Line& line) {
  inPrelude_ = false;
  key_ = nullptr;
  block_ = nullptr;
  std::size_t pos = 1;
  if (!SkipEscaped(line.content, pos, ']')) {
    Fail(line.number, "key path without closing ']'");
    pending_ = {};
    return;
  }
  const std::string_view path = line.content.substr(1, pos - 2);
  if (path.size() > UINT32_MAX) {
    Fail(line.number, "key path too long");
    pending_ = {};
    return;
  }
  std::size_t names = path.size() < kShortestTooDeep && NamesFollow(path, 0) ? 1 : 0;
  for (std::size_t at = 0; path.size() >= kShortestTooDeep && at < path.size();) {
    bool named = false;
    SkipKeyPathName(path, at, named);
    if (named && ++names > kMaxDepth) {
      Fail(line.number, "key path more than 512 levels deep");
      pending_ = {};
      return;
    }
  }
  StartBlock(line.raw, path.size(), names > 0);
}

void HiveReader::StartBlock(std::string_view raw, std::size_t pathLength, bool named) {
  auto& blocks = hive_->blocks_;
  blocks.push_back(HiveBlock{nullptr, pending_, raw, static_cast<std::uint32_t>(pathLength), 0});
  pending_ = {};
  const auto block = std::prev(blocks.end());
  if (named) {
    hive_->root_->unread.push_back(block);
  } else {
    rootBlocks_.push_back(block);
  }
  block_ = &*block;
}

// The time, options and comments a block gives its key. (Its values are
// read when first needed.)
void HiveReader::ReadKeyBlock(HiveKey& key, bool first) {
  key_ = &key;
  firstBlockOfKey_ = first;
  inPrelude_ = false;
  Line line;
  if (!NextLine(line)) return;
  std::size_t pos = 1;
  SkipEscaped(line.content, pos, ']');
  std::size_t at = pos;
  SkipSpaces(line.content, at);
  std::uint64_t seconds = 0;
  const char* firstDigit = line.content.data() + at;
  const char* last = line.content.data() + line.content.size();
  if (std::from_chars(firstDigit, last, seconds).ec == std::errc() && seconds < (1ULL << 40)) {
    key.time = kUnixEpoch + seconds * kTicksPerSecond;
  }
  key.valuesRead = false;
  if (first) key.pathText = line.content.substr(1, pos - 2);
  while (NextLine(line)) {
    const std::string_view c = line.content;
    if (c.empty() || IsBlank(c) || c[0] == ';') {
      pending_ = Through(pending_, line.raw);
    } else if (c[0] == '#') {
      ReadOption(line);
    } else if (c[0] == '"' || c[0] == '@') {
      ReadValue(line);
    } else {
      AddToBody(line.raw);
    }
  }
}

void HiveReader::AttachBlock(HiveKey& key, HiveBlockList::iterator block) {
  block->key = &key;
  const bool first = key.blocks.empty();
  key.blocks.push_back(block);
  static const std::string kNoFileName;
  HiveReader(nullptr, block->body, kNoFileName, ReadMode::kKey).ReadKeyBlock(key, first);
}

void HiveReader::ReadOption(const Line& line) {
  const std::string_view c = line.content;
  if (inPrelude_) {
    if (c.starts_with("#arch=")) hive_->arch_ = std::string(c.substr(6));
    hive_->prelude_ += pending_;
    hive_->prelude_ += line.raw;
    pending_ = {};
    return;
  }
  if (InBlock() && c.starts_with("#time=")) {
    std::size_t pos = 6;
    std::uint64_t time = 0;
    if (ReadHex(c, pos, 16, time)) {
      if (key_) key_->time = time;
    } else {
      Fail(line.number, "bad #time= option");
    }
    AddToBody(line.raw);
  } else {
    AddToBody(line.raw, true);
  }
}

void HiveReader::ReadValue(const Line& line) {
  if (!InBlock()) {
    if (inPrelude_) Fail(line.number, "value before the first key");
    pending_ = {};
    return;
  }
  const std::string_view c = line.content;
  // Reading the file checks the value; only a key's own parse keeps it.
  const bool keep = mode_ == ReadMode::kValues;
  if (keep) scratch_ = HiveValue{};
  HiveValue& value = scratch_;
  value.data.clear();
  std::size_t pos = 1;
  if (c[0] == '"' && !(keep ? ReadEscaped(c, pos, '"', value.name) : SkipEscaped(c, pos, '"'))) {
    Fail(line.number, "value name without closing quote");
    AddToBody(line.raw);
    return;
  }
  SkipSpaces(c, pos);
  if (pos >= c.size() || c[pos] != '=') {
    Fail(line.number, "value name not followed by '='");
    AddToBody(line.raw);
    return;
  }
  ++pos;
  SkipSpaces(c, pos);
  std::string_view raw = line.raw;
  const bool good = ReadData(c, pos, value, raw, line.number);
  AddToBody(raw);
  if (good && keep) {
    value.text = raw;
    key_->values.push_back(std::move(value));
    value = HiveValue{};
  }
}

bool HiveReader::ReadData(std::string_view c, std::size_t pos, HiveValue& value, std::string_view& raw,
                          int lineNumber) {
  struct Form {
    std::string_view prefix;
    std::uint32_t type;
  };
  static constexpr Form kStringForms[] = {
      {"\"", 1}, {"str:\"", 1}, {"str(2):\"", 2}, {"str(7):\"", 7}};
  const std::string_view rest = c.substr(pos);
  // Only the forms that start with the data's first character are tried.
  const char first = rest.empty() ? '\0' : rest[0];
  for (const Form& form : kStringForms) {
    if (form.prefix[0] != first || !rest.starts_with(form.prefix)) continue;
    std::size_t at = pos + form.prefix.size();
    if (mode_ != ReadMode::kValues) {
      // Reading the file only checks the text.
      if (SkipEscaped(c, at, '"')) return true;
      Fail(lineNumber, "string data without closing quote");
      return false;
    }
    if (!ReadEscaped(c, at, '"', units_)) return false;
    units_ += u'\0';
    value.type = form.type;
    value.data.resize(2 * units_.size());
    for (std::size_t i = 0; i < units_.size(); ++i) {
      value.data[2 * i] = static_cast<std::uint8_t>(units_[i] & 0xFF);
      value.data[2 * i + 1] = static_cast<std::uint8_t>(units_[i] >> 8);
    }
    return true;
  }
  if (first == 'd' && rest.starts_with("dword:")) {
    std::size_t at = pos + 6;
    std::uint64_t number = 0;
    if (!ReadHex(c, at, 8, number)) {
      Fail(lineNumber, "bad dword data");
      return false;
    }
    value.type = 4;
    value.data = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                  static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
    return true;
  }
  if (first == 'h' && rest.starts_with("hex:")) {
    value.type = 3;
    return ReadHexBytes(c, pos + 4, value, raw, lineNumber);
  }
  if (first == 'h' && rest.starts_with("hex(")) {
    std::size_t at = pos + 4;
    std::uint64_t type = 0;
    if (!ReadHex(c, at, 8, type) || c.substr(at, 2) != "):") {
      Fail(lineNumber, "bad hex(type) prefix");
      return false;
    }
    value.type = static_cast<std::uint32_t>(type);
    return ReadHexBytes(c, at + 2, value, raw, lineNumber);
  }
  Fail(lineNumber, "unknown value type");
  return false;
}

// Comma-separated bytes; a backslash at the end of a line continues them on
// the next line.
bool HiveReader::ReadHexBytes(std::string_view c, std::size_t pos, HiveValue& value,
                              std::string_view& raw, int lineNumber) {
  const bool keep = mode_ == ReadMode::kValues;
  for (;;) {
    // The form Wine writes, "hh," again and again, in one step each.
    while (pos + 3 <= c.size() && c[pos + 2] == ',') {
      const int high = HexDigit(c[pos]);
      const int low = HexDigit(c[pos + 1]);
      if ((high | low) < 0) break;
      if (keep) value.data.push_back(static_cast<std::uint8_t>(high * 16 + low));
      pos += 3;
    }
    SkipSpaces(c, pos);
    if (pos >= c.size()) return true;
    if (c[pos] == '\\' && IsBlank(c.substr(pos + 1))) {
      Line next;
      if (!NextLine(next)) {
        Fail(lineNumber, "hex data continued past the end of the file");
        return false;
      }
      raw = Through(raw, next.raw);
      c = next.content;
      lineNumber = next.number;
      pos = 0;
      continue;
    }
    std::uint64_t byte = 0;
    if (!ReadHex(c, pos, 2, byte)) {
      Fail(lineNumber, "bad hex data");
      // The continuation lines of this value are still its own.
      while (!c.empty() && c.back() == '\\') {
        Line next;
        if (!NextLine(next)) break;
        raw = Through(raw, next.raw);
        c = next.content;
      }
      return false;
    }
    if (keep) value.data.push_back(static_cast<std::uint8_t>(byte));
    SkipSpaces(c, pos);
    if (pos < c.size() && c[pos] == ',') ++pos;
  }
}

void HiveReader::ReadValuesInto(HiveKey& key) {
  key_ = &key;
  Line line;
  if (!NextLine(line)) return;  // the header
  while (NextLine(line)) {
    const std::string_view c = line.content;
    if (!c.empty() && (c[0] == '"' || c[0] == '@')) ReadValue(line);
  }
}

void Hive::ReadValues(HiveKey& key) {
  key.valuesRead = true;
  static const std::string kNoFileName;
  for (const auto& block : key.blocks) HiveReader(nullptr, block->body, kNoFileName, ReadMode::kValues).ReadValuesInto(key);
  const auto valueBefore = [](const HiveValue& a, const HiveValue& b) {
    return CompareHiveNames(a.name, b.name) < 0;
  };
  auto& values = key.values;
  const bool strictlySorted =
      std::adjacent_find(values.begin(), values.end(), [&](const HiveValue& a, const HiveValue& b) {
        return !valueBefore(a, b);
      }) == values.end();
  if (strictlySorted) return;
  std::stable_sort(values.begin(), values.end(), valueBefore);
  std::vector<HiveValue> unique;
  unique.reserve(values.size());
  for (auto& value : values) {
    if (!unique.empty() && CompareHiveNames(unique.back().name, value.name) == 0) {
      unique.back() = std::move(value);
    } else {
      unique.push_back(std::move(value));
    }
  }
  values = std::move(unique);
}

namespace {

std::uint64_t Load64(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

std::uint32_t Load32(const char* p) {
  std::uint32_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// memcmp for the short names of key paths, without the call.
inline bool SameBytes(const char* a, const char* b, std::size_t n) {
  if (n >= 8 && n <= 16) return ((Load64(a) ^ Load64(b)) | (Load64(a + n - 8) ^ Load64(b + n - 8))) == 0;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (Load64(a + i) != Load64(b + i)) return false;
    }
    return Load64(a + n - 8) == Load64(b + n - 8);
  }
  if (n >= 4) return Load32(a) == Load32(b) && Load32(a + n - 4) == Load32(b + n - 4);
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Whether the block's path goes on from where it was read with `text` and
// then another name (so the same subkey, and a key below it); if so it is
// read past `text`.
inline bool GoesOnWith(HiveBlock& block, std::string_view text) {
  const char* path = block.body.data() + 1;  // after the '[' (looked at only when the path is that long)
  const std::size_t start = block.pathRead;
  const std::size_t pos = start + text.size();
  if (pos >= block.pathLength || path[pos] == '\\' || !SameBytes(path + start, text.data(), text.size())) {
    return false;
  }
  block.pathRead = static_cast<std::uint32_t>(pos);
  return true;
}

// The subkeys being made for one key from its blocks: in a sorted file each
// new name comes after the last one, or is the last one again; names that
// come out of order are looked up by lower-case name from then on.
class SubkeyMaker {
 public:
  explicit SubkeyMaker(HiveKey& parent) : parent_(parent) {}

  HiveKey* Find(std::u16string_view name) {
    auto& children = parent_.children;
    if (!unordered_) {
      const int order = children.empty() ? 1 : CompareHiveNames(name, children.back()->name);
      if (order == 0) return children.back().get();
      if (order < 0) {
        unordered_ = true;
        for (const auto& child : children) byName_.emplace(LowerName(child->name), child.get());
      }
    }
    std::u16string lower;
    if (unordered_) {
      lower = LowerName(name);
      if (auto found = byName_.find(lower); found != byName_.end()) return found->second;
    }
    auto child = std::make_unique<HiveKey>();
    child->name = name;
    child->parent = &parent_;
    HiveKey* raw = child.get();
    children.push_back(std::move(child));
    if (unordered_) byName_.emplace(std::move(lower), raw);
    return raw;
  }

  // A hand-edited file may bring subkeys in any order: later duplicates
  // were merged into the first, and the subkeys are sorted here.
  void Finish() {
    if (!unordered_) return;
    std::stable_sort(parent_.children.begin(), parent_.children.end(), [](const auto& a, const auto& b) {
      return CompareHiveNames(a->name, b->name) < 0;
    });
  }

 private:
  HiveKey& parent_;
  bool unordered_ = false;
  std::unordered_map<std::u16string, HiveKey*> byName_;
};

}  // namespace

// Each block below the key names its subkey next in its path; a block whose
// path ends there is the subkey's own, the others go on below it. In a sorted
// file the next block usually names the same subkey with the same text, which
// needs no decoding.
void Hive::ReadSubkeys(const HiveKey* constKey) {
  if (constKey->unread.empty()) return;
  HiveKey& key = *const_cast<HiveKey*>(constKey);
  std::vector<HiveBlockList::iterator> blocks;
  blocks.swap(key.unread);
  SubkeyMaker maker(key);
  HiveKey* last = nullptr;
  std::string_view lastText;
  std::u16string name;
  // While every block goes on below one subkey (the upper levels of a file
  // usually do), none is copied: they all move on in the vector they came
  // in, or the ones so far are copied when the blocks part ways.
  HiveKey* sole = nullptr;
  bool parted = false;
  // The last name's text with the plain two-character separator after it
  // ends every escape it holds: a path going on with that text names the
  // same subkey, and the next name starts after it.
  bool lastEndsInSeparator = false;
  for (std::size_t i = 0; i < blocks.size();) {
    const auto block = blocks[i];
    const std::string_view path = block->Path();
    const std::size_t start = block->pathRead;
    std::size_t pos = start;
    const bool same = lastEndsInSeparator && path.size() - start >= lastText.size() &&
                      SameBytes(path.data() + start, lastText.data(), lastText.size());
    HiveKey* child = last;
    if (same) {
      pos = start + lastText.size();
    } else {
      bool named = false;
      while (!named && pos < path.size()) SkipKeyPathName(path, pos, named);
      const std::string_view text = path.substr(start, pos - start);
      if (!last || text != lastText) {
        std::size_t at = start;
        do {
          ReadKeyPathName(path, at, name);
        } while (name.empty() && at < pos);
        child = maker.Find(name);
      }
      lastText = text;
      lastEndsInSeparator = text.ends_with("\\\\");
    }
    last = child;
    block->pathRead = static_cast<std::uint32_t>(pos);
    const bool below = (pos < path.size() && path[pos] != '\\') || NamesFollow(path, pos);
    // The blocks right after it that go on below the same subkey with the
    // same text are taken with it.
    std::size_t runEnd = i + 1;
    if (below && lastEndsInSeparator) {
      while (runEnd < blocks.size() && GoesOnWith(*blocks[runEnd], lastText)) ++runEnd;
    }
    const auto runBegin = blocks.begin() + static_cast<std::ptrdiff_t>(i);
    const auto runFinish = blocks.begin() + static_cast<std::ptrdiff_t>(runEnd);
    i = runEnd;
    if (!parted) {
      if (below && (!sole || sole == child)) {
        sole = child;
        continue;
      }
      parted = true;
      if (sole) sole->unread.assign(blocks.begin(), runBegin);
    }
    if (below) {
      child->unread.insert(child->unread.end(), runBegin, runFinish);
    } else {
      HiveReader::AttachBlock(*child, block);
    }
  }
  if (!parted && sole) sole->unread = std::move(blocks);
  maker.Finish();
}

std::string HiveReader::Describe(std::string_view text, HiveReading reading) {
  Hive hive;
  static const std::string kFileName = "test.reg";
  HiveReader reader(&hive, text, kFileName, ReadMode::kFile, reading);
  reader.Read();
  std::string out = "error " + hive.error_ + "\nprelude " + hive.prelude_ + "\narch " + hive.arch_ + "\n";
  // Only the root's own blocks have their key yet.
  for (const HiveBlock& block : hive.blocks_) {
    out += "block " + std::to_string(block.pathLength) + (block.key ? " root" : " named") + "\nleading " +
           std::string(block.leading) + "\nbody " + std::string(block.body) + "\n";
  }
  out += "named " + std::to_string(hive.root_->unread.size()) + "\n";
  return out + "trailer " + hive.trailer_;
}

std::string DescribeHiveReading(std::string_view text, HiveReading reading) {
  return HiveReader::Describe(text, reading);
}

Hive Hive::Parse(std::string_view text, const std::string& fileName) {
  return ParseOwned(std::string(text), fileName);
}

Hive Hive::ParseOwned(std::string text, const std::string& fileName) {
  auto owned = std::make_shared<const std::string>(std::move(text));
  const std::string_view view = *owned;
  return ParseKept(view, std::move(owned), fileName);
}

Hive Hive::ParseKept(std::string_view text, std::shared_ptr<const void> owner, const std::string& fileName) {
  Hive hive;
  hive.source_ = std::move(owner);
  HiveReader(&hive, text, fileName, ReadMode::kFile).Read();
  return hive;
}

}  // namespace platform
