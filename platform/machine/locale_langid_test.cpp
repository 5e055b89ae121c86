/*
 * Checks the name mapping on fixed names, then the two environment queries under controlled
 * variables. Those variables belong to the whole test process, so the fixture saves and clears
 * them before the test and puts them back afterwards.
 */
#include "platform/machine/locale_langid.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Some identifiers are given in decimal: 1040 is 0x0410, 1046 is 0x0416 and 2070 is 0x0816.
TEST(LangIdFromLocaleName, MapsCommonLocales) {
  const struct {
    const char* locale;
    std::uint16_t id;
  } cases[] = {
      {"it_IT", 0x0410},          {"it_IT.UTF-8", 1040},      {"pt_BR.UTF-8", 1046},
      {"pt_PT@euro", 2070},       {"pt_PT.ISO-8859-1@euro", 0x0816}, {"es_ES.UTF-8", 0x0c0a},
      {"en_US.UTF-8", 0x0409},    {"en_GB", 0x0809},          {"de_AT", 0x0c07},
      {"fr_CA", 0x0c0c},          {"it_CH", 0x0810},          {"pt", 0x0416},
      {"it_XX", 0x0410},          {"de-DE", 0x0407},          {"EN_us", 0x0409},
      {"C", 0x0409},              {"POSIX", 0x0409},          {"C.UTF-8", 0x0409},
      {"", 0x0409},               {"xx_YY", 0x0409},          {"_", 0x0409},
  };
  for (const auto& c : cases) EXPECT_EQ(LangIdFromLocaleName(c.locale), c.id) << c.locale;
}

class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = ::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to an empty string, so that
      // TearDown can restore either state. The copy is made before unsetenv can invalidate value.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) ::setenv(kNames[i], saved_[i]->c_str(), 1);
      else ::unsetenv(kNames[i]);
    }
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

// The settings add up, so the order of the steps matters. LC_MESSAGES moves only the user
// language, and LC_ALL then overrides both. Once LC_ALL is empty, LC_CTYPE decides again and gives
// 1040.
TEST_F(LocaleEnvironment, SystemLanguageFollowsTheCharacterLocale) {
  EXPECT_EQ(GetSystemDefaultLangID(), 0x0409);
  ::setenv("LANG", "pt_BR.UTF-8", 1);
  EXPECT_EQ(GetSystemDefaultLangID(), 1046);
  ::setenv("LC_CTYPE", "it_IT.UTF-8", 1);
  EXPECT_EQ(GetSystemDefaultLangID(), 1040);
  ::setenv("LC_MESSAGES", "es_ES.UTF-8", 1);
  EXPECT_EQ(GetSystemDefaultLangID(), 1040);
  EXPECT_EQ(GetUserDefaultLangID(), 0x0c0a);
  ::setenv("LC_ALL", "pt_PT.UTF-8", 1);
  EXPECT_EQ(GetSystemDefaultLangID(), 2070);
  EXPECT_EQ(GetUserDefaultLangID(), 2070);
  ::setenv("LC_ALL", "", 1);  // empty counts as unset
  EXPECT_EQ(GetSystemDefaultLangID(), 1040);
}

}  // namespace
}  // namespace platform
