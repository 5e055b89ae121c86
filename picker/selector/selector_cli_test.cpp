// dictpick's command-line forms, run as a program on a machine image:
// --help, --version, --list [--json], --set with every refusal, and the
// exit codes. A refused --set writes nothing: both hives keep every byte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "langdefault/language_test_image.h"
#include "platform/files/testing/fake_wine_server.h"
#include "platform/files/testing/file_text.h"
#include "platform/files/testing/program_run.h"
#include "platform/registry/registry.h"
#include "platform/registry/wine_server.h"

namespace fs = std::filesystem;

namespace {

using langtest::kExcelUser;
using langtest::kPowerPointUser;
using langtest::kAccess;
using langtest::Clients;
using langtest::HiveKey;
using langtest::Join;
using langtest::Speller;


using platform::testing::ReadFile;
using platform::testing::Quote;

// Text without a line break comes back whole, because find then gives npos. Empty output gives "",
// which the table below uses for a stream that stays silent.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

using platform::testing::RunResult;

// Excel, PowerPoint and Access are Zezivi's spelling clients, Outlook is not;
// German comes in Normal and Legal, English in Normal only.
platform::testing::TestImage MakeImage() {
  // The first text is the machine's hive, the second the user's. Access keeps its language in the
  // machine's hive, Excel and PowerPoint keep theirs in the user's. The table's expectations for
  // applications that a case does not name come from these starting values.
  return platform::testing::TestImage(
      Join({Clients({"C:\\Zezivi\\Office\\EXCEL.EXE", "C:\\Zezivi\\Office\\POWERPNT.EXE",
                     "C:\\Zezivi\\Office\\MSACCESS.EXE"}),
            Speller(1033, "NORMAL"), Speller(1031, "NORMAL"), Speller(1031, "LEGAL"),
            HiveKey(kAccess).Dword("Language ID", 1031)}),
      Join({HiveKey(kExcelUser).String("Speller", "1031\\Legal"),
            HiveKey(kPowerPointUser).Dword("Language ID", 1033)}));
}

// Runs the program through the shell with the display variables removed, so HaveDisplay in main is
// false whatever desktop the tests run on. `arguments` goes to the shell as it stands, so a case
// has to quote backslashes and spaces itself. An empty `machine` means the root of `image`.
RunResult RunDictpick(const platform::testing::TestImage& image, const std::string& arguments,
                      const std::string& machine = "") {
  RunResult result = platform::testing::RunCapturing(
      std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + DICTPICK_BINARY + " --machine " +
          Quote(machine.empty() ? image.Root() : machine) + " " + arguments,
      image.Root());
  // Another process may have written the hives, so what this process holds of the registry is
  // dropped before Stored reads it.
  platform::RegistryFlushCache();
  return result;
}

// Gives a registry value as text, so that Excel's string setting and the numeric ones can be
// compared in the same table. A missing value becomes "<absent>", which matches no expectation.
std::string Stored(platform::HKEY hive, const char* key, const char* value) {
  langtest::StoredValue stored = langtest::ReadStored(hive, key, value);
  if (!stored.present) return "<absent>";
  // A number with a length other than four bytes falls through to the text branch and then fails
  // the comparison.
  if (stored.type == platform::REG_DWORD && stored.data.size() == 4) {
    std::uint32_t number = 0;
    // The bytes are stored lowest first, so the loop starts from the last. 1033 is stored as 09 04
    // 00 00: the number stays 0 for two steps, becomes 4, then 4 * 256 + 9 = 1033. The cast keeps
    // bytes above 0x7F from being sign-extended over the higher bits.
    for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(stored.data[i]);
    return std::to_string(number);
  }
  // Registry strings are stored with their terminating NUL, which is cut off here.
  return stored.data.substr(0, stored.data.find('\0'));
}

// One run of the program and what it must leave behind. A row that gives `excel` has to give
// `powerPoint` and `access` too: they are compared as text, and their default is a null pointer.
struct CliCase {
  const char* arguments;
  // 0 is success, 1 a request that is wrong in its form, and 4 one that is well formed but that
  // this image cannot meet.
  int code;
  // Compared for equality, so "" demands an empty first line and is not a wildcard.
  const char* out;  // the first line of standard output
  const char* err;  // the first line of standard error
  // After a run that wrote: Excel's "Speller", PowerPoint's and Access's
  // "Language ID". Null: the hives keep every byte.
  const char* excel;
  const char* powerPoint = nullptr;
  const char* access = nullptr;
};

TEST(SelectorCommandLine, EveryFormAndEveryRefusal) {
  // Messages ending in "(see dictpick --help)" come from main, which adds those words when parsing
  // the arguments fails. The code 1 rows without them are rejected later, by SetLanguages, once
  // the image is open. In the accepted rows, a language without a variant is stored as Normal for
  // Excel, and "1031/legal" means the same as "1031\Legal".
  const CliCase cases[] = {
      {"--help", 0, "dictpick (Lexipicker): sets the default proofing language of Zivuduvad Excel, PowerPoint,",
       "", nullptr},
      {"--version", 0, "dictpick (Lexipicker) 1.0.0.1", "", nullptr},
      // Usage errors.
      {"--bogus", 1, "", "dictpick: unknown option --bogus (see dictpick --help)", nullptr},
      {"excel=1033", 1, "", "dictpick: unexpected argument excel=1033 (dictpick takes options only) (see dictpick --help)",
       nullptr},
      {"--json", 1, "", "dictpick: --json goes with --list (see dictpick --help)", nullptr},
      {"--lang it --list", 1, "",
       "dictpick: --lang takes a language number (LCID) such as 1040, not it (see dictpick --help)", nullptr},
      {"--list --set", 1, "", "dictpick: --set needs a value (see dictpick --help)", nullptr},
      {"--set excel", 1, "", "dictpick: --set excel: give APP=LANG, such as excel=1033", nullptr},
      {"--set excel=", 1, "", "dictpick: --set excel=: no language given", nullptr},
      {"--set word=1033", 1, "",
       "dictpick: --set word=1033: unknown application \"word\" (excel, powerpoint, access or outlook)", nullptr},
      {"--set 'excel=1033\\Slang'", 1, "",
       "dictpick: --set excel=1033\\Slang: \"1033\\Slang\" is not a language: give an LCID from 1 to 65535 and, "
       "after a backslash, one of Normal, Concise, Complete, Medical, Legal",
       nullptr},
      {"--set excel=0", 1, "",
       "dictpick: --set excel=0: \"0\" is not a language: give an LCID from 1 to 65535 and, after a backslash, one "
       "of Normal, Concise, Complete, Medical, Legal",
       nullptr},
      {"--set excel=1033 --set Excel=1031", 1, "",
       "dictpick: --set Excel=1031: Zivuduvad Excel is given more than once", nullptr},
      // Refusals: nothing is written, though other requests were fine.
      {"--set 'access=1031\\Legal'", 4, "",
       "dictpick: --set access=1031\\Legal: Zivuduvad Access takes Normal languages only, not \"German (Standard) "
       "Legal\"",
       nullptr},
      {"--set excel=1033 --set 'powerpoint=German (Standard) Legal'", 4, "",
       "dictpick: --set powerpoint=German (Standard) Legal: Zivuduvad PowerPoint takes Normal languages only, not "
       "\"German (Standard) Legal\"",
       nullptr},
      {"--set excel=1036", 4, "",
       "dictpick: --set excel=1036: \"French (Standard)\" is not installed (see dictpick --list)", nullptr},
      {"--set 'excel=Klingon' --set access=1033", 4, "",
       "dictpick: --set excel=Klingon: \"Klingon\" is not installed (see dictpick --list)", nullptr},
      {"--set 'excel=1033\\Legal'", 4, "",
       "dictpick: --set excel=1033\\Legal: \"English (United States) Legal\" is not installed (see dictpick --list)",
       nullptr},
      {"--set outlook=1033 --set excel=1033", 4, "",
       "dictpick: --set outlook=1033: Zivuduvad Outlook is not available on this image (Zezivi does not list it as "
       "a spelling client, or it has no setting and no installed language to fall back on)",
       nullptr},
      // Listing writes nothing.
      {"--list", 0, "excel: 1031\\Legal German (Standard) Legal", "", nullptr},
      {"--list --json", 0, "{\"applications\": [", "", nullptr},
      // Accepted: every available application is written, as the dialog's OK does.
      {"--set excel=1033", 0, "", "", "1033\\Normal", "1033", "1031"},
      {"--set excel=1031/legal --set access=1033", 0, "", "", "1031\\Legal", "1033", "1033"},
      {"--set 'excel=English (United States)' --set 'powerpoint=german (standard)'", 0, "", "", "1033\\Normal",
       "1031", "1031"},
      {"--set excel=1033 --list", 0, "excel: 1033\\Normal English (United States)", "", "1033\\Normal", "1033",
       "1031"},
  };
  for (const CliCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    // An accepted case changes the hives, so every case starts from an image of its own.
    platform::testing::TestImage image = MakeImage();
    const std::string user = image.ReadFile("user.reg");
    const std::string system = image.ReadFile("system.reg");
    const RunResult run = RunDictpick(image, c.arguments);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_EQ(FirstLine(run.out), c.out);
    EXPECT_EQ(FirstLine(run.err), c.err);
    // The first line of the errors holds the reason, so the closing remark is searched for in the
    // whole text.
    if (c.code == 4) {
      EXPECT_NE(run.err.find("dictpick: nothing was written\n"), std::string::npos) << run.err;
    }
    // Comparing the files' bytes, not the values, also catches a run that writes the same settings
    // again.
    if (c.excel == nullptr) {
      EXPECT_EQ(image.ReadFile("user.reg"), user);
      EXPECT_EQ(image.ReadFile("system.reg"), system);
    } else {
      // All three settings are checked even when the case names one application. "--set
      // excel=1033" must still leave PowerPoint at 1033 and Access at 1031, as MakeImage stored
      // them.
      EXPECT_EQ(Stored(platform::HKEY_CURRENT_USER, kExcelUser, "Speller"), c.excel);
      EXPECT_EQ(Stored(platform::HKEY_CURRENT_USER, kPowerPointUser, "Language ID"), c.powerPoint);
      EXPECT_EQ(Stored(platform::HKEY_LOCAL_MACHINE, kAccess, "Language ID"), c.access);
    }
  }
}

TEST(SelectorCommandLine, ImageAndDisplayErrors) {
  platform::testing::TestImage image = MakeImage();
  // Nothing creates this folder, so opening the image fails and main returns before it gets to the
  // display check.
  const RunResult missing = RunDictpick(image, "--list", image.Path("no-such-image"));
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(FirstLine(missing.err), "dictpick: machine image folder " + image.Path("no-such-image") + " does not exist");
  // No arguments means the dialog is wanted. The image opens this time, and the run stops at the
  // missing display, before a language module is loaded.
  const RunResult dialog = RunDictpick(image, "");
  EXPECT_EQ(dialog.code, 3);
  EXPECT_EQ(FirstLine(dialog.err), "dictpick: the Lexipicker dialog needs a display (DISPLAY is not set); use --list "
                                   "and --set without one");
}

// The whole output is compared, so a change in order, spacing or line breaks fails too. Each
// application's "setting" has its own form: Excel's carries the variant, while PowerPoint's and
// Access's are the bare number. Outlook stays in the list although it is unavailable, with a null
// "current" and no choices.
TEST(SelectorCommandLine, ListsAsJson) {
  platform::testing::TestImage image = MakeImage();
  const RunResult run = RunDictpick(image, "--list --json");
  ASSERT_EQ(run.code, 0) << run.err;
  // Four backslashes in this source are two in the output, which a JSON reader turns into the
  // single one of 1031\Legal.
  EXPECT_EQ(run.out,
            "{\"applications\": [\n"
            "  {\"application\": \"excel\", \"title\": \"Zivuduvad Excel\", \"available\": true,\n"
            "   \"current\": {\"setting\": \"1031\\\\Legal\", \"lcid\": 1031, \"variant\": \"Legal\", \"name\": "
            "\"German (Standard) Legal\"},\n"
            "   \"choices\": [\n"
            "    {\"setting\": \"1033\\\\Normal\", \"lcid\": 1033, \"variant\": \"Normal\", \"name\": \"English "
            "(United States)\"},\n"
            "    {\"setting\": \"1031\\\\Normal\", \"lcid\": 1031, \"variant\": \"Normal\", \"name\": \"German "
            "(Standard)\"},\n"
            "    {\"setting\": \"1031\\\\Legal\", \"lcid\": 1031, \"variant\": \"Legal\", \"name\": \"German "
            "(Standard) Legal\"}\n"
            "   ]},\n"
            "  {\"application\": \"powerpoint\", \"title\": \"Zivuduvad PowerPoint\", \"available\": true,\n"
            "   \"current\": {\"setting\": \"1033\", \"lcid\": 1033, \"variant\": \"Normal\", \"name\": \"English "
            "(United States)\"},\n"
            "   \"choices\": [\n"
            "    {\"setting\": \"1033\", \"lcid\": 1033, \"variant\": \"Normal\", \"name\": \"English (United "
            "States)\"},\n"
            "    {\"setting\": \"1031\", \"lcid\": 1031, \"variant\": \"Normal\", \"name\": \"German (Standard)\"}\n"
            "   ]},\n"
            "  {\"application\": \"access\", \"title\": \"Zivuduvad Access\", \"available\": true,\n"
            "   \"current\": {\"setting\": \"1031\", \"lcid\": 1031, \"variant\": \"Normal\", \"name\": \"German "
            "(Standard)\"},\n"
            "   \"choices\": [\n"
            "    {\"setting\": \"1033\", \"lcid\": 1033, \"variant\": \"Normal\", \"name\": \"English (United "
            "States)\"},\n"
            "    {\"setting\": \"1031\", \"lcid\": 1031, \"variant\": \"Normal\", \"name\": \"German (Standard)\"}\n"
            "   ]},\n"
            "  {\"application\": \"outlook\", \"title\": \"Zivuduvad Outlook\", \"available\": false,\n"
            "   \"current\": null,\n"
            "   \"choices\": []}\n"
            "]}\n");
}

// The module is loaded before the listing is made, so --lang also changes the language names that
// --list prints. The dialog's tests expect the a with tilde as the single byte E3, whereas the
// listing must give it as the two bytes C3 A3.
TEST(SelectorCommandLine, ListsInTheLanguageOfAModule) {
  platform::testing::TestImage image = MakeImage();
  const RunResult run = RunDictpick(image, "--lang 1046 --list");
  ASSERT_EQ(run.code, 0) << run.err;
  // Names in Brazilian Portuguese, as UTF-8.
  EXPECT_EQ(FirstLine(run.out), "excel: 1031\\Legal Alem\xC3\xA3o (padr\xC3\xA3o) Legal") << run.out;
}

using platform::testing::FakeWineServer;

TEST(SelectorCommandLine, AWriteThatDoesNotReachTheRegistryIsAnError) {
  platform::testing::TestImage image = MakeImage();
  const std::string user = image.ReadFile("user.reg");
  // The folder is worked out from this image's root, the same root dictpick is given, so the
  // program meets this server when it tries to write. The object has to live until the run is
  // over.
  FakeWineServer server(*platform::WineServerFolder(image.Root()));
  // Without the server the same arguments succeed, as the table above shows, and the checks below
  // would fail for a misleading reason.
  ASSERT_TRUE(server.Running());
  const RunResult run = RunDictpick(image, "--set excel=1033");
  EXPECT_EQ(run.code, 5);
  // rfind with position 0 tests whether the line starts with this text. The cause after the colon
  // is left open.
  EXPECT_EQ(FirstLine(run.err).rfind("dictpick: could not write the default language of Zivuduvad Excel: ", 0), 0u)
      << run.err;
  // The failed write must not have reached the hive file by another way.
  EXPECT_EQ(image.ReadFile("user.reg"), user);
}

}  // namespace
