// For tests: SETUP.KIT written byte by byte from the file layout alone, not by
// the project's own kit classes, so that a fault shared by the kit reader and
// writer cannot hide. Enough for the hostile kits of the tests: every text
// below 255 characters, every collection below 65535 elements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexkit::testing {

class HandWrittenKit {
 public:
  struct File {
    std::string name;
    std::string destination;
    std::string contents;
    std::uint16_t disk = 1;
    // The size the kit states when `contents` is left empty (a payload the
    // test writes itself); 0 states the contents' size.
    std::uint32_t statedSize = 0;
  };
  struct WordKey {
    std::string key;
    std::string engine;
    std::string dictionary;
  };
  struct Package {
    std::string name;
    std::vector<std::uint16_t> files;
    std::vector<WordKey> wordKeys;
  };

  std::vector<Package> packages;
  std::vector<File> files;
  int disks = 1;

  // A kit of one "Spelling" package holding `files` and `wordKeys`, with the
  // "Network" package that makes it installable.
  static HandWrittenKit Spelling(std::vector<File> files, std::vector<WordKey> wordKeys = {}) {
    HandWrittenKit kit;
    kit.files = std::move(files);
    Package spelling{"Spelling", {}, std::move(wordKeys)};
    for (std::size_t i = 0; i < kit.files.size(); ++i) spelling.files.push_back(static_cast<std::uint16_t>(i));
    kit.packages = {spelling, Package{"Network", {}, {}}};
    return kit;
  }

  std::string Bytes() const {
    std::string out;
    String(out, "Hostile");
    Word(out, 0);
    Word(out, static_cast<std::uint16_t>(packages.size()));
    for (const Package& package : packages) {
      String(out, package.name);
      Word(out, static_cast<std::uint16_t>(package.files.size()));
      for (std::uint16_t index : package.files) Word(out, index);
      Word(out, static_cast<std::uint16_t>(package.wordKeys.size()));
      for (const WordKey& key : package.wordKeys) {
        String(out, "");
        String(out, key.key);
        String(out, key.engine);
        String(out, key.dictionary);
      }
    }
    Word(out, static_cast<std::uint16_t>(files.size()));
    for (const File& file : files) {
      String(out, file.name);
      String(out, file.destination);
      DoubleWord(out, file.statedSize != 0 ? file.statedSize : static_cast<std::uint32_t>(file.contents.size()));
      DoubleWord(out, 0);
      Word(out, file.disk);
    }
    Word(out, static_cast<std::uint16_t>(disks));
    for (int disk = 1; disk <= disks; ++disk) String(out, "Disk " + std::to_string(disk));
    return out;
  }

 private:
  static void Word(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
  }
  static void DoubleWord(std::string& out, std::uint32_t value) {
    Word(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Word(out, static_cast<std::uint16_t>(value >> 16));
  }
  static void String(std::string& out, const std::string& text) {
    out += static_cast<char>(text.size());  // the rows keep every text below 255 characters
    out += text;
  }
};

}  // namespace lexkit::testing
