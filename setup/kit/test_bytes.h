// Spells out kit file bytes in tests: values appended in file order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class TestBytes {
 public:
  TestBytes& Raw(std::initializer_list<std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes);
    return *this;
  }
  TestBytes& Word(std::uint16_t value) {
    return Raw({static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
  }
  TestBytes& DoubleWord(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value));
    return Word(static_cast<std::uint16_t>(value >> 16));
  }
  // A string with a one-byte prefix (fewer than 255 characters).
  TestBytes& Short(const std::string& text) {
    bytes_.push_back(static_cast<std::uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  TestBytes& Text(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  const std::vector<std::uint8_t>& Get() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};
