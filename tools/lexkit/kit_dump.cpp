#include "tools/lexkit/kit_dump.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"

namespace lexkit {
namespace {

// The dump is megabytes of text for a large kit (two lines per entry), so
// it is made with plain copies into one buffer, handed on in pieces of about
// 64 KB, and the texts are looked at eight bytes at a time.
class DumpOut {
 public:
  using Sink = std::function<void(std::string_view)>;
  static constexpr std::size_t kPiece = 1 << 16;

  explicit DumpOut(Sink sink) : sink_(std::move(sink)), buffer_(new char[kPiece]) {}
  DumpOut(const DumpOut&) = delete;
  DumpOut& operator=(const DumpOut&) = delete;
  ~DumpOut() { Flush(); }

  void Put(std::string_view text) {
    if (kPiece - used_ < text.size()) {
      Flush();
      if (text.size() > kPiece) {
        sink_(text);
        return;
      }
    }
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
  }
  void Put(char c) {
    if (used_ == kPiece) Flush();
    buffer_[used_++] = c;
  }
  void Number(std::uint64_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  void Spaces(std::size_t count) {
    static constexpr std::string_view kSpaces = "                                ";
    for (; count > kSpaces.size(); count -= kSpaces.size()) Put(kSpaces);
    Put(kSpaces.substr(0, count));
  }
  // Room for `bytes` more bytes (at most kPiece), written through the
  // pointer and ended with Commit: one check for a whole line.
  char* Room(std::size_t bytes) {
    if (kPiece - used_ < bytes) Flush();
    return buffer_.get() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
  void Flush() {
    if (used_ == 0) return;
    sink_(std::string_view(buffer_.get(), used_));
    used_ = 0;
  }

 private:
  Sink sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// Eight bytes at a time: whether any byte of `word` is below `limit`
// (limit at most 0x80), above `limit` (at most 0x7F), or equal to `byte`.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t AnyBelow(std::uint64_t word, std::uint8_t limit) {
  return (word - kOnes * limit) & ~word & kHighBits;
}
constexpr std::uint64_t AnyAbove(std::uint64_t word, std::uint8_t limit) {
  return ((word + kOnes * (127 - limit)) | word) & kHighBits;
}
constexpr std::uint64_t AnyEqual(std::uint64_t word, std::uint8_t byte) {
  return AnyBelow(word ^ (kOnes * byte), 1);
}

std::uint64_t WordAt(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The length of the start of `text` that passes `clean` (a test of eight
// bytes) and `cleanByte` (of one).
template <typename Clean, typename CleanByte>
[[gnu::always_inline]] inline std::size_t CleanRun(std::string_view text, Clean clean, CleanByte cleanByte) {
  // Eight to sixteen bytes (most names and folders) are two words.
  if (text.size() >= 8 && text.size() <= 16 && clean(WordAt(text.data())) &&
      clean(WordAt(text.data() + text.size() - 8))) {
    return text.size();
  }
  std::size_t i = 0;
  for (; i + 8 <= text.size() && clean(WordAt(text.data() + i)); i += 8) {
  }
  // A clean last word (overlapping the words before) ends the text.
  if (i < text.size() && text.size() >= 8 && clean(WordAt(text.data() + text.size() - 8))) {
    const std::size_t last = text.size() - 8;
    if (last <= i) return text.size();
  }
  while (i < text.size() && cleanByte(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// Printable ASCII is the same in Windows-1252 and UTF-8.
bool IsPlainAscii(std::string_view text) {
  const std::size_t run = CleanRun(
      text, [](std::uint64_t word) { return (AnyBelow(word, 0x20) | AnyAbove(word, 0x7E)) == 0; },
      [](unsigned char byte) { return byte >= 0x20 && byte < 0x7F; });
  return run == text.size();
}

// Printable ASCII that JSON takes as it is (no quote, no backslash).
[[gnu::always_inline]] inline bool IsCleanJson(std::string_view text) {
  const std::size_t run = CleanRun(
      text,
      [](std::uint64_t word) {
        return (AnyBelow(word, 0x20) | AnyAbove(word, 0x7E) | AnyEqual(word, '"') | AnyEqual(word, '\\')) == 0;
      },
      [](unsigned char byte) { return byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\'; });
  return run == text.size();
}

[[gnu::always_inline]] inline bool IsPlainAsciiWithoutQuotes(std::string_view text) {
  const std::size_t run = CleanRun(
      text,
      [](std::uint64_t word) {
        return (AnyBelow(word, 0x20) | AnyAbove(word, 0x7E) | AnyEqual(word, '"')) == 0;
      },
      [](unsigned char byte) { return byte >= 0x20 && byte < 0x7F && byte != '"'; });
  return run == text.size();
}

// Raw writing into DumpOut::Room: the pieces of a line of known size.
// Short texts (names, folders) are moved in two overlapping words instead of
// a call; the room written to is always larger than the text.
[[gnu::always_inline]] inline char* Copy(char* at, std::string_view text) {
  const char* from = text.data();
  const std::size_t size = text.size();
  if (size >= 8 && size <= 16) {
    std::memcpy(at, from, 8);
    std::memcpy(at + size - 8, from + size - 8, 8);
  } else if (size > 16 && size <= 32) {
    std::memcpy(at, from, 16);
    std::memcpy(at + size - 16, from + size - 16, 16);
  } else if (size >= 4 && size < 8) {
    std::memcpy(at, from, 4);
    std::memcpy(at + size - 4, from + size - 4, 4);
  } else if (size < 4) {
    for (std::size_t i = 0; i < size; ++i) at[i] = from[i];
  } else {
    std::memcpy(at, from, size);
  }
  return at + size;
}

template <std::size_t N>
char* CopyLiteral(char* at, const char (&text)[N]) {
  std::memcpy(at, text, N - 1);
  return at + N - 1;
}

// Decimal. Kit numbers are 16 and 32 bits and mostly short: up to five
// digits by cases, two digits at a time; longer ones the general way.
char* CopyLongerNumber(char* at, std::uint64_t number) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const auto pair = [](char* to, std::uint32_t value) { std::memcpy(to, kPairs + 2 * value, 2); };
  if (number >= 100000) return std::to_chars(at, at + 20, number).ptr;
  const auto n = static_cast<std::uint32_t>(number);
  if (n < 100) {
    pair(at, n);
    return at + 2;
  }
  if (n < 1000) {
    *at = static_cast<char>('0' + n / 100);
    pair(at + 1, n % 100);
    return at + 3;
  }
  if (n < 10000) {
    pair(at, n / 100);
    pair(at + 2, n % 100);
    return at + 4;
  }
  const std::uint32_t low = n % 10000;
  *at = static_cast<char>('0' + n / 10000);
  pair(at + 1, low / 100);
  pair(at + 3, low % 100);
  return at + 5;
}

// One digit (aux values, disk numbers) without a call.
[[gnu::always_inline]] inline char* CopyNumber(char* at, std::uint64_t number) {
  if (number < 10) {
    *at = static_cast<char>('0' + number);
    return at + 1;
  }
  return CopyLongerNumber(at, number);
}

// The numbers 0, 1, 2, ... in decimal, one step at a time: the file list's
// positions without a division.
class DecimalCounter {
 public:
  char* CopyTo(char* at) const {
    for (std::size_t i = start_; i < kDigits; ++i) *at++ = digits_[i];
    return at;
  }
  void Step() {
    std::size_t i = kDigits;
    while (i > start_ && digits_[i - 1] == '9') digits_[--i] = '0';
    if (i == start_) {
      digits_[--start_] = '1';
    } else {
      ++digits_[i - 1];
    }
  }

 private:
  static constexpr std::size_t kDigits = 20;
  char digits_[kDigits] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0'};
  std::size_t start_ = kDigits - 1;
};

// The longest line the fast ways write beyond their texts.
constexpr std::size_t kLineFrame = 160;
// Texts longer than this take the general way.
constexpr std::size_t kFastText = 4096;

// Appends kit text quoted for the readable dump, escaping quotes and what
// would break the line. Backslashes stay as they are: kit text is full of
// Windows paths, and --json gives the exact text.
void PutQuoted(DumpOut& out, std::string_view ansi) {
  out.Put('"');
  if (IsPlainAsciiWithoutQuotes(ansi)) {
    out.Put(ansi);
    out.Put('"');
    return;
  }
  for (char c : platform::Utf8FromAnsi(ansi)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') {
      out.Put('\\');
      out.Put(c);
    } else if (byte < 0x20 || byte == 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      out.Put("\\x");
      out.Put(kHex[byte >> 4]);
      out.Put(kHex[byte & 15]);
    } else {
      out.Put(c);
    }
  }
  out.Put('"');
}

std::vector<CSetupWordKey> WordKeysOf(const CSetupPackage& package) {
  std::vector<CSetupWordKey> keys;
  package.ForEachWordKey(
      [&keys](CSetupWordKey& key, void*) {
        keys.push_back(key);
        return 1;
      },
      nullptr);
  return keys;
}

// What was found out about the last few destinations written: a kit's
// entries share a few destinations, and a loaded kit's entries share their
// texts, so the same text comes back at the same place.
class DestinationMemo {
 public:
  struct Note {
    const char* data = nullptr;
    std::size_t size = 0;
    bool plain = false;
    std::string escaped;  // JSON only
    // The line's text from the end of the name to the size, made once per
    // destination (and, in JSON, per depth).
    std::string segment;
    std::size_t segmentDepth = 0;
  };

  // The note on `text`; `fresh` tells that it was just made (plain and
  // escaped still to be filled in).
  Note& For(std::string_view text, bool& fresh) {
    for (Note& note : notes_) {
      if (note.data == text.data() && note.size == text.size() && note.data != nullptr) {
        fresh = false;
        return note;
      }
    }
    Note& note = notes_[next_];
    next_ = (next_ + 1) % notes_.size();
    note.data = text.data();
    note.size = text.size();
    note.escaped.clear();
    note.segment.clear();
    fresh = true;
    return note;
  }

 private:
  std::array<Note, 4> notes_;
  std::size_t next_ = 0;
};

// The note on a plain destination has the text between the name and the
// size ready; null when the destination is not plain.
const DestinationMemo::Note* PlainDestination(DestinationMemo& memo, std::string_view destination) {
  bool fresh = false;
  DestinationMemo::Note& note = memo.For(destination, fresh);
  if (fresh) {
    note.plain = IsPlainAsciiWithoutQuotes(destination);
    if (note.plain) {
      note.segment = "\" -> \"";
      note.segment += destination;
      note.segment += "\"  size ";
    }
  }
  return note.plain ? &note : nullptr;
}

// An entry whose texts need no escape is written in one piece.
void PutFile(DumpOut& out, const StoredFileEntry& file, DestinationMemo& memo) {
  const DestinationMemo::Note* destination = nullptr;
  if (file.name.size() < kFastText && file.destination.size() < kFastText &&
      IsPlainAsciiWithoutQuotes(file.name) && (destination = PlainDestination(memo, file.destination)) != nullptr) {
    char* at = out.Room(kLineFrame + file.name.size() + file.destination.size());
    *at++ = '"';
    at = Copy(at, file.name);
    at = Copy(at, destination->segment);
    at = CopyNumber(at, file.size);
    at = CopyLiteral(at, "  aux ");
    at = CopyNumber(at, file.aux);
    at = CopyLiteral(at, "  disk ");
    at = CopyNumber(at, file.disk);
    out.Commit(at);
    return;
  }
  PutQuoted(out, file.name);
  out.Put(" -> ");
  PutQuoted(out, file.destination);
  out.Put("  size ");
  out.Number(file.size);
  out.Put("  aux ");
  out.Number(file.aux);
  out.Put("  disk ");
  out.Number(file.disk);
}

// The entries are read as the kit stores them: a dump never needs the file
// array built.
void WriteKitText(const CSetupKit& kit, DumpOut& out) {
  const std::size_t files = kit.GetFileEntryCount();
  DestinationMemo memo;
  out.Put("kit ");
  PutQuoted(out, kit.GetKitName());
  out.Put("  value ");
  out.Number(kit.GetKitValue());
  out.Put("\npackages: ");
  out.Number(kit.GetPackages().size());
  out.Put('\n');
  for (std::size_t p = 0; p < kit.GetPackages().size(); ++p) {
    const CSetupPackage& package = kit.GetPackages()[p];
    out.Put("  [");
    out.Number(p);
    out.Put("] ");
    PutQuoted(out, package.GetName());
    out.Put('\n');
    for (std::uint16_t index : package.GetFileIndexes()) {
      char* at = out.Room(kLineFrame);
      at = CopyLiteral(at, "      file ");
      at = CopyNumber(at, index);
      at = CopyLiteral(at, ": ");
      out.Commit(at);
      if (index < files) {
        PutFile(out, kit.GetFileEntry(index), memo);
      } else {
        out.Put("(no such file)");
      }
      out.Put('\n');
    }
    // Read in place: a copy of each key is three strings made and freed.
    for (const CSetupWordKey& key : package.GetWordKeys()) {
      out.Put("      word key ");
      PutQuoted(out, key.GetKey());
      out.Put("  engine ");
      PutQuoted(out, key.GetEngine());
      out.Put("  dictionary ");
      PutQuoted(out, key.GetDictionary());
      out.Put('\n');
    }
  }
  out.Put("files: ");
  out.Number(files);
  out.Put('\n');
  DecimalCounter position;
  for (std::size_t i = 0; i < files; ++i, position.Step()) {
    char* at = out.Room(kLineFrame);
    at = CopyLiteral(at, "  [");
    at = position.CopyTo(at);
    at = CopyLiteral(at, "] ");
    out.Commit(at);
    PutFile(out, kit.GetFileEntry(i), memo);
    out.Put('\n');
  }
  out.Put("disks: ");
  out.Number(kit.GetDisks().size());
  out.Put('\n');
  for (std::size_t i = 0; i < kit.GetDisks().size(); ++i) {
    out.Put("  ");
    out.Number(i + 1);
    out.Put(": ");
    PutQuoted(out, kit.GetDisks()[i].GetName());
    out.Put('\n');
  }
}

DumpOut::Sink AppendTo(std::string& text) {
  return [&text](std::string_view piece) { text += piece; };
}

}  // namespace

std::string DumpKitText(const CSetupKit& kit) {
  std::string text;
  {
    DumpOut out(AppendTo(text));
    WriteKitText(kit, out);
  }
  return text;
}

nlohmann::ordered_json DumpKitJson(const CSetupKit& kit) {
  using json = nlohmann::ordered_json;
  auto text = [](std::string_view ansi) { return platform::Utf8FromAnsi(ansi); };
  json packages = json::array();
  for (const CSetupPackage& package : kit.GetPackages()) {
    json indexes = json::array();
    for (std::size_t i = 0; i < package.GetFileIndexCount(); ++i) {
      indexes.push_back(package.GetFileIndex(i));
    }
    json keys = json::array();
    for (const CSetupWordKey& key : WordKeysOf(package)) {
      keys.push_back({{"key", text(key.GetKey())},
                      {"engine", text(key.GetEngine())},
                      {"dictionary", text(key.GetDictionary())}});
    }
    packages.push_back({{"name", text(package.GetName())}, {"files", indexes}, {"wordKeys", keys}});
  }
  json files = json::array();
  for (const CSetupFile& file : kit.GetFiles()) {
    files.push_back({{"name", text(file.GetName())},
                     {"destination", text(file.GetDestination())},
                     {"size", file.GetSize()},
                     {"aux", file.GetAux()},
                     {"disk", file.GetDisk()}});
  }
  json disks = json::array();
  for (const CSetupDisk& disk : kit.GetDisks()) {
    disks.push_back(text(disk.GetName()));
  }
  return {{"name", text(kit.GetKitName())}, {"value", kit.GetKitValue()}, {"packages", packages},
          {"files", files}, {"disks", disks}};
}

namespace {

// JSON text of a kit, written as nlohmann::json::dump(2) writes the document:
// two spaces per level, one member or element per line, [] for an empty
// array, and strings escaped the same way (UTF-8 kept as it is).
class JsonWriter {
 public:
  explicit JsonWriter(DumpOut& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  void Key(std::string_view name) {
    Element();
    PutString(name);
    out_.Put(": ");
    afterKey_ = true;
  }
  void String(std::string_view utf8) {
    Element();
    PutString(utf8);
  }
  // Kit text, Windows-1252.
  void AnsiString(std::string_view ansi) {
    if (IsPlainAscii(ansi)) {
      String(ansi);
    } else {
      String(platform::Utf8FromAnsi(ansi));
    }
  }
  void Number(std::uint64_t number) {
    Element();
    out_.Number(number);
  }
  // An array of numbers, each on its line.
  void NumberArray(const std::vector<std::uint16_t>& numbers) {
    BeginArray();
    for (std::uint16_t number : numbers) {
      char* at = out_.Room(kLineFrame + 2 * depth_);
      if (!first_) *at++ = ',';
      first_ = false;
      *at++ = '\n';
      at = Indent(at, depth_);
      at = CopyNumber(at, number);
      out_.Commit(at);
    }
    EndArray();
  }
  // An element {"name": ..., "destination": ..., "size": ..., "aux": ...,
  // "disk": ...} of the file array; in one piece when its texts are plain.
  void FileObject(const StoredFileEntry& file) {
    bool fresh = false;
    DestinationMemo::Note& destination = memo_.For(file.destination, fresh);
    if (fresh) {
      destination.plain = IsPlainAscii(file.destination);
      if (destination.plain) {
        destination.escaped.resize(2 * file.destination.size());
        destination.escaped.resize(static_cast<std::size_t>(
            EscapedPlain(destination.escaped.data(), file.destination) - destination.escaped.data()));
      }
    }
    if (file.name.size() >= kFastText || file.destination.size() >= kFastText || afterKey_ || depth_ == 0 ||
        !destination.plain) {
      GeneralFileObject(file);
      return;
    }
    const bool nameClean = IsCleanJson(file.name);
    if (!nameClean && !IsPlainAscii(file.name)) {
      GeneralFileObject(file);
      return;
    }
    if (destination.segment.empty() || destination.segmentDepth != depth_) {
      destination.segment.resize(2 * (80 + 4 * (depth_ + 1)) + destination.escaped.size());
      char* start = destination.segment.data();
      char* at = start;
      *at++ = '"';
      *at++ = ',';
      at = Member(at, "\"destination\": \"");
      at = Copy(at, destination.escaped);
      *at++ = '"';
      *at++ = ',';
      at = Member(at, "\"size\": ");
      destination.segment.resize(static_cast<std::size_t>(at - start));
      destination.segmentDepth = depth_;
    }
    // Escaped, a text is at most twice as long (no \u00XX: plain ASCII).
    // Seven lines: each at most an indentation (rounded up to eight), a
    // member's name and a number or text, well within 80 bytes and the
    // indentation twice over.
    char* at = out_.Room(7 * (80 + 4 * (depth_ + 1)) + 2 * (file.name.size() + file.destination.size()));
    if (!first_) *at++ = ',';
    first_ = false;
    *at++ = '\n';
    at = Indent(at, depth_);
    *at++ = '{';
    at = Member(at, "\"name\": \"");
    at = nameClean ? Copy(at, file.name) : EscapedPlain(at, file.name);
    at = Copy(at, destination.segment);
    at = CopyNumber(at, file.size);
    *at++ = ',';
    at = Member(at, "\"aux\": ");
    at = CopyNumber(at, file.aux);
    *at++ = ',';
    at = Member(at, "\"disk\": ");
    at = CopyNumber(at, file.disk);
    *at++ = '\n';
    at = Indent(at, depth_);
    *at++ = '}';
    out_.Commit(at);
  }

 private:
  // In words of eight spaces: the room is larger than the indentation.
  static char* Indent(char* at, std::size_t depth) {
    for (std::size_t i = 0; i < 2 * depth; i += 8) std::memcpy(at + i, "        ", 8);
    return at + 2 * depth;
  }
  // A member's line inside the object being written at depth_.
  template <std::size_t N>
  char* Member(char* at, const char (&start)[N]) {
    *at++ = '\n';
    at = Indent(at, depth_ + 1);
    return CopyLiteral(at, start);
  }
  // Printable ASCII needs only its quotes and backslashes escaped; the runs
  // between them are copied whole.
  static char* EscapedPlain(char* at, std::string_view text) {
    for (;;) {
      const std::size_t run = CleanRun(
          text, [](std::uint64_t word) { return (AnyEqual(word, '"') | AnyEqual(word, '\\')) == 0; },
          [](unsigned char byte) { return byte != '"' && byte != '\\'; });
      at = Copy(at, text.substr(0, run));
      if (run == text.size()) return at;
      *at++ = '\\';
      *at++ = text[run];
      text.remove_prefix(run + 1);
    }
  }
  void GeneralFileObject(const StoredFileEntry& file) {
    BeginObject();
    Key("name");
    AnsiString(file.name);
    Key("destination");
    AnsiString(file.destination);
    Key("size");
    Number(file.size);
    Key("aux");
    Number(file.aux);
    Key("disk");
    Number(file.disk);
    EndObject();
  }

  // Before a value: a comma after the previous element, a new line and the
  // indentation; nothing after a member's key.
  void Element() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (depth_ == 0) return;
    if (!first_) out_.Put(',');
    first_ = false;
    out_.Put('\n');
    out_.Spaces(2 * depth_);
  }
  void Open(char bracket) {
    Element();
    out_.Put(bracket);
    ++depth_;
    first_ = true;
  }
  void Close(char bracket) {
    --depth_;
    if (!first_) {
      out_.Put('\n');
      out_.Spaces(2 * depth_);
    }
    out_.Put(bracket);
    first_ = false;
  }
  static bool NeedsEscape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }
  // Runs of bytes that need no escape are copied whole.
  void PutString(std::string_view utf8) {
    static const char kHex[] = "0123456789abcdef";
    out_.Put('"');
    while (!utf8.empty()) {
      const std::size_t run = CleanRun(
          utf8,
          [](std::uint64_t word) {
            return (AnyBelow(word, 0x20) | AnyEqual(word, '"') | AnyEqual(word, '\\')) == 0;
          },
          [](unsigned char byte) { return !NeedsEscape(byte); });
      out_.Put(utf8.substr(0, run));
      if (run == utf8.size()) break;
      const char c = utf8[run];
      utf8.remove_prefix(run + 1);
      switch (c) {
        case '"': out_.Put("\\\""); break;
        case '\\': out_.Put("\\\\"); break;
        case '\b': out_.Put("\\b"); break;
        case '\f': out_.Put("\\f"); break;
        case '\n': out_.Put("\\n"); break;
        case '\r': out_.Put("\\r"); break;
        case '\t': out_.Put("\\t"); break;
        default: {
          const auto byte = static_cast<unsigned char>(c);
          out_.Put("\\u00");
          out_.Put(kHex[byte >> 4]);
          out_.Put(kHex[byte & 15]);
        }
      }
    }
    out_.Put('"');
  }

  DumpOut& out_;
  DestinationMemo memo_;
  std::size_t depth_ = 0;
  bool first_ = true;
  bool afterKey_ = false;
};

void WriteKitJson(const CSetupKit& kit, DumpOut& out) {
  JsonWriter json(out);
  json.BeginObject();
  json.Key("name");
  json.AnsiString(kit.GetKitName());
  json.Key("value");
  json.Number(kit.GetKitValue());
  json.Key("packages");
  json.BeginArray();
  for (const CSetupPackage& package : kit.GetPackages()) {
    json.BeginObject();
    json.Key("name");
    json.AnsiString(package.GetName());
    json.Key("files");
    json.NumberArray(package.GetFileIndexes());
    json.Key("wordKeys");
    json.BeginArray();
    for (const CSetupWordKey& key : package.GetWordKeys()) {
      json.BeginObject();
      json.Key("key");
      json.AnsiString(key.GetKey());
      json.Key("engine");
      json.AnsiString(key.GetEngine());
      json.Key("dictionary");
      json.AnsiString(key.GetDictionary());
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.Key("files");
  json.BeginArray();
  for (std::size_t i = 0; i < kit.GetFileEntryCount(); ++i) json.FileObject(kit.GetFileEntry(i));
  json.EndArray();
  json.Key("disks");
  json.BeginArray();
  for (const CSetupDisk& disk : kit.GetDisks()) json.AnsiString(disk.GetName());
  json.EndArray();
  json.EndObject();
}

}  // namespace

std::string DumpKitJsonText(const CSetupKit& kit) {
  std::string text;
  {
    DumpOut out(AppendTo(text));
    WriteKitJson(kit, out);
  }
  return text;
}

bool WriteKitDump(const CSetupKit& kit, bool asJson, std::FILE* file) {
  bool ok = true;
  {
    DumpOut out([&](std::string_view piece) {
      ok = std::fwrite(piece.data(), 1, piece.size(), file) == piece.size() && ok;
    });
    if (asJson) {
      WriteKitJson(kit, out);
      out.Put('\n');
    } else {
      WriteKitText(kit, out);
    }
  }
  return std::fflush(file) == 0 && ok;
}

}  // namespace lexkit
