/*
 * Writes and reads shell link files as little-endian bytes in memory. EncodeShellLink emits
 * header, link info, optional description and a closing zero in one pass, so offsets are worked
 * out before the parts they point at. DecodeShellLink walks the same order with one position that
 * each part moves past itself. The header flags alone tell which parts are present, so a part
 * stepped over wrongly would shift everything after it. The first failure stops the walk and
 * leaves its reason in the error string.
 */
#include "platform/shelllink/shell_link_format.h"

#include <array>

#include "platform/text/ansi.h"

namespace platform {
namespace {

constexpr std::uint32_t kHeaderSize = 0x4C;
// Kept in file order, as it is copied out and compared byte by byte.
constexpr std::array<std::uint8_t, 16> kShellLinkClsid = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::uint32_t kHasLinkTargetIdList = 0x1;
constexpr std::uint32_t kHasLinkInfo = 0x2;
constexpr std::uint32_t kHasName = 0x4;
constexpr std::uint32_t kHasRelativePath = 0x8;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kHasArguments = 0x20;
constexpr std::uint32_t kHasIconLocation = 0x40;
constexpr std::uint32_t kIsUnicode = 0x80;
constexpr std::uint32_t kLinkInfoHeaderSize = 0x1C;
constexpr std::uint32_t kVolumeIdSize = 0x11;  // fixed part + an empty label
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x1;

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
void PutZeros(std::vector<std::uint8_t>& out, std::size_t n) { out.insert(out.end(), n, 0); }

// A cursor over the file's bytes; every read checks that the bytes exist.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // Subtracting only after the offset check keeps the test from wrapping, which offset + n could
  // do for a huge n.
  bool Has(std::size_t offset, std::size_t n) const {
    return offset <= bytes_.size() && n <= bytes_.size() - offset;
  }
  // U16 and U32 index without a check of their own, so a caller must first have passed Has for the
  // same bytes.
  std::uint32_t U16(std::size_t offset) const { return bytes_[offset] | (bytes_[offset + 1] << 8); }
  std::uint32_t U32(std::size_t offset) const { return U16(offset) | (U16(offset + 2) << 16); }
  // NUL-terminated ANSI text starting at offset, not reading past `limit`.
  bool CString(std::size_t offset, std::size_t limit, std::string& out) const {
    out.clear();
    for (std::size_t i = offset; i < limit && i < bytes_.size(); ++i) {
      if (bytes_[i] == 0) return true;
      out += static_cast<char>(bytes_[i]);
    }
    return false;
  }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
};

bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

// Offsets inside the block count from its start. The caller may pass one variable as both start
// and next, because start is a copy; next is set only on success.
bool DecodeLinkInfo(const Reader& in, std::size_t start, std::size_t& next, ShellLinkData& link,
                    std::string& error) {
  if (!in.Has(start, kLinkInfoHeaderSize)) return Fail(error, "link info is cut off");
  const std::uint32_t size = in.U32(start);
  const std::uint32_t headerSize = in.U32(start + 4);
  // The file must hold the whole block before its end can serve as the limit for the reads below.
  if (size < kLinkInfoHeaderSize || headerSize < kLinkInfoHeaderSize || headerSize > size || !in.Has(start, size))
    return Fail(error, "link info size is out of range");
  const std::size_t end = start + size;
  const std::uint32_t flags = in.U32(start + 8);
  if (flags & kVolumeIdAndLocalBasePath) {
    const std::uint32_t volumeOffset = in.U32(start + 12);
    const std::uint32_t pathOffset = in.U32(start + 16);
    if (volumeOffset >= size || pathOffset >= size) return Fail(error, "link info offset is out of range");
    // The volume id must fit the block as well as the file, or its fields could be read from the
    // part that follows.
    if (!in.Has(start + volumeOffset, 16) || start + volumeOffset + 16 > end)
      return Fail(error, "volume id is cut off");
    link.driveType = in.U32(start + volumeOffset + 4);
    link.driveSerialNumber = in.U32(start + volumeOffset + 8);
    std::string base;
    if (!in.CString(start + pathOffset, end, base)) return Fail(error, "local base path is not terminated");
    std::string suffix;
    const std::uint32_t suffixOffset = in.U32(start + 24);
    if (suffixOffset != 0) {
      if (suffixOffset >= size || !in.CString(start + suffixOffset, end, suffix))
        return Fail(error, "common path suffix is out of range");
    }
    link.targetPath = base + suffix;
  }
  next = end;
  return true;
}

// One StringData entry: a count of characters, then UTF-16 or ANSI text.
bool DecodeString(const Reader& in, std::size_t& pos, bool unicode, std::string& out, std::string& error) {
  if (!in.Has(pos, 2)) return Fail(error, "string data is cut off");
  const std::size_t count = in.U16(pos);
  pos += 2;
  // The count is in characters, so 5 means 10 bytes of UTF-16 but 5 of ANSI.
  const std::size_t bytes = unicode ? count * 2 : count;
  if (!in.Has(pos, bytes)) return Fail(error, "string data is cut off");
  if (unicode) {
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char16_t>(in.U16(pos + 2 * i));
    out = AnsiFromUtf16(text);
  } else {
    out.assign(reinterpret_cast<const char*>(in.bytes().data() + pos), count);
  }
  pos += bytes;
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeShellLink(const ShellLinkData& link) {
  std::vector<std::uint8_t> out;
  const std::u16string description = Utf16FromAnsi(link.description);
  std::uint32_t flags = kHasLinkInfo | kIsUnicode;
  // Set only when there is text to write: the reader takes the flag to mean that a string follows.
  if (!description.empty()) flags |= kHasName;

  PutU32(out, kHeaderSize);
  out.insert(out.end(), kShellLinkClsid.begin(), kShellLinkClsid.end());
  PutU32(out, flags);
  PutU32(out, link.fileAttributes);
  PutZeros(out, 24);  // creation, access and write times: unset
  PutU32(out, link.fileSize);
  PutU32(out, 0);  // icon index
  PutU32(out, link.showCommand);
  PutU16(out, 0);  // hot key
  // Completes the 76 bytes announced as the header size.
  PutZeros(out, 10);

  // Offsets count from the start of the link info: the path follows the 28-byte header and the
  // 17-byte volume id, at 45. An 8-character path has its NUL at 53, so the suffix is at 54 and
  // the size is 55.
  const std::uint32_t pathOffset = kLinkInfoHeaderSize + kVolumeIdSize;
  const std::uint32_t suffixOffset = pathOffset + static_cast<std::uint32_t>(link.targetPath.size()) + 1;
  const std::uint32_t linkInfoSize = suffixOffset + 1;
  PutU32(out, linkInfoSize);
  PutU32(out, kLinkInfoHeaderSize);
  PutU32(out, kVolumeIdAndLocalBasePath);
  PutU32(out, kLinkInfoHeaderSize);  // the volume id follows the header
  PutU32(out, pathOffset);
  PutU32(out, 0);  // no network location
  PutU32(out, suffixOffset);
  PutU32(out, kVolumeIdSize);
  PutU32(out, link.driveType);
  PutU32(out, link.driveSerialNumber);
  PutU32(out, 0x10);  // label right after the fixed part
  out.push_back(0);   // empty label
  out.insert(out.end(), link.targetPath.begin(), link.targetPath.end());
  out.push_back(0);
  out.push_back(0);  // empty common path suffix

  if (flags & kHasName) {
    // The count field is 16-bit, so count and text are both cut at 65535 units and stay in step.
    PutU16(out, static_cast<std::uint32_t>(description.size() > 0xFFFF ? 0xFFFF : description.size()));
    for (std::size_t i = 0; i < description.size() && i < 0xFFFF; ++i) PutU16(out, description[i]);
  }
  PutU32(out, 0);  // no extra data blocks
  return out;
}

bool DecodeShellLink(std::span<const std::uint8_t> bytes, ShellLinkData& link, std::string& error) {
  const Reader in(bytes);
  if (!in.Has(0, kHeaderSize) || in.U32(0) != kHeaderSize) return Fail(error, "not a shell link: bad header size");
  for (std::size_t i = 0; i < kShellLinkClsid.size(); ++i) {
    if (bytes[4 + i] != kShellLinkClsid[i]) return Fail(error, "not a shell link: bad class id");
  }
  // Cleared only after both signature checks: bytes that are no shell link leave the caller's link
  // as it was, while a later failure can leave it partly filled.
  link = ShellLinkData{};
  const std::uint32_t flags = in.U32(0x14);
  link.fileAttributes = in.U32(0x18);
  link.fileSize = in.U32(0x34);
  link.showCommand = in.U32(0x3C);
  std::size_t pos = kHeaderSize;
  if (flags & kHasLinkTargetIdList) {
    if (!in.Has(pos, 2)) return Fail(error, "item id list is cut off");
    const std::size_t size = in.U16(pos);
    if (!in.Has(pos + 2, size)) return Fail(error, "item id list is cut off");
    // The list's contents are not used; its length is enough to step over it.
    pos += 2 + size;
  }
  if (flags & kHasLinkInfo) {
    if (!DecodeLinkInfo(in, pos, pos, link, error)) return false;
  }
  const bool unicode = (flags & kIsUnicode) != 0;
  std::string ignored;
  // In file order. Strings without a place in ShellLinkData are still decoded, since that is what
  // moves pos to the next one.
  const std::uint32_t stringFlags[] = {kHasName, kHasRelativePath, kHasWorkingDir, kHasArguments, kHasIconLocation};
  for (std::uint32_t flag : stringFlags) {
    if (!(flags & flag)) continue;
    if (!DecodeString(in, pos, unicode, flag == kHasName ? link.description : ignored, error)) return false;
  }
  return true;
}

}  // namespace platform
