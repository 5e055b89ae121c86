/*
 * Exercises CLanguageChooser against temporary machine images: each test builds the hive text,
 * loads a chooser from it and compares choices, availability and selection with fixed
 * expectations. The image has to exist before Load, since the installed tools and stored settings
 * are read from it. Tests that call Write read the values back through the registry, so the stored
 * bytes are checked as well as the chooser's own state. A last test, which needs no image, pins
 * the control IDs of the dialog rows.
 */
#include "langdefault/language_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <string>
#include <vector>

#include "langdefault/catalog/language_names.h"
#include "langdefault/chooser_controls.h"
#include "langdefault/language_test_image.h"

namespace {

using langtest::kExcelUser;
using langtest::kPowerPointUser;
using langtest::kAccess;
using langtest::kOutlookUser;
using langtest::AllClients;
using langtest::Clients;
using langtest::HiveKey;
using langtest::Join;
using langtest::Speller;
using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using Names = std::vector<std::string>;


// Every application's key with a value, so that each reads something.
std::string AllUserSettings(const char* excel, const char* outlook, std::uint32_t powerPoint) {
  // Access is not in this text because its setting lies under HKEY_LOCAL_MACHINE; a test that
  // wants Access available adds kAccess to the system keys itself.
  return Join({HiveKey(kExcelUser).String("Speller", excel), HiveKey(kOutlookUser).String("Speller", outlook),
               HiveKey(kPowerPointUser).Dword("Language ID", powerPoint)});
}

// Expected choices are English display names, so the name resources are set before each test body.
// An image is a local of the body and is already destroyed when TearDown flushes the registry
// cache, which keeps its keys from reaching the next test.
class LanguageChooserTest : public ::testing::Test {
 protected:
  void SetUp() override { langtest::UseEnglishNames(); }
  void TearDown() override { platform::RegistryFlushCache(); }
};

// Excel and Outlook store a variant with the language, so they are offered all six tools. Access
// and PowerPoint store a bare LCID and get just the two Normal ones: Czech and German drop out
// entirely, as they are installed only as Concise and Complete.
TEST_F(LanguageChooserTest, OffersEveryVariantToExcelAndOutlookAndNormalOnlyToAccessAndPowerPoint) {
  platform::testing::TestImage image(Join({AllClients(), Speller(1036, "LEGAL"), Speller(1033, "NORMAL"),
                                           Speller(1033, "MEDICAL"), Speller(1029, "CONCISE"),
                                           Speller(1036, "NORMAL"), Speller(1031, "COMPLETE"),
                                           HiveKey(kAccess).Dword("Language ID", 1036)}),
                                     AllUserSettings("1033\\Medical", "1029\\Concise", 1033));
  CLanguageChooser chooser;
  chooser.Load();
  // The tools are registered in a mixed order on purpose; this is the sorted order the chooser has
  // to produce, and the selections below are indexes into it.
  const Names allVariants = {"Czech Concise",           "English (United States)", "English (United States) Medical",
                             "French (Standard)",       "French (Standard) Legal", "German (Standard) Complete"};
  const Names normalOnly = {"English (United States)", "French (Standard)"};
  // Selection is a zero-based index into that application's own list. The stored 1033\Medical is
  // entry 2 of allVariants, while Access's 1036 is entry 1 of normalOnly.
  struct Case {
    ZeziviApp app;
    Names choices;
    LanguageSetting current;
    int selection;
  } cases[] = {
      {ZeziviApp::Excel, allVariants, {"English (United States) Medical", 1033, 3}, 2},
      {ZeziviApp::Outlook, allVariants, {"Czech Concise", 1029, 1}, 0},
      {ZeziviApp::PowerPoint, normalOnly, {"English (United States)", 1033, 0}, 0},
      {ZeziviApp::Access, normalOnly, {"French (Standard)", 1036, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.app));
    EXPECT_EQ(chooser.Choices(c.app), c.choices);
    EXPECT_TRUE(chooser.IsAvailable(c.app));
    EXPECT_EQ(chooser.Current(c.app).name, c.current.name);
    EXPECT_TRUE(chooser.Current(c.app).SameLanguage(c.current));
    EXPECT_EQ(chooser.Selection(c.app), c.selection);
    // The plain names and the detailed choices have to run in parallel, so their sizes are
    // compared before the entries.
    ASSERT_EQ(chooser.ChoiceDetails(c.app).size(), c.choices.size());
    for (const LanguageChoice& choice : chooser.ChoiceDetails(c.app)) {
      std::string name;
      // Naming the LCID and variant again shows that each entry's numbers belong to its text,
      // which a sort of the names alone would break.
      GetLanguageName(choice.lcid, choice.variant, name);
      EXPECT_EQ(choice.name, name);
    }
  }
  EXPECT_FALSE(chooser.IsChanged());
}

// One language is installed in all five variants, so a refusal here can come only from the
// application's limits and not from a missing tool.
TEST_F(LanguageChooserTest, AccessAndPowerPointRefuseEveryVariantButNormal) {
  platform::testing::TestImage image(Join({AllClients(), Speller(2057, "NORMAL"), Speller(2057, "CONCISE"),
                                           Speller(2057, "COMPLETE"), Speller(2057, "MEDICAL"),
                                           Speller(2057, "LEGAL"), HiveKey(kAccess).Dword("Language ID", 2057)}),
                                     AllUserSettings("2057\\Normal", "2057\\Normal", 2057));
  CLanguageChooser chooser;
  chooser.Load();
  for (ZeziviApp app : {ZeziviApp::Access, ZeziviApp::PowerPoint}) {
    EXPECT_EQ(chooser.Choices(app), Names{"English (United Kingdom)"});
    for (const char* suffix : {" Concise", " Complete", " Medical", " Legal"}) {
      EXPECT_FALSE(chooser.Choose(app, std::string("English (United Kingdom)") + suffix)) << suffix;
      // A refused Choose has to leave the current language alone, so the variant is still the
      // Normal (0) that was loaded.
      EXPECT_EQ(chooser.Current(app).variant, 0);
    }
  }
  for (ZeziviApp app : {ZeziviApp::Excel, ZeziviApp::Outlook}) {
    EXPECT_EQ(chooser.Choices(app).size(), 5u);
    EXPECT_TRUE(chooser.Choose(app, "English (United Kingdom) Legal"));
    EXPECT_EQ(chooser.Current(app).variant, 4);
  }
}

// The chooser's cases where rows are disabled or a fallback is shown, and
// what OK then writes.
struct OpenCase {
  const char* what;
  // Goes into the machine hive: clients, spelling tools and Access's setting. The user keys hold
  // the settings of the other three.
  std::string systemKeys;
  std::string userKeys;
  std::array<bool, 4> available;  // by ZeziviApp: Excel, PowerPoint, Access, Outlook
  // Compared only when Excel is available; the other cases leave it empty.
  LanguageSetting excel;
  std::string excelWritten;  // "Speller" after Write; empty: not written
};

TEST_F(LanguageChooserTest, DisablesUnavailableApplicationsAndWritesOnlyTheOthers) {
  // An application needs three things to be enabled: an entry in the client list, a stored setting
  // and an installed language it can use. Each case takes one away, except the last, where Excel's
  // stored 1031\Legal is gone and Czech Legal replaces it, although 1036 is registered first. The
  // written lengths count the terminating NUL: 1031\Normal is 11 characters, hence 12 bytes.
  const OpenCase cases[] = {
      {"no spelling tool", AllClients(), AllUserSettings("1033\\Normal", "1033\\Normal", 1033),
       {false, false, false, false}, {}, ""},
      {"no client list", Join({Speller(1033, "NORMAL"), HiveKey(kAccess).Dword("Language ID", 1033)}),
       AllUserSettings("1033\\Normal", "1033\\Normal", 1033), {false, false, false, false}, {}, ""},
      {"a client without keys", Join({AllClients(), Speller(1033, "NORMAL"), Speller(1031, "NORMAL")}),
       Join({HiveKey(kExcelUser).String("Speller", "1031\\Normal")}), {true, false, false, false},
       {"German (Standard)", 1031, 0}, std::string("1031\\Normal", 12)},
      {"not a client, though its keys exist",
       Join({Clients({"C:\\Zezivi\\Office\\OUTLOOK.EXE", "C:\\Zezivi\\Office\\MSACCESS.EXE"}),
             Speller(1033, "NORMAL"), HiveKey(kAccess).Dword("Language ID", 1033)}),
       AllUserSettings("1033\\Normal", "1033\\Normal", 1033), {false, false, true, true}, {}, ""},
      {"stored language no longer installed: the first installed one",
       Join({AllClients(), Speller(1036, "NORMAL"), Speller(1029, "LEGAL")}),
       AllUserSettings("1031\\Legal", "1036\\Normal", 1036), {true, true, false, true},
       {"Czech Legal", 1029, 4}, std::string("1029\\Legal", 11)},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform::testing::TestImage image(c.systemKeys, c.userKeys);
    // Both hive files are captured before the chooser is loaded, so a write made by Load would
    // show up as well as one made by Write.
    const std::string userBefore = image.ReadFile("user.reg");
    const std::string systemBefore = image.ReadFile("system.reg");
    CLanguageChooser chooser;
    chooser.Load();
    for (ZeziviApp app : kAppWriteOrder) {
      // The cast relies on the array following the enum's order, which differs from
      // kAppRefreshOrder.
      const bool available = c.available[static_cast<std::size_t>(app)];
      EXPECT_EQ(chooser.IsAvailable(app), available) << static_cast<int>(app);
      if (!available) {
        EXPECT_EQ(chooser.Current(app).name, "");
        EXPECT_EQ(chooser.Current(app).lcid, 0);
        EXPECT_EQ(chooser.Current(app).variant, -1);
        EXPECT_EQ(chooser.Selection(app), -1);
        // An unavailable application may still have choices listed, and even a listed name has to
        // be refused. The empty string stands in when there is no first entry to take.
        EXPECT_FALSE(chooser.Choose(app, chooser.Choices(app).empty() ? "" : chooser.Choices(app).front()));
      }
    }
    if (c.available[0]) {
      EXPECT_EQ(chooser.Current(ZeziviApp::Excel).name, c.excel.name);
      EXPECT_TRUE(chooser.Current(ZeziviApp::Excel).SameLanguage(c.excel));
      // Selection is cast to an index without a test for -1, which holds only because this block
      // runs for an available Excel.
      EXPECT_EQ(chooser.Choices(ZeziviApp::Excel)[static_cast<std::size_t>(chooser.Selection(ZeziviApp::Excel))],
                c.excel.name);
    }
    // A fallback counts as the opening language, so showing Czech Legal in place of the stored
    // German is not a change.
    EXPECT_FALSE(chooser.IsChanged());
    // Write is called although nothing was chosen: in the fallback case it still has to replace
    // the stored 1031\Legal with 1029\Legal.
    chooser.Write();
    platform::RegistryFlushCache();
    const langtest::StoredValue excel = langtest::ReadStored(HKEY_CURRENT_USER, kExcelUser, "Speller");
    if (c.excelWritten.empty()) {
      // Unchanged files can be demanded only when all four are unavailable. Where Access and
      // Outlook are enabled, Write may store their values even though Excel's is left out.
      if (std::none_of(c.available.begin(), c.available.end(), [](bool a) { return a; })) {
        // Nothing at all is written: both hives keep every byte.
        EXPECT_EQ(image.ReadFile("user.reg"), userBefore);
        EXPECT_EQ(image.ReadFile("system.reg"), systemBefore);
      }
    } else {
      EXPECT_EQ(excel.data, c.excelWritten);
    }
  }
}

TEST_F(LanguageChooserTest, AChoiceIsWrittenAndCountsAsAChange) {
  platform::testing::TestImage image(Join({AllClients(), Speller(1033, "NORMAL"), Speller(1033, "LEGAL"),
                                           HiveKey(kAccess).Dword("Language ID", 1033)}),
                                     AllUserSettings("1033\\Normal", "1033\\Normal", 1033));
  CLanguageChooser chooser;
  chooser.Load();
  EXPECT_TRUE(chooser.Choose(ZeziviApp::Outlook, "English (United States) Legal"));
  EXPECT_EQ(chooser.Current(ZeziviApp::Outlook).lcid, 1033);
  EXPECT_EQ(chooser.Current(ZeziviApp::Outlook).variant, 4);
  // Opened keeps the language found at Load while Current follows the choice; the difference
  // between them is what IsChanged reports.
  EXPECT_EQ(chooser.Opened(ZeziviApp::Outlook).variant, 0);
  EXPECT_TRUE(chooser.IsChanged());
  chooser.Write();
  EXPECT_EQ(langtest::ReadStored(HKEY_CURRENT_USER, kOutlookUser, "Speller").data,
            std::string("1033\\Legal", 11));
  // Excel was not touched, so its value has to come through the same Write unaltered.
  EXPECT_EQ(langtest::ReadStored(HKEY_CURRENT_USER, kExcelUser, "Speller").data,
            std::string("1033\\Normal", 12));
  // Access's value is four bytes, low byte first: 1033 is 0x0409, stored as 09 04 00 00.
  EXPECT_EQ(langtest::ReadStored(HKEY_LOCAL_MACHINE, kAccess, "Language ID").data, langtest::DwordBytes(1033));

  // Choosing the opening language again is no change.
  EXPECT_TRUE(chooser.Choose(ZeziviApp::Outlook, "English (United States)"));
  // The comparison is with the language at opening, not the one last written: Legal has been
  // stored by now, yet going back to Normal reports no change.
  EXPECT_FALSE(chooser.IsChanged());
}

TEST_F(LanguageChooserTest, RefusesNamesItDoesNotOfferOrNoLongerFinds) {
  platform::testing::TestImage image(Join({AllClients(), Speller(1033, "NORMAL"), Speller(1036, "NORMAL")}),
                                     AllUserSettings("1033\\Normal", "1033\\Normal", 1033));
  CLanguageChooser chooser;
  chooser.Load();
  const struct {
    const char* what;
    std::string name;
  } refused[] = {
      {"another letter case", "english (united states)"},
      {"a prefix", "English"},
      {"a language not installed", "German (Standard)"},
      {"empty", ""},
  };
  for (const auto& r : refused) {
    // Names have to match exactly here, unlike in a --set request, where letter case may differ.
    EXPECT_FALSE(chooser.Choose(ZeziviApp::Excel, r.name)) << r.what;
    EXPECT_EQ(chooser.Current(ZeziviApp::Excel).lcid, 1033) << r.what;
  }
  // French goes between opening and choosing: the setting stays as it was.
  image.SetSystemValue("SOFTWARE\\ZIVUDUVAD\\SHARED TOOLS\\PROOFING TOOLS\\SPELLING\\1036\\NORMAL", "Engine", "");
  // Emptying the Engine value is enough for the tool to stop counting as installed. The flush
  // comes before Choose so that the chooser meets the altered registry.
  platform::RegistryFlushCache();
  // French was installed at Load, so the refusal shows that Choose looks at the installed tools
  // again.
  EXPECT_FALSE(chooser.Choose(ZeziviApp::Excel, "French (Standard)"));
  EXPECT_EQ(chooser.Current(ZeziviApp::Excel).lcid, 1033);
}

TEST_F(LanguageChooserTest, ListsInTheComboBoxsOrder) {
  // Digits before letters, letter case ignored, variants after their language.
  platform::testing::TestImage image(Join({AllClients(), Speller(3082, "NORMAL"), Speller(1061, "CONCISE"),
                                           Speller(1043, "NORMAL"), Speller(1031, "LEGAL"),
                                           Speller(1031, "NORMAL"), Speller(1061, "NORMAL")}),
                                     AllUserSettings("1061\\Normal", "1031\\Normal", 1043));
  CLanguageChooser chooser;
  chooser.Load();
  // LCID 1061 has no name in these resources and is shown by its number, which is why it sorts
  // ahead of the letters.
  EXPECT_EQ(chooser.Choices(ZeziviApp::Outlook),
            (Names{"1061", "1061 Concise", "Dutch (Standard)", "German (Standard)", "German (Standard) Legal",
                   "Spanish (Modern Sort)"}));
  // The select-string rule finds the language itself before its variants.
  EXPECT_EQ(chooser.Selection(ZeziviApp::Excel), 0);
  // German (Standard) is entry 3 and its Legal variant entry 4; a search that took the variant
  // first would give 4.
  EXPECT_EQ(chooser.Selection(ZeziviApp::Outlook), 3);
  // PowerPoint's list lacks the Concise and Legal entries, so Dutch moves up from index 2 to 1.
  EXPECT_EQ(chooser.Selection(ZeziviApp::PowerPoint), 1);
}

TEST(ChooserControlsTest, EachRowHasItsOwnControls) {
  std::vector<int> ids;
  for (ZeziviApp app : kChooserRowOrder) {
    const ChooserControls c = GetChooserControls(app);
    ids.insert(ids.end(), {c.label, c.combo, c.edit, c.spin});
  }
  // Four IDs per row, in the order label, combo, edit, spin. The combo IDs run 1030, 1031, 1029,
  // 1028, so they cannot be derived from the row number by a fixed offset.
  EXPECT_EQ(ids, (std::vector<int>{1010, 1030, 1019, 1020, 1011, 1031, 1021, 1022, 1012, 1029, 1023, 1024, 1013,
                                   1028, 1025, 1026}));
}

}  // namespace
