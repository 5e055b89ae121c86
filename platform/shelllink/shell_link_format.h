// The binary shell link file (.lnk) that Windows' Explorer and Wine's shell
// read: a header, a LinkInfo naming the target by its local path, and a
// description. The writer makes the smallest file those readers accept; the
// reader understands what the writer makes plus the optional parts other
// writers add (an item-ID list, string data, extra blocks), and checks every
// length before it uses it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct ShellLinkData {
  std::string targetPath;   // ANSI, e.g. "C:\\Program Files\\Lexi\\LEXIPICKER.EXE"
  std::string description;  // ANSI; stored as UTF-16
  std::uint32_t driveType = 3;          // of the target's drive (DRIVE_FIXED)
  std::uint32_t driveSerialNumber = 0;
  std::uint32_t fileAttributes = 0x20;  // FILE_ATTRIBUTE_ARCHIVE
  std::uint32_t fileSize = 0;
  std::uint32_t showCommand = 1;        // SW_SHOWNORMAL
};

std::vector<std::uint8_t> EncodeShellLink(const ShellLinkData& link);

// Fills `link` from a link file's bytes. False, with the reason in `error`,
// when the bytes are not a shell link or a length points outside them.
bool DecodeShellLink(std::span<const std::uint8_t> bytes, ShellLinkData& link, std::string& error);

}  // namespace platform
