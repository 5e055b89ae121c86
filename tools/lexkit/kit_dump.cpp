#include "tools/lexkit/kit_dump.h"

#include <sstream>

#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"

namespace lexkit {
namespace {

// Quotes kit text for the readable dump, escaping quotes and what would
// break the line. Backslashes stay as they are: kit text is full of Windows
// paths, and --json gives the exact text.
std::string Quote(std::string_view ansi) {
  std::string out = "\"";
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
  return out + "\"";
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

void DescribeFile(std::ostream& out, const CSetupFile& file) {
  out << Quote(file.GetName()) << " -> " << Quote(file.GetDestination()) << "  size " << file.GetSize()
      << "  aux " << file.GetAux() << "  disk " << file.GetDisk();
}

}  // namespace

std::string DumpKitText(const CSetupKit& kit) {
  std::ostringstream out;
  const CSetupFileArray& files = kit.GetFiles();
  out << "kit " << Quote(kit.GetKitName()) << "  value " << kit.GetKitValue() << "\n";
  out << "packages: " << kit.GetPackages().size() << "\n";
  for (std::size_t p = 0; p < kit.GetPackages().size(); ++p) {
    const CSetupPackage& package = kit.GetPackages()[p];
    out << "  [" << p << "] " << Quote(package.GetName()) << "\n";
    for (std::size_t i = 0; i < package.GetFileIndexCount(); ++i) {
      const std::uint16_t index = package.GetFileIndex(i);
      out << "      file " << index << ": ";
      if (index < files.size()) {
        DescribeFile(out, files[index]);
      } else {
        out << "(no such file)";
      }
      out << "\n";
    }
    for (const CSetupWordKey& key : WordKeysOf(package)) {
      out << "      word key " << Quote(key.GetKey()) << "  engine " << Quote(key.GetEngine())
          << "  dictionary " << Quote(key.GetDictionary()) << "\n";
    }
  }
  out << "files: " << files.size() << "\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    out << "  [" << i << "] ";
    DescribeFile(out, files[i]);
    out << "\n";
  }
  out << "disks: " << kit.GetDisks().size() << "\n";
  for (std::size_t i = 0; i < kit.GetDisks().size(); ++i) {
    out << "  " << (i + 1) << ": " << Quote(kit.GetDisks()[i].GetName()) << "\n";
  }
  return out.str();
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
