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
void AppendQuoted(std::string& out, std::string_view ansi) {
  out += '"';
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

// Appended to one string rather than formatted through a stream: a kit of
// 65,535 entries is several megabytes of text.
std::string DumpKitText(const CSetupKit& kit) {
  std::string out;
  const CSetupFileArray& files = kit.GetFiles();
  out.reserve(files.size() * 96 + 4096);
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
    }
    for (const CSetupWordKey& key : WordKeysOf(package)) {
      out += "      word key ";
      AppendQuoted(out, key.GetKey());
      out += "  engine ";
      AppendQuoted(out, key.GetEngine());
      out += "  dictionary ";
      AppendQuoted(out, key.GetDictionary());
      out += '\n';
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
  }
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

}  // namespace lexkit
