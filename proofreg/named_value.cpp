#include "proofreg/named_value.h"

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
  return upperSubKey.find("MORPHOLOGIC") != std::string::npos ||
         upperSubKey.find("LANGUAGE") != std::string::npos;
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
