#include "platform/registry/hive_name.h"

namespace platform {

// The scripts whose letters the programs can meet: Latin-1, Latin Extended-A
// (the Windows-1252 letters Š Œ Ž Ÿ among them), Greek and Cyrillic.
char16_t LowerNameUnit(char16_t u) {
  if (u < 0x80) return (u >= 'A' && u <= 'Z') ? static_cast<char16_t>(u + 0x20) : u;
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char16_t>(u + 0x20);
  if (u == 0x178) return 0xFF;
  if (u >= 0x100 && u <= 0x137 && (u & 1) == 0) return static_cast<char16_t>(u + 1);
  if (u >= 0x139 && u <= 0x148 && (u & 1) == 1) return static_cast<char16_t>(u + 1);
  if (u >= 0x14A && u <= 0x177 && (u & 1) == 0) return static_cast<char16_t>(u + 1);
  if (u >= 0x179 && u <= 0x17E && (u & 1) == 1) return static_cast<char16_t>(u + 1);
  if (u >= 0x391 && u <= 0x3AB && u != 0x3A2) return static_cast<char16_t>(u + 0x20);
  if (u >= 0x410 && u <= 0x42F) return static_cast<char16_t>(u + 0x20);
  if (u >= 0x400 && u <= 0x40F) return static_cast<char16_t>(u + 0x50);
  return u;
}

std::u16string LowerName(std::u16string_view name) {
  std::u16string out(name);
  for (char16_t& u : out) u = LowerNameUnit(u);
  return out;
}

int CompareHiveNames(std::u16string_view a, std::u16string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;  // the common case: the same spelling
    const char16_t x = LowerNameUnit(a[i]);
    const char16_t y = LowerNameUnit(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace platform
