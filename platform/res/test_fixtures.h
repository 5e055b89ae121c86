// Fixtures shared by the resource reader's tests: the files built from
// testdata/fixture.rc, and small builders for hand-made .res records and
// images (used where the resource compiler cannot make the bad input).
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform::testing {

using Bytes = std::vector<std::uint8_t>;

#ifdef LEX_RES_FIXTURE_DIR
inline std::string FixturePath(const std::string& name) {
  return std::string(LEX_RES_FIXTURE_DIR) + "/" + name;
}
#endif

inline Bytes ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void PutU16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(Bytes& out, std::uint32_t v) {
  PutU16(out, static_cast<std::uint16_t>(v));
  PutU16(out, static_cast<std::uint16_t>(v >> 16));
}
inline void SetU16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void SetU32(Bytes& b, std::size_t at, std::uint32_t v) {
  SetU16(b, at, static_cast<std::uint16_t>(v));
  SetU16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}
inline std::uint32_t GetU32(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline std::uint16_t GetU16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline void PutUtf16(Bytes& out, const std::u16string& text, bool terminate) {
  for (char16_t c : text) PutU16(out, static_cast<std::uint16_t>(c));
  if (terminate) PutU16(out, 0);
}

inline Bytes ResFileStart() {
  Bytes out(32, 0);
  out[4] = 0x20;
  out[8] = out[9] = out[12] = out[13] = 0xFF;
  return out;
}

// Appends one record with ordinal type and name.
inline void AddResRecord(Bytes& res, std::uint16_t type, std::uint16_t name, std::uint16_t language,
                         const Bytes& data) {
  PutU32(res, static_cast<std::uint32_t>(data.size()));
  PutU32(res, 32);
  PutU16(res, 0xFFFF);
  PutU16(res, type);
  PutU16(res, 0xFFFF);
  PutU16(res, name);
  PutU32(res, 0);       // DataVersion
  PutU16(res, 0x1030);  // MemoryFlags
  PutU16(res, language);
  PutU32(res, 0);
  PutU32(res, 0);
  res.insert(res.end(), data.begin(), data.end());
  while (res.size() % 4 != 0) res.push_back(0);
}

// A string block whose slots hold the given texts (missing slots are empty).
inline Bytes StringBlock(const std::vector<std::u16string>& texts) {
  Bytes out;
  for (std::size_t i = 0; i < 16; ++i) {
    const std::u16string text = i < texts.size() ? texts[i] : u"";
    PutU16(out, static_cast<std::uint16_t>(text.size()));
    PutUtf16(out, text, false);
  }
  return out;
}

struct PeLayout {
  std::size_t optionalHeader = 0;
  std::uint16_t optionalSize = 0;
  std::uint16_t sectionCount = 0;
  std::size_t sectionTable = 0;
};

inline PeLayout LayoutOf(const Bytes& pe) {
  PeLayout layout;
  const std::size_t coff = GetU32(pe, 0x3C) + 4;
  layout.sectionCount = GetU16(pe, coff + 2);
  layout.optionalSize = GetU16(pe, coff + 16);
  layout.optionalHeader = coff + 20;
  layout.sectionTable = layout.optionalHeader + layout.optionalSize;
  return layout;
}

// The file offset of the .rsrc section's raw data.
inline std::size_t ResourceSectionOffset(const Bytes& pe) {
  const PeLayout layout = LayoutOf(pe);
  for (std::size_t i = 0; i < layout.sectionCount; ++i) {
    const std::size_t at = layout.sectionTable + 40 * i;
    if (std::memcmp(&pe[at], ".rsrc", 5) == 0) return GetU32(pe, at + 20);
  }
  return 0;
}

// The same image rewritten with a PE32+ optional header: the data directories
// move 16 bytes on, and so does the section table (there is room before the
// first section's data).
inline Bytes ToPe32Plus(const Bytes& pe32) {
  const PeLayout layout = LayoutOf(pe32);
  Bytes out = pe32;
  const std::size_t opt = layout.optionalHeader;
  const std::uint32_t directoryCount = GetU32(pe32, opt + 92);
  SetU16(out, opt, 0x20B);
  SetU32(out, opt + 108, directoryCount);
  std::memcpy(&out[opt + 112], &pe32[opt + 96], 8 * directoryCount);
  SetU16(out, opt - 20 + 16, static_cast<std::uint16_t>(layout.optionalSize + 16));
  std::memcpy(&out[layout.sectionTable + 16], &pe32[layout.sectionTable], 40 * layout.sectionCount);
  return out;
}

}  // namespace platform::testing
