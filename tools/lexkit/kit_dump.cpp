#include "tools/lexkit/kit_dump.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"

namespace lexkit {
namespace {

// Appends kit text quoted for the readable dump, escaping quotes and what
// would break the line. Backslashes stay as they are: kit text is full of
// Windows paths, and --json gives the exact text.
// Printable ASCII is the same in Windows-1252 and UTF-8.
bool IsPlainAscii(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

void AppendQuoted(std::string& out, std::string_view ansi) {
  out += '"';
  if (IsPlainAscii(ansi) && ansi.find('"') == std::string_view::npos) {
    out += ansi;
    out += '"';
    return;
  }
  for (char c : platform::Utf8FromAnsi(ansi)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendNumber(std::string& out, std::uint64_t number) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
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

void AppendFile(std::string& out, const CSetupFile& file) {
  AppendQuoted(out, file.GetName());
  out += " -> ";
  AppendQuoted(out, file.GetDestination());
  out += "  size ";
  AppendNumber(out, file.GetSize());
  out += "  aux ";
  AppendNumber(out, file.GetAux());
  out += "  disk ";
  AppendNumber(out, file.GetDisk());
}

}  // namespace

namespace {

// Appended to a buffer rather than formatted through a stream; `spill` is
// called with the buffer after each line (a kit of 65,535 entries is
// megabytes of text).
template <typename Spill>
void WriteKitText(const CSetupKit& kit, std::string& out, Spill spill) {
  const CSetupFileArray& files = kit.GetFiles();
  out += "kit ";
  AppendQuoted(out, kit.GetKitName());
  out += "  value ";
  AppendNumber(out, kit.GetKitValue());
  out += "\npackages: ";
  AppendNumber(out, kit.GetPackages().size());
  out += '\n';
  for (std::size_t p = 0; p < kit.GetPackages().size(); ++p) {
    const CSetupPackage& package = kit.GetPackages()[p];
    out += "  [";
    AppendNumber(out, p);
    out += "] ";
    AppendQuoted(out, package.GetName());
    out += '\n';
    for (std::size_t i = 0; i < package.GetFileIndexCount(); ++i) {
      const std::uint16_t index = package.GetFileIndex(i);
      out += "      file ";
      AppendNumber(out, index);
      out += ": ";
      if (index < files.size()) {
        AppendFile(out, files[index]);
      } else {
        out += "(no such file)";
      }
      out += '\n';
      spill(out);
    }
    for (const CSetupWordKey& key : WordKeysOf(package)) {
      out += "      word key ";
      AppendQuoted(out, key.GetKey());
      out += "  engine ";
      AppendQuoted(out, key.GetEngine());
      out += "  dictionary ";
      AppendQuoted(out, key.GetDictionary());
      out += '\n';
      spill(out);
    }
  }
  out += "files: ";
  AppendNumber(out, files.size());
  out += '\n';
  for (std::size_t i = 0; i < files.size(); ++i) {
    out += "  [";
    AppendNumber(out, i);
    out += "] ";
    AppendFile(out, files[i]);
    out += '\n';
    spill(out);
  }
  out += "disks: ";
  AppendNumber(out, kit.GetDisks().size());
  out += '\n';
  for (std::size_t i = 0; i < kit.GetDisks().size(); ++i) {
    out += "  ";
    AppendNumber(out, i + 1);
    out += ": ";
    AppendQuoted(out, kit.GetDisks()[i].GetName());
    out += '\n';
    spill(out);
  }
}

}  // namespace

std::string DumpKitText(const CSetupKit& kit) {
  std::string out;
  WriteKitText(kit, out, [](std::string&) {});
  return out;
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
  explicit JsonWriter(std::string& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  void Key(std::string_view name) {
    Element();
    AppendString(name);
    out_ += ": ";
    afterKey_ = true;
  }
  void String(std::string_view utf8) {
    Element();
    AppendString(utf8);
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
    AppendNumber(out_, number);
  }

 private:
  // Before a value: a comma after the previous element, a new line and the
  // indentation; nothing after a member's key.
  void Element() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (depth_ == 0) return;
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '\n';
    out_.append(2 * depth_, ' ');
  }
  void Open(char bracket) {
    Element();
    out_ += bracket;
    ++depth_;
    first_ = true;
  }
  void Close(char bracket) {
    --depth_;
    if (!first_) {
      out_ += '\n';
      out_.append(2 * depth_, ' ');
    }
    out_ += bracket;
    first_ = false;
  }
  static bool NeedsNoEscape(std::string_view utf8) {
    for (char c : utf8) {
      if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') return false;
    }
    return true;
  }
  void AppendString(std::string_view utf8) {
    static const char kHex[] = "0123456789abcdef";
    out_ += '"';
    if (NeedsNoEscape(utf8)) {
      out_ += utf8;
      out_ += '"';
      return;
    }
    for (char c : utf8) {
      const auto byte = static_cast<unsigned char>(c);
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (byte < 0x20) {
            out_ += "\\u00";
            out_ += kHex[byte >> 4];
            out_ += kHex[byte & 15];
          } else {
            out_ += c;
          }
      }
    }
    out_ += '"';
  }

  std::string& out_;
  std::size_t depth_ = 0;
  bool first_ = true;
  bool afterKey_ = false;
};

template <typename Spill>
void WriteKitJson(const CSetupKit& kit, std::string& out, Spill spill) {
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
    json.BeginArray();
    for (std::size_t i = 0; i < package.GetFileIndexCount(); ++i) json.Number(package.GetFileIndex(i));
    json.EndArray();
    json.Key("wordKeys");
    json.BeginArray();
    for (const CSetupWordKey& key : WordKeysOf(package)) {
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
    spill(out);
  }
  json.EndArray();
  json.Key("files");
  json.BeginArray();
  for (const CSetupFile& file : kit.GetFiles()) {
    json.BeginObject();
    json.Key("name");
    json.AnsiString(file.GetName());
    json.Key("destination");
    json.AnsiString(file.GetDestination());
    json.Key("size");
    json.Number(file.GetSize());
    json.Key("aux");
    json.Number(file.GetAux());
    json.Key("disk");
    json.Number(file.GetDisk());
    json.EndObject();
    spill(out);
  }
  json.EndArray();
  json.Key("disks");
  json.BeginArray();
  for (const CSetupDisk& disk : kit.GetDisks()) json.AnsiString(disk.GetName());
  json.EndArray();
  json.EndObject();
}

}  // namespace

std::string DumpKitJsonText(const CSetupKit& kit) {
  std::string out;
  WriteKitJson(kit, out, [](std::string&) {});
  return out;
}

bool WriteKitDump(const CSetupKit& kit, bool asJson, std::FILE* file) {
  constexpr std::size_t kChunk = 1 << 16;
  std::string out;
  out.reserve(2 * kChunk);
  bool ok = true;
  const auto spill = [&](std::string& text) {
    if (text.size() < kChunk) return;
    ok = std::fwrite(text.data(), 1, text.size(), file) == text.size() && ok;
    text.clear();
  };
  if (asJson) {
    WriteKitJson(kit, out, spill);
    out += '\n';
  } else {
    WriteKitText(kit, out, spill);
  }
  ok = std::fwrite(out.data(), 1, out.size(), file) == out.size() && ok;
  return std::fflush(file) == 0 && ok;
}

}  // namespace lexkit
