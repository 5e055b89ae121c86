// Any bytes as a hive file: reading must not crash, hang or allocate beyond
// the input; the reader's fast steps must cut it exactly as its general steps
// do (the same fault, the same blocks); an undamaged hive must render back to
// exactly its bytes; and a hive changed with names and data made of the input
// must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry/hive.h"
#include "platform/registry/hive_reader.h"
#include "platform/registry/hive_value.h"

namespace {

std::u16string WidenPairs(std::string_view bytes) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size() && units.size() < 64; i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return units;
}

void ChangeAndReadBack(platform::Hive& hive, std::string_view input) {
  std::u16string name = WidenPairs(input.substr(0, 32));
  std::u16string keyName;
  for (char16_t u : name) {
    if (u != u'\\' && u != 0) keyName += u;
  }
  if (keyName.empty()) keyName = u"k";
  const std::uint32_t type = input.empty() ? 1 : static_cast<unsigned char>(input[0]) % 12;
  const std::vector<std::uint8_t> data(input.begin(), input.begin() + std::min<std::size_t>(input.size(), 200));
  platform::HiveKey* key = platform::Hive::Child(hive.Root(), keyName);
  if (!key) key = hive.AddChild(hive.Root(), keyName, 0x1d9f6a0d1c8a000ULL, &name);
  hive.SetValue(key, name, type, data, 0x1d9f6a0d1c8a000ULL);
  const std::string text = hive.Render();
  platform::Hive again = platform::Hive::Parse(text, "changed.reg");
  if (again.Damaged()) std::abort();
  const platform::HiveKey* readKey = platform::Hive::Child(again.Root(), keyName);
  const platform::HiveValue* value = readKey ? platform::Hive::Value(readKey, name) : nullptr;
  if (!value || value->type != type) std::abort();
  // A string written in string form gets its zero back; the data is the same.
  if (value->data != data) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  if (platform::DescribeHiveReading(text, platform::HiveReading::kFast) !=
      platform::DescribeHiveReading(text, platform::HiveReading::kLineByLine)) {
    std::abort();
  }
  platform::Hive hive = platform::Hive::Parse(text, "fuzz.reg");
  const std::string rendered = hive.Render();
  if (hive.Damaged()) return 0;
  if (rendered != text) std::abort();
  ChangeAndReadBack(hive, text.substr(text.size() > 40 ? text.size() - 40 : 0));
  return 0;
}
