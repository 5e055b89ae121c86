/*
 * Checks the variant table by index, then the two ways of finding a variant from text: key names
 * match by prefix in either letter case, while Speller values are searched for an exactly spelled
 * name at any position.
 */
#include "langdefault/catalog/variant_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(VariantNames, KeyNamesAndSuffixesByIndex) {
  struct Case {
    int variant;
    const char* keyName;  // null: not a variant
    const char* display;
    const char* setting;
  } cases[] = {
      {0, "Normal", "", "\\Normal"},
      {1, "Concise", " Concise", "\\Concise"},
      {2, "Complete", " Complete", "\\Complete"},
      {3, "Medical", " Medical", "\\Medical"},
      {4, "Legal", " Legal", "\\Legal"},
      {-1, nullptr, "", "\\Normal"},
      {5, nullptr, "", "\\Normal"},
      {1000, nullptr, "", "\\Normal"},
  };
  for (const Case& c : cases) {
    // The null cases need the pointer itself compared; the names are compared as text, since equal
    // literals need not share an address.
    if (c.keyName == nullptr) {
      EXPECT_EQ(GetVariantKeyName(c.variant), nullptr) << c.variant;
    } else {
      EXPECT_STREQ(GetVariantKeyName(c.variant), c.keyName);
    }
    // The result is a std::string_view, so comparing it with a char pointer compares the
    // characters.
    EXPECT_EQ(GetVariantDisplaySuffix(c.variant), c.display) << c.variant;
    EXPECT_EQ(GetVariantSettingSuffix(c.variant), c.setting) << c.variant;
  }
}

TEST(VariantNames, KeyNamesMatchByPrefixWithoutCase) {
  struct Case {
    const char* keyName;
    int variant;
  } cases[] = {
      {"Normal", 0},   {"NORMAL", 0},   {"normalized", 0}, {"Concise", 1}, {"CONCISE", 1},
      {"Complete", 2}, {"Comp", -1},    {"Medical", 3},    {"Med", -1},    {"Legal", 4},
      {"Legalese", 4}, {"legal", 4},    {"Custom", -1},    {"Clients", -1}, {"", -1},
      {"Norma", -1},   {"xNormal", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(GetVariantIndex(c.keyName), c.variant) << c.keyName;
}

TEST(VariantNames, SettingsNameTheirVariantCaseSensitively) {
  struct Case {
    // A std::string, so that text after a NUL counts: in the last two cases, 11 characters each,
    // "Le", NUL, "gal" is not "Legal" and gives Normal, while a NUL before the backslash leaves
    // "Legal" whole and gives 4.
    std::string setting;
    int variant;
  } cases[] = {
      {"1031\\Legal", 4},
      {"1031\\legal", 0},
      {"1031", 0},
      {"", 0},
      {"1033\\Normal", 0},
      {"2057\\Concise", 1},
      {"1033\\Complete", 2},
      {"3082\\Medical", 3},
      {"3082\\LEGAL", 0},
      {"Medical", 3},
      {"1033\\Legal\\Concise", 1},   // searched for in index order, not text order
      {"1033\\LegalNormal", 0},
      {std::string("1033\\Le\0gal", 11), 0},
      {std::string("1033\0\\Legal", 11), 4},
  };
  for (const Case& c : cases) EXPECT_EQ(GetVariantFromSetting(c.setting), c.variant) << c.setting;
}

}  // namespace
