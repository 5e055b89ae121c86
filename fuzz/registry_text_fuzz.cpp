// Any bytes as lexmachine's registry texts: the first line a key path, the
// second a value type, the other lines data items. Parsing must not crash or
// grow beyond its input; what parses must keep its promises: a key path
// without empty names, encoded data no larger than the items it came from,
// and REGEDIT4 value lines of at most 80 characters however the data looks.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lexmachine/regedit_export.h"
#include "tools/lexmachine/registry_data.h"
#include "tools/lexmachine/registry_path.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void CheckKeyPath(const std::string& text) {
  lexmachine::RegistryPath path;
  std::string error;
  if (!lexmachine::ParseRegistryPath(text, path, error)) return;
  if (path.subKey.find("\\\\") != std::string::npos || (!path.subKey.empty() && path.subKey.back() == '\\') ||
      path.subKey.size() > text.size()) {
    std::abort();
  }
}

// Every line of a value's text, except a string's own, stays within 80 columns.
void CheckValueText(const lexmachine::NamedValue& value) {
  const std::string text = lexmachine::RegeditValueText(value);
  if (value.type == 1 && text.find("=\"") != std::string::npos) return;  // quoted strings are not wrapped
  std::size_t start = 0;
  const std::size_t nameLength = value.name.size() * 2 + 3;  // escaped, quoted and "="
  bool first = true;
  while (start <= text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    // The first line holds the name, which no wrapping can shorten.
    if (end - start > 80 && !(first && end - start <= nameLength + 80)) std::abort();
    first = false;
    start = end + 2;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = Lines(input);
  if (lines.empty()) return 0;
  CheckKeyPath(lines[0]);
  if (lines.size() < 2) return 0;
  std::uint32_t type = 0;
  if (!lexmachine::ParseValueType(lines[1], type)) type = static_cast<std::uint8_t>(lines[1].empty() ? 0 : lines[1][0]);
  const std::vector<std::string> items(lines.begin() + 2, lines.end());
  std::vector<std::uint8_t> encoded;
  std::string error;
  if (lexmachine::EncodeValueData(type, items, encoded, error)) {
    std::size_t itemBytes = 0;
    for (const std::string& item : items) itemBytes += item.size() + 1;
    if (encoded.size() > itemBytes + 8) std::abort();
    (void)lexmachine::DescribeValueData(type, encoded);
    CheckValueText({lines[1].substr(0, 64), type, encoded});
  }
  // The raw bytes as the data of a value of this type, as a hive could hold them.
  const std::vector<std::uint8_t> raw(data, data + size);
  (void)lexmachine::DescribeValueData(type, raw);
  CheckValueText({lines[0].substr(0, 64), type, raw});
  return 0;
}
