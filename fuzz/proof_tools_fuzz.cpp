// Any registration tree: the inventory must read it without crashing or
// hanging, keep only valid records, and its queries must agree with each
// other. Input lines "key|name|data" set REG_SZ values below the
// proofing-tools tree of HKEY_LOCAL_MACHINE; a line "!name" adds a value to
// Zezivi's spelling clients; "#key" creates an empty key below the tree.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/testing/test_image.h"
#include "platform/registry/registry.h"
#include "platform/res/module.h"
#include "platform/text/ansi.h"
#include "proofreg/proof_tool_inventory.h"
#include "proofreg/vendor_clients.h"
#include "resources/embedded_resources.h"

namespace {

// Lines past the 48th are dropped, which bounds the registry writes a single input can cause.
constexpr std::size_t kMostLines = 48;
const std::string kTree = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools";
const std::string kClients = kTree + "\\Spelling\\Vendor\\Clients";

// A trailing newline yields a last empty line: for "a\n" start reaches 2, equal to the size, and
// the loop still runs once more, giving "a" and "". Empty text gives one empty line, which Apply
// ignores.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size() && lines.size() < kMostLines) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// A key that cannot be created is skipped silently, since the input may name anything. Key and
// value names end at an embedded zero byte, being passed as C strings, while the data goes in at
// its full length.
void SetString(const std::string& key, const std::string& name, const std::string& data) {
  platform::HKEY handle = nullptr;
  std::uint32_t disposition = 0;
  if (platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, platform::KEY_WRITE,
                                nullptr, &handle, &disposition) != platform::ERROR_SUCCESS) {
    return;
  }
  // The size counts the terminating zero, as REG_SZ data should.
  platform::RegSetValueExA(handle, name.c_str(), 0, platform::REG_SZ,
                           reinterpret_cast<const std::uint8_t*>(data.c_str()),
                           static_cast<std::uint32_t>(data.size() + 1));
  platform::RegCloseKey(handle);
}

// The first character is tested before any bar, so "!a|b" is a client named "a|b". Otherwise only
// the first two bars split: "K|N|a|b" sets N to "a|b" below K, and a line with fewer bars does
// nothing. The "#" form creates its key by writing an empty default value.
void Apply(const std::string& line) {
  if (!line.empty() && line[0] == '!') return SetString(kClients, line.substr(1), "");
  if (!line.empty() && line[0] == '#') return SetString(kTree + "\\" + line.substr(1), "", "");
  const std::size_t first = line.find('|');
  const std::size_t second = first == std::string::npos ? first : line.find('|', first + 1);
  if (second == std::string::npos) return;
  SetString(kTree + "\\" + line.substr(0, first), line.substr(first + 1, second - first - 1),
            line.substr(second + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool resourcesSet = [] {
    const auto res = resources::LexinstallResourceData();
    return platform::SetProgramResources(res.data(), res.size());
  }();
  (void)resourcesSet;
  platform::testing::TestImage image;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : Lines(text)) Apply(line);

  CProofToolList all;
  EnumProofTools(all);
  for (const CProofTool& tool : all) {
    // SetString puts no limit on data length, so the inventory itself has to keep longer strings
    // out; 255 characters pass, 256 abort.
    if (!tool.IsValid() || tool.m_strEngine.size() > 255 || tool.m_strDictionary.size() > 255) std::abort();
  }
  std::vector<std::string> names;
  CProofToolList spellers;
  EnumSpellers(spellers, &names);
  if (names.size() != static_cast<std::size_t>(spellers.GetCount())) std::abort();
  if (CountSpellers() != spellers.GetCount() || spellers.GetCount() > all.GetCount()) std::abort();
  // Writing i + 1 < size keeps an empty list from wrapping below zero. Equal neighbours are
  // allowed.
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    if (platform::AnsiCompareNoCase(names[i], names[i + 1]) > 0) std::abort();
  }
  for (const CProofTool& tool : spellers) {
    // Tool number 0 marks a speller; each one listed must also be found by its language and
    // variant.
    if (tool.m_nTool != 0 || !IsSpellerInstalled(tool.m_nLanguage, tool.m_nVariant)) std::abort();
    if (!IsFileRegistered(tool.m_strEngine)) std::abort();
  }
  std::string path;
  // Finding no engine is a valid outcome, so the path is judged only on success.
  if (FindInstalledEngine(path, "MSSP232.DLL") && path.find("MSSP232.DLL") == std::string::npos) std::abort();
  IsVendorClient("EXCEL.EXE");
  return 0;
}
