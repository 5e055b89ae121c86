#include "proofreg/named_value.h"

#include <string_view>

#include "platform/registry/registry.h"

namespace {

struct NameToken {
  const char* token;
  const char* name;
};

constexpr NameToken kNameTokens[] = {
    {"~ID", "Inflectional Dictionary"}, {"~SD", "Suggest Dictionary"},
    {"~SO", "Suggest Options"},         {"~ST", "Suggest Time"},
    {"~HD", "Hyphenation Dictionary"},  {"~UD", "User Dictionary"},
};

struct DwordLiteral {
  const char* text;
  std::uint32_t value;
};

// The only literals the engines' setups ever used; others stay text.
constexpr DwordLiteral kDwordLiterals[] = {
    {"0xffffffff", 0xFFFFFFFFu},
    {"0x0000000f", 15u},
};

bool IsVerbatimText(const std::string& text) { return text == "HM" || text == "CEEWIN"; }

std::vector<std::uint8_t> StringData(const std::string& text) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  return data;
}

std::vector<std::uint8_t> DwordData(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

}  // namespace

bool IsNamedValueKey(const std::string& upperSubKey) {
  // Both names hold a G ("LANGUAGE" at 3 and 6, "MORPHOLOGIC" at 8), which a
  // key path seldom does: the path is searched once for that letter, and
  // each one found is looked at in those places (a kit may hold thousands of
  // keys).
  const std::string_view path(upperSubKey);
  for (std::size_t g = path.find('G'); g != std::string_view::npos; g = path.find('G', g + 1)) {
    if (g >= 3 && path[g - 3] == 'L' && path.compare(g - 3, 8, "LANGUAGE") == 0) return true;
    if (g >= 8 && path[g - 8] == 'M' && path.compare(g - 8, 11, "MORPHOLOGIC") == 0) return true;
  }
  return false;
}

std::string NamedValueName(const std::string& token) {
  for (const NameToken& entry : kNameTokens) {
    if (token == entry.token) return entry.name;
  }
  return token;
}

NamedValue MakeNamedValue(const std::string& token, const std::string& text, const std::string& folder) {
  NamedValue value;
  value.name = NamedValueName(token);
  for (const DwordLiteral& literal : kDwordLiterals) {
    if (text == literal.text) {
      value.type = platform::REG_DWORD;
      value.data = DwordData(literal.value);
      return value;
    }
  }
  value.type = platform::REG_SZ;
  value.data = StringData(IsVerbatimText(text) ? text : folder + text);
  return value;
}
