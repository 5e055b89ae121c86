// Decodes arbitrary window-name property bytes as a title: the first byte's
// low bit chooses UTF-8 (_NET_WM_NAME) or Latin-1 (WM_NAME), the rest is the
// property's value as an X server would hand it over.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/core/window_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string title = platform::WindowTitleFromProperty(bytes, (data[0] & 1) != 0);
  if (title.size() > platform::kWindowTitleMaxChars || title.find('\0') != std::string::npos) __builtin_trap();
  return 0;
}
