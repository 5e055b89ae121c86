/*
 * Runs the default-language functions against registry images and compares what they return or
 * store. A TestImage takes the machine's keys first and the user's keys second, as text put
 * together by the langtest helpers, and stays in scope during the calls it serves. Reads go
 * through Read, which packs the return value and the three outputs into one Setting, so a single
 * comparison covers them all. Writes are checked with ReadStored and KeyExists, independently of
 * the reading code, except in the round-trip test. The refresh tests exercise both directions
 * together.
 */
#include "langdefault/app_language.h"

#include <gtest/gtest.h>

#include <string>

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
using langtest::ZeziviProgram;
using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;

// Written out here rather than taken from the table, so a wrong path shows.
constexpr const char* kExcelNew = "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\Excel\\Spell Checker";
constexpr const char* kPowerPointNew = "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\PowerPoint\\Options";
constexpr const char* kOutlookNew = "Software\\Zivuduvad\\Zezivi\\8.0\\New User Settings\\Outlook\\Options\\Spelling";

// Serves the failure messages of the loops over applications; the final return covers a value
// outside the four enumerators.
const char* AppName(ZeziviApp app) {
  switch (app) {
    case ZeziviApp::Excel: return "Excel";
    case ZeziviApp::PowerPoint: return "PowerPoint";
    case ZeziviApp::Access: return "Access";
    case ZeziviApp::Outlook: return "Outlook";
  }
  return "?";
}

// The return value and the outputs of one call, kept together because a false result also promises
// the empty setting.
struct Setting {
  bool result;
  std::string name;
  int lcid;
  int variant;
};

// GoogleTest finds this overload through the argument's namespace and uses it when a comparison
// fails, giving for example: true "Czech" 1029/0.
void PrintTo(const Setting& s, std::ostream* os) {
  *os << (s.result ? "true" : "false") << " \"" << s.name << "\" " << s.lcid << "/" << s.variant;
}
// Needed by EXPECT_EQ; it compares the name as well as the numbers, so a right LCID under a wrong
// name still fails.
bool operator==(const Setting& a, const Setting& b) {
  return a.result == b.result && a.name == b.name && a.lcid == b.lcid && a.variant == b.variant;
}

// What a read or a pick must give when it returns false.
const Setting kEmpty{false, "", 0, -1};

Setting Read(ZeziviApp app) {
  // Outputs hold something else first, so a result that leaves them alone shows.
  Setting s{true, "left over", 4242, 3};
  s.result = ReadAppLanguage(app, s.name, s.lcid, s.variant);
  return s;
}

// The expected names below are English, so the name source is set before each test. The images are
// locals of the test bodies and are therefore already destroyed when TearDown runs.
class AppLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override { langtest::UseEnglishNames(); }
  void TearDown() override { platform::RegistryFlushCache(); }
};

// One registry state and the setting it must give. `what` labels a failure; `systemKeys` fills the
// machine's hive and `userKeys` the user's, where an empty text means no keys.
struct ReadCase {
  const char* what;
  ZeziviApp app;
  std::string systemKeys;
  std::string userKeys;
  Setting expected;
};

// Where several tools are installed, the rows are laid out so that a wrong step gives another
// language. With only Outlook's new-user key, Czech would be first in display order, so French
// Concise shows that the stored value was used and not the fallback. When Access falls back, Czech
// Legal sorts first but is passed over for French (Standard), since only Normal variants count
// there; Excel in a similar state takes Czech Legal, 1029/4.
TEST_F(AppLanguageTest, ReadsTheStoredLanguageOrFallsBack) {
  // The length rows sit on the edge of the 255 bytes offered to the query. 1033\Normal has 11
  // characters: with 243 spaces and the zero it takes 255 bytes and fits, with 244 it needs 256
  // and fails. The key was still opened, so the failed read ends in the fallback, Czech. For the
  // Language ID, the text 1036 and its zero make five bytes, too many for a four-byte number,
  // while the two bytes 0C 04 fill the low half of a zeroed one and read as 1036.
  const ReadCase cases[] = {
      {"stored variant installed", ZeziviApp::Excel, Join({AllClients(), Speller(1031, "LEGAL")}),
       HiveKey(kExcelUser).String("Speller", "1031\\Legal"), {true, "German (Standard) Legal", 1031, 4}},
      {"stored variant missing: first installed", ZeziviApp::Excel,
       Join({AllClients(), Speller(1031, "NORMAL")}), HiveKey(kExcelUser).String("Speller", "1031\\Legal"),
       {true, "German (Standard)", 1031, 0}},
      {"per-user key without value, new-user value installed", ZeziviApp::PowerPoint,
       Join({AllClients(), Speller(1033, "NORMAL"), Speller(1036, "NORMAL"),
             HiveKey(kPowerPointNew).Dword("Language ID", 1036)}),
       HiveKey(kPowerPointUser).Dword("Other", 1033), {true, "French (Standard)", 1036, 0}},
      {"only the new-user key", ZeziviApp::Outlook,
       Join({AllClients(), Speller(1029, "NORMAL"), Speller(1036, "CONCISE"),
             HiveKey(kOutlookNew).String("Speller", "1036\\Concise")}),
       "", {true, "French (Standard) Concise", 1036, 1}},
      {"per-user language gone, new-user one installed", ZeziviApp::Outlook,
       Join({AllClients(), Speller(1029, "NORMAL"), Speller(1036, "CONCISE"),
             HiveKey(kOutlookNew).String("Speller", "1036\\Concise")}),
       HiveKey(kOutlookUser).String("Speller", "3082\\Legal"), {true, "French (Standard) Concise", 1036, 1}},
      {"per-user wins over new-user", ZeziviApp::Excel,
       Join({AllClients(), Speller(1033, "NORMAL"), Speller(1036, "NORMAL"),
             HiveKey(kExcelNew).String("Speller", "1033\\Normal")}),
       HiveKey(kExcelUser).String("Speller", "1036\\Normal"), {true, "French (Standard)", 1036, 0}},
      {"Access reads the machine's key", ZeziviApp::Access,
       Join({AllClients(), Speller(1029, "NORMAL"), Speller(2057, "NORMAL"),
             HiveKey(kAccess).Dword("Language ID", 2057)}),
       "", {true, "English (United Kingdom)", 2057, 0}},
      {"Access has no key in the user's hive", ZeziviApp::Access,
       Join({AllClients(), Speller(2057, "NORMAL")}), HiveKey(kAccess).Dword("Language ID", 2057), kEmpty},
      {"Access: only Legal of the language and no other Normal", ZeziviApp::Access,
       Join({AllClients(), Speller(2057, "LEGAL"), HiveKey(kAccess).Dword("Language ID", 2057)}), "", kEmpty},
      {"Access falls back among Normal variants only", ZeziviApp::Access,
       Join({AllClients(), Speller(1029, "LEGAL"), Speller(2057, "LEGAL"), Speller(1036, "NORMAL"),
             HiveKey(kAccess).Dword("Language ID", 2057)}),
       "", {true, "French (Standard)", 1036, 0}},
      {"Excel falls back among all variants", ZeziviApp::Excel,
       Join({AllClients(), Speller(1029, "LEGAL"), Speller(1036, "NORMAL")}),
       HiveKey(kExcelUser).String("Speller", "2057\\Normal"), {true, "Czech Legal", 1029, 4}},
      {"not a client", ZeziviApp::Excel,
       Join({Clients({ZeziviProgram("OUTLOOK.EXE")}), Speller(1033, "NORMAL")}),
       HiveKey(kExcelUser).String("Speller", "1033\\Normal"), kEmpty},
      {"client names compare without case", ZeziviApp::Excel,
       Join({Clients({"c:\\zezivi\\office\\excel.exe"}), Speller(1033, "NORMAL")}),
       HiveKey(kExcelUser).String("Speller", "1033\\Normal"), {true, "English (United States)", 1033, 0}},
      {"client without either key", ZeziviApp::Outlook, Join({AllClients(), Speller(1033, "NORMAL")}), "", kEmpty},
      {"bare LCID in a Speller value reads as 0", ZeziviApp::Excel,
       Join({AllClients(), Speller(1033, "NORMAL"), Speller(1029, "NORMAL")}),
       HiveKey(kExcelUser).String("Speller", "1033"), {true, "Czech", 1029, 0}},
      {"variant key name in other letter case is Normal", ZeziviApp::Outlook,
       Join({AllClients(), Speller(1031, "NORMAL"), Speller(1031, "LEGAL"), Speller(1029, "NORMAL")}),
       HiveKey(kOutlookUser).String("Speller", "1031\\legal"), {true, "German (Standard)", 1031, 0}},
      {"Speller longer than 255 bytes is not read", ZeziviApp::Excel,
       Join({AllClients(), Speller(1033, "NORMAL"), Speller(1029, "NORMAL")}),
       HiveKey(kExcelUser).String("Speller", "1033\\Normal" + std::string(250, ' ')), {true, "Czech", 1029, 0}},
      {"Speller of 254 characters is read", ZeziviApp::Excel,
       Join({AllClients(), Speller(1033, "NORMAL"), Speller(1029, "NORMAL")}),
       HiveKey(kExcelUser).String("Speller", "1033\\Normal" + std::string(243, ' ')),
       {true, "English (United States)", 1033, 0}},
      {"Speller of 255 characters and its zero does not fit", ZeziviApp::Excel,
       Join({AllClients(), Speller(1033, "NORMAL"), Speller(1029, "NORMAL")}),
       HiveKey(kExcelUser).String("Speller", "1033\\Normal" + std::string(244, ' ')), {true, "Czech", 1029, 0}},
      {"Language ID stored as text is too long for its four bytes", ZeziviApp::PowerPoint,
       Join({AllClients(), Speller(1036, "NORMAL"), Speller(1029, "NORMAL")}),
       HiveKey(kPowerPointUser).String("Language ID", "1036"), {true, "Czech", 1029, 0}},
      {"Language ID of two bytes", ZeziviApp::PowerPoint,
       Join({AllClients(), Speller(1036, "NORMAL"), Speller(1029, "NORMAL")}),
       HiveKey(kPowerPointUser).Hex("Language ID", std::string("\x0c\x04", 2)),
       {true, "French (Standard)", 1036, 0}},
      {"Speller stored as a DWORD holds no backslash", ZeziviApp::Excel,
       Join({AllClients(), Speller(1036, "NORMAL"), Speller(1029, "NORMAL")}),
       HiveKey(kExcelUser).Dword("Speller", 1036), {true, "Czech", 1029, 0}},
      {"Dutch Preferred is never installed", ZeziviApp::Excel,
       Join({AllClients(), Speller(19, "NORMAL"), Speller(1043, "NORMAL")}),
       HiveKey(kExcelUser).String("Speller", "19\\Normal"), {true, "Dutch (Standard)", 1043, 0}},
      {"unnamed language shows its digits", ZeziviApp::Outlook,
       Join({AllClients(), Speller(1061, "CONCISE")}), HiveKey(kOutlookUser).String("Speller", "1061\\Concise"),
       {true, "1061 Concise", 1061, 1}},
  };
  for (const ReadCase& c : cases) {
    // The rows share one assertion, so the trace is what tells which of them failed.
    SCOPED_TRACE(c.what);
    // Built anew for each row, so no row depends on the keys of the one before.
    platform::testing::TestImage image(c.systemKeys, c.userKeys);
    EXPECT_EQ(Read(c.app), c.expected);
  }
}

// Every application has a stored language here, and that language is installed, so only the client
// check can turn the reads down. Excel even has both of its keys.
TEST_F(AppLanguageTest, WithoutAClientListNoApplicationIsAvailable) {
  platform::testing::TestImage image(
      Join({Speller(1033, "NORMAL"), HiveKey(kAccess).Dword("Language ID", 1033),
            HiveKey(kExcelNew).String("Speller", "1033\\Normal")}),
      Join({HiveKey(kExcelUser).String("Speller", "1033\\Normal"),
            HiveKey(kPowerPointUser).Dword("Language ID", 1033),
            HiveKey(kOutlookUser).String("Speller", "1033\\Normal")}));
  for (ZeziviApp app : kAppWriteOrder) EXPECT_EQ(Read(app), kEmpty) << AppName(app);
}

// The picker does not ask for clients, so the image lists none. By name the tools sort as Czech
// Concise, English (United States) Legal, French (Standard), German (Standard). Among the Normal
// ones French comes first although German has the lower LCID, 1031 against 1036, which shows that
// the order goes by name and not by number.
TEST_F(AppLanguageTest, PicksTheFirstInstalledLanguageInDisplayOrder) {
  platform::testing::TestImage image(Join({Speller(1036, "NORMAL"), Speller(1029, "CONCISE"),
                                           Speller(1033, "LEGAL"), Speller(1031, "NORMAL")}));
  struct Case {
    bool normalOnly;
    Setting expected;
  } cases[] = {
      {false, {true, "Czech Concise", 1029, 1}},
      {true, {true, "French (Standard)", 1036, 0}},
  };
  for (const Case& c : cases) {
    // Starts with false and stale outputs, so both the return value and the three outputs must
    // come from the call.
    Setting s{false, "left over", 4242, 3};
    s.result = PickFirstSpeller(s.name, s.lcid, s.variant, c.normalOnly);
    EXPECT_EQ(s, c.expected) << c.normalOnly;
  }
}

// Covers both ways to find nothing: no tools at all, and a tool that the Normal-only choice leaves
// out. The stale outputs must be emptied in either case.
TEST_F(AppLanguageTest, PicksNothingWithoutSpellers) {
  for (const std::string& system : {std::string(), Join({AllClients(), Speller(1033, "LEGAL")})}) {
    platform::testing::TestImage image(system);
    Setting s{false, "left over", 4242, 3};
    s.result = PickFirstSpeller(s.name, s.lcid, s.variant, true);
    EXPECT_EQ(s, kEmpty);
  }
}

// One call and the raw value it must leave behind. `data` is compared byte for byte, so for text
// it includes the terminating zero.
struct WriteCase {
  ZeziviApp app;
  int lcid;
  int variant;
  platform::HKEY hive;
  const char* key;
  const char* value;
  std::uint32_t type;
  std::string data;
};

// Variants -1 and 9 name no variant and are written as Normal. PowerPoint stores the same four
// bytes for variants 0 and 4, since its value has no room for a variant. The text lengths count
// the zero: 3082\Complete is 13 characters and 14 bytes.
TEST_F(AppLanguageTest, WritesEachApplicationsValueInItsForm) {
  const WriteCase cases[] = {
      {ZeziviApp::Excel, 1033, 0, HKEY_CURRENT_USER, kExcelUser, "Speller", platform::REG_SZ,
       std::string("1033\\Normal", 12)},
      {ZeziviApp::Excel, 1031, 4, HKEY_CURRENT_USER, kExcelUser, "Speller", platform::REG_SZ,
       std::string("1031\\Legal", 11)},
      {ZeziviApp::Excel, 1031, -1, HKEY_CURRENT_USER, kExcelUser, "Speller", platform::REG_SZ,
       std::string("1031\\Normal", 12)},
      {ZeziviApp::Outlook, 3082, 2, HKEY_CURRENT_USER, kOutlookUser, "Speller", platform::REG_SZ,
       std::string("3082\\Complete", 14)},
      {ZeziviApp::Outlook, 1061, 9, HKEY_CURRENT_USER, kOutlookUser, "Speller", platform::REG_SZ,
       std::string("1061\\Normal", 12)},
      {ZeziviApp::PowerPoint, 1036, 0, HKEY_CURRENT_USER, kPowerPointUser, "Language ID", platform::REG_DWORD,
       langtest::DwordBytes(1036)},
      {ZeziviApp::PowerPoint, 1036, 4, HKEY_CURRENT_USER, kPowerPointUser, "Language ID", platform::REG_DWORD,
       langtest::DwordBytes(1036)},
      {ZeziviApp::Access, 2057, 0, HKEY_LOCAL_MACHINE, kAccess, "Language ID", platform::REG_DWORD,
       langtest::DwordBytes(2057)},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << AppName(c.app) << " " << c.lcid << "/" << c.variant);
    // Once into a missing key, once over a value of another form in a key
    // that holds other values as well.
    for (bool existing : {false, true}) {
      // The old value is text even where a number will be written, so the second round also checks
      // that the type is replaced along with the data.
      std::string keys =
          existing ? std::string(HiveKey(c.key).String(c.value, "old").String("Keep", "me")) : std::string();
      // The prepared keys go into the hive that the application writes to; the other hive stays
      // empty.
      platform::testing::TestImage image(c.hive == HKEY_LOCAL_MACHINE ? keys : "",
                                         c.hive == HKEY_CURRENT_USER ? keys : "");
      WriteAppLanguage(c.app, c.lcid, c.variant);
      // Reads the raw value instead of calling ReadAppLanguage, which would need a client list and
      // an installed tool.
      langtest::StoredValue stored = langtest::ReadStored(c.hive, c.key, c.value);
      EXPECT_TRUE(stored.present);
      EXPECT_EQ(stored.type, c.type);
      EXPECT_EQ(stored.data, c.data);
      // In the first round the key is new and must not hold Keep; in the second, Keep must survive
      // the write beside it.
      EXPECT_EQ(langtest::ReadStored(c.hive, c.key, "Keep").present, existing);
      if (c.type == platform::REG_SZ) {
        // A text with its terminating zero is what the hive keeps as a plain string.
        std::string line = "\"" + std::string(c.value) + "\"=\"";
        // The hive file doubles each backslash, so 1033\Normal is looked for as 1033\\Normal. The
        // last byte of `data` is the terminating zero and is left out.
        for (char ch : c.data.substr(0, c.data.size() - 1)) line += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
        // Looking in user.reg is enough, because every text row above belongs to
        // HKEY_CURRENT_USER.
        EXPECT_NE(image.ReadFile("user.reg").find(line + "\"\n"), std::string::npos) << line;
      }
    }
  }
}

// LCID 0 must return before a key is opened or created, so the first half looks for keys and not
// just for values. The second half writes a real language for each application and checks that no
// new-user key appears in either hive, and that Access leaves the user's hive alone.
TEST_F(AppLanguageTest, WritesNothingForLcidZeroAndNeverTheNewUserKeys) {
  platform::testing::TestImage image;
  for (ZeziviApp app : kAppWriteOrder) WriteAppLanguage(app, 0, 0);
  for (const char* key : {kExcelUser, kPowerPointUser, kOutlookUser}) {
    EXPECT_FALSE(langtest::KeyExists(HKEY_CURRENT_USER, key)) << key;
  }
  EXPECT_FALSE(langtest::KeyExists(HKEY_LOCAL_MACHINE, kAccess));

  for (ZeziviApp app : kAppWriteOrder) WriteAppLanguage(app, 1033, 0);
  for (const char* key : {kExcelNew, kPowerPointNew, kOutlookNew}) {
    EXPECT_FALSE(langtest::KeyExists(HKEY_LOCAL_MACHINE, key)) << key;
    EXPECT_FALSE(langtest::KeyExists(HKEY_CURRENT_USER, key)) << key;
  }
  EXPECT_FALSE(langtest::KeyExists(HKEY_CURRENT_USER, kAccess));
}

// The image holds tools and clients but no settings, so each write has to create its key and each
// read must find the value there. The client list is needed because a read without it gives the
// empty setting.
TEST_F(AppLanguageTest, WhatIsWrittenReadsBack) {
  platform::testing::TestImage image(
      Join({AllClients(), Speller(1031, "NORMAL"), Speller(1031, "LEGAL"), Speller(3082, "COMPLETE")}));
  // PowerPoint and Access are given variant 0 only: they store a bare LCID, which always reads
  // back as Normal, so another variant could not make the round trip.
  struct Case {
    ZeziviApp app;
    int lcid;
    int variant;
    const char* name;
  } cases[] = {
      {ZeziviApp::Excel, 1031, 4, "German (Standard) Legal"},
      {ZeziviApp::PowerPoint, 1031, 0, "German (Standard)"},
      {ZeziviApp::Access, 1031, 0, "German (Standard)"},
      {ZeziviApp::Outlook, 3082, 2, "Spanish (Modern Sort) Complete"},
  };
  for (const Case& c : cases) {
    WriteAppLanguage(c.app, c.lcid, c.variant);
    // The parentheses around the Setting keep the preprocessor from splitting its braces at the
    // commas into further macro arguments.
    EXPECT_EQ(Read(c.app), (Setting{true, c.name, c.lcid, c.variant})) << AppName(c.app);
  }
}

// Each application takes a different way through the refresh. Excel's 1031\Legal is gone and there
// is no new-user key, so the first tool by name, English (United States), is written as
// 1033\Normal. PowerPoint has only the new-user value 1036, which is copied into its per-user key.
// Access is turned down by the client check and keeps 1031.
TEST_F(AppLanguageTest, RefreshReplacesDefaultsThatAreNoLongerInstalled) {
  // German was removed; English and French remain. Outlook is a client
  // without settings, Access is no client at all.
  platform::testing::TestImage image(
      Join({Clients({ZeziviProgram("EXCEL.EXE"), ZeziviProgram("POWERPNT.EXE"),
                     ZeziviProgram("OUTLOOK.EXE")}),
            Speller(1036, "NORMAL"), Speller(1033, "NORMAL"), HiveKey(kAccess).Dword("Language ID", 1031),
            HiveKey(kPowerPointNew).Dword("Language ID", 1036)}),
      Join({HiveKey(kExcelUser).String("Speller", "1031\\Legal")}));
  RefreshAppLanguages();
  EXPECT_EQ(langtest::ReadStored(HKEY_CURRENT_USER, kExcelUser, "Speller").data,
            std::string("1033\\Normal", 12));
  EXPECT_EQ(langtest::ReadStored(HKEY_CURRENT_USER, kPowerPointUser, "Language ID").data,
            langtest::DwordBytes(1036));
  EXPECT_EQ(langtest::ReadStored(HKEY_LOCAL_MACHINE, kAccess, "Language ID").data, langtest::DwordBytes(1031));
  // Outlook has neither key, so its read returns false and the refresh must not create one.
  EXPECT_FALSE(langtest::KeyExists(HKEY_CURRENT_USER, kOutlookUser));
}

// The keys of Excel and Access can be opened, so both reads reach the fallback, which finds no
// tool. The old defaults stay in place, although they name a language that is not installed, and
// PowerPoint gains no key.
TEST_F(AppLanguageTest, RefreshWithNoSpellerLeftWritesNothing) {
  platform::testing::TestImage image(Join({AllClients(), HiveKey(kAccess).Dword("Language ID", 1031)}),
                                     HiveKey(kExcelUser).String("Speller", "1031\\Legal"));
  RefreshAppLanguages();
  EXPECT_EQ(langtest::ReadStored(HKEY_CURRENT_USER, kExcelUser, "Speller").data,
            std::string("1031\\Legal", 11));
  EXPECT_EQ(langtest::ReadStored(HKEY_LOCAL_MACHINE, kAccess, "Language ID").data, langtest::DwordBytes(1031));
  EXPECT_FALSE(langtest::KeyExists(HKEY_CURRENT_USER, kPowerPointUser));
}

}  // namespace
