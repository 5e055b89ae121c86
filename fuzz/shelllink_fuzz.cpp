// Decodes arbitrary bytes as a shell link file; any result is fine, a crash,
// a hang or an out-of-bounds read is not.
#include <cstdint>
#include <span>
#include <string>

#include "platform/shelllink/shell_link_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::ShellLinkData link;
  std::string error;
  if (platform::DecodeShellLink(std::span(data, size), link, error)) {
    platform::ShellLinkData again;
    platform::DecodeShellLink(platform::EncodeShellLink(link), again, error);
  }
  return 0;
}
