/*
 * Checks the name table and the names built from it against a list kept in this test. The fixture
 * installs one program's resources as the source of strings, and single tests then switch to the
 * other program, to a loaded language module or to resources without strings. Since names depend
 * on that shared source, TearDown sets it back after each test.
 */
#include "langdefault/catalog/language_names.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/res/module.h"
#include "platform/res/test_fixtures.h"
#include "resources/embedded_resources.h"

namespace {

// One expected row: the string id, the LCID it names and the English text both programs must hold
// for it.
struct NamedLanguage {
  std::uint32_t stringId;
  int lcid;
  const char* english;
};

// Written out independently of the resource headers, so a wrong number in
// either place shows.
constexpr NamedLanguage kNamedLanguages[] = {
    {135, 1033, "English (United States)"}, {136, 2057, "English (United Kingdom)"},
    {137, 2058, "Spanish (Mexican)"},        {138, 2060, "French (Belgian)"},
    {139, 2064, "Italian (Swiss)"},          {140, 2067, "Dutch (Belgian)"},
    {141, 3081, "English (Australian)"},     {142, 4105, "English (Canadian)"},
    {143, 4106, "Spanish (Guatemala)"},      {144, 4108, "French (Swiss)"},
    {145, 3082, "Spanish (Modern Sort)"},    {146, 2070, "Portuguese (Standard)"},
    {147, 1046, "Portuguese (Brazilian)"},   {148, 1029, "Czech"},
    {149, 1036, "French (Standard)"},        {150, 3084, "French (Canadian)"},
    {151, 1031, "German (Standard)"},        {152, 2055, "German (Swiss)"},
    {153, 3079, "German (Austrian)"},        {154, 4103, "German (Luxembourg)"},
    {155, 1040, "Italian (Standard)"},       {156, 1041, "Japanese"},
    {157, 1042, "Korean"},                   {158, 1043, "Dutch (Standard)"},
    {159, 19, "Dutch Preferred"},            {160, 1030, "Danish"},
    {161, 1053, "Swedish"},                  {162, 1034, "Spanish (Traditional Sort)"},
    {163, 1044, "Norwegian (Bokmal)"},       {164, 2068, "Norwegian (Nynorsk)"},
    {165, 1035, "Finnish"},                  {166, 1027, "Catalan"},
    {167, 1049, "Russian"},                  {168, 1051, "Slovak"},
    {169, 1055, "Turkish"},                  {170, 1057, "Indonesian"},
    {171, 1060, "Slovenian"},                {172, 1069, "Basque"},
    {173, 1078, "Afrikaans"},                {174, 1086, "Malaysian"},
    {175, 1038, "Hungarian"},                {176, 1039, "Icelandic"},
    {177, 1045, "Polish"},                   {178, 1032, "Greek"},
    {179, 5127, "German (Liechtenstein)"},   {180, 5129, "English (New Zealand)"},
    {181, 5130, "Spanish (Costa Rica)"},     {182, 5132, "French (Luxembourg)"},
    {183, 6153, "English (Ireland)"},        {184, 6154, "Spanish (Panama)"},
    {185, 7177, "English (South Africa)"},   {186, 7178, "Spanish (Dominican Republic)"},
    {187, 8201, "English (Jamaica)"},        {188, 8202, "Spanish (Venezuela)"},
    {189, 9225, "English (Caribbean)"},      {190, 9226, "Spanish (Columbia)"},
    {191, 10250, "Spanish (Peru)"},          {192, 11274, "Spanish (Argentina)"},
    {193, 12298, "Spanish (Ecuador)"},       {194, 13322, "Spanish (Chile)"},
    {195, 14346, "Spanish (Uruguay)"},       {196, 15370, "Spanish (Paraguay)"},
};

// Sets the program's resources first and then makes the program module the source of strings. It
// returns void because ASSERT_TRUE needs that; a failure leaves this helper only, and the calling
// test goes on.
void UseProgramResources(std::span<const std::uint8_t> res) {
  ASSERT_TRUE(platform::SetProgramResources(res.data(), res.size()));
  platform::SetResourceSource(platform::ProgramModule());
}

class LanguageNamesTest : public ::testing::Test {
 protected:
  void SetUp() override { UseProgramResources(resources::LexinstallResourceData()); }
  void TearDown() override {
    // The source is moved off the loaded module before that module is freed, so it never refers to
    // a freed one.
    platform::SetResourceSource(platform::ProgramModule());
    if (module_ != nullptr) platform::FreeLibrary(module_);
  }
  // A member and not a local, so that TearDown still frees the module when an ASSERT ends the test
  // early.
  platform::HMODULE module_ = nullptr;
};

// The name starts with other text, so a result that was appended and not replaced would show.
std::string NameOf(int lcid, int variant) {
  std::string name = "left over";
  GetLanguageName(lcid, variant, name);
  return name;
}

// Equal sizes, a successful lookup of every expected LCID and no LCID listed twice together prove
// that the table holds exactly these languages.
TEST_F(LanguageNamesTest, TableHasTheSixtyTwoLanguagesByStringId) {
  ASSERT_EQ(LanguageNameTable().size(), std::size(kNamedLanguages));
  std::set<int> lcids;
  for (const NamedLanguage& language : kNamedLanguages) {
    EXPECT_EQ(GetLanguageNameStringId(language.lcid), language.stringId) << language.lcid;
    lcids.insert(language.lcid);
  }
  EXPECT_EQ(lcids.size(), std::size(kNamedLanguages)) << "an LCID is listed twice";
  // Values that must have no name: zero, a small number, an LCID without a string, and two that
  // would pass for 1033 if only the low 16 bits or the absolute value were compared.
  for (int unnamed : {0, 1, 1061, 1033 + 65536, -1033}) {
    EXPECT_EQ(GetLanguageNameStringId(unnamed), 0u) << unnamed;
  }
}

// Every language is looked up in the resources of each program, so a string that differs or is
// absent in just one of them is found.
TEST_F(LanguageNamesTest, BothProgramsNameEveryLanguageInEnglish) {
  for (auto res : {resources::LexinstallResourceData(), resources::DictpickResourceData()}) {
    UseProgramResources(res);
    for (const NamedLanguage& language : kNamedLanguages) {
      EXPECT_EQ(NameOf(language.lcid, 0), language.english) << language.lcid;
    }
  }
}

TEST_F(LanguageNamesTest, VariantsAddTheirSuffixAndUnnamedLanguagesShowTheirDigits) {
  // Variants 5, 7 and -1 add no suffix, the same as Normal. LCID 0 has no name, so even the pair
  // of the empty setting gives a text, 0.
  struct Case {
    int lcid;
    int variant;
    const char* name;
  } cases[] = {
      {1033, 0, "English (United States)"},
      {3082, 4, "Spanish (Modern Sort) Legal"},
      {1061, 1, "1061 Concise"},
      {1061, 0, "1061"},
      {19, 0, "Dutch Preferred"},
      {2057, 2, "English (United Kingdom) Complete"},
      {1031, 3, "German (Standard) Medical"},
      {1033, 5, "English (United States)"},
      {1033, 7, "English (United States)"},
      {1033, -1, "English (United States)"},
      {0, -1, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameOf(c.lcid, c.variant), c.name) << c.lcid << "/" << c.variant;
}

TEST_F(LanguageNamesTest, ALoadedModuleTranslatesTheNames) {
  module_ = platform::LoadLibraryFromHostPath(std::string(LEX_MODULES_DIR) + "/1040.DLL");
  ASSERT_NE(module_, nullptr);
  ASSERT_TRUE(platform::SetResourceSource(module_));
  EXPECT_EQ(NameOf(1033, 0), "Inglese (Stati Uniti)");
  // Only the language part comes from the module; the suffix Legal stays as it is.
  EXPECT_EQ(NameOf(3082, 4), "Spagnolo (ordinamento moderno) Legal");
  EXPECT_EQ(NameOf(1061, 0), "1061");
  // The module is still loaded here, so the return to English shows that the chosen source
  // decides, not which modules are in memory.
  platform::SetResourceSource(platform::ProgramModule());
  EXPECT_EQ(NameOf(1033, 0), "English (United States)");
}

// The lookup still finds a string id for 1033, but the load fails, so this reaches the digits by
// the second condition and not by an unknown LCID.
TEST_F(LanguageNamesTest, ASourceWithoutTheNameStringsShowsDigitsNotEmptyNames) {
  platform::testing::Bytes res = platform::testing::ResFileStart();
  UseProgramResources(res);
  EXPECT_EQ(NameOf(1033, 0), "1033");
  EXPECT_EQ(NameOf(1036, 4), "1036 Legal");
  // With empty names in place of digits, these two languages would be the same text and could not
  // be told apart.
  EXPECT_NE(NameOf(1031, 0), NameOf(1036, 0));
}

}  // namespace
