// What the dialog code relies on in the compiled resources: every dialog and
// string it names exists in lexinstall, in each language module and (for the
// shared ones) in dictpick, with the numbers, kinds, texts and formats the
// code expects, and the modules are faithful copies of the layout.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/res/dialog_template_reader.h"
#include "platform/res/icon_group.h"
#include "platform/res/string_table.h"
#include "resources/dialog_layout_check.h"
#include "resources/resource_ids.h"
#include "resources/test_sources.h"

namespace resources {
namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplate;
using testing::DictpickSource;
using testing::ExpectSameLayout;
using testing::LexinstallSource;
using testing::LexinstallSources;
using testing::ModuleSource;
using testing::Source;

// A missing string comes back as an empty one, so callers cannot tell the two apart; the presence
// test treats both as a failure. The table is dereferenced without a check, so it must have parsed
// before this is called.
std::string String(const Source& source, std::uint32_t id) {
  auto text = platform::FindString(*source.table, id);
  return text ? *text : std::string();
}

// Finds the first control with the id, or returns nullptr. The result points into the dialog's own
// item list, so the dialog must outlive it.
const DialogItemTemplate* Item(const DialogTemplate& dialog, std::uint32_t id) {
  for (const auto& item : dialog.items) {
    // The wanted id is cut to 16 bits before the comparison, so a control id written as -1
    // (0xFFFFFFFF) is looked up as 0xFFFF.
    if (item.id == (id & 0xFFFF)) return &item;
  }
  return nullptr;
}

// The printf specifiers of a text, in order: translations must keep them.
std::string Formats(const std::string& text) {
  // Matches a percent sign, then any run of minus signs, digits and dots, then one letter or a
  // second percent sign; "%-5.2f" is one match and so is "%%". A percent sign followed by a space
  // is not taken as a specifier. The pattern is static so that it is compiled once, not on each of
  // the many calls.
  static const std::regex spec("%[-0-9.]*[a-zA-Z%]");
  std::string out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), spec); it != std::sregex_iterator(); ++it) {
    // The specifiers are joined with nothing between them: "%d K" gives "%d", and "%s %s and %s."
    // gives "%s%s%s". Order counts, so "%s %d" and "%d %s" give different results.
    out += it->str();
  }
  return out;
}

// The ids that the presence and format tests walk through. The numbers have gaps, so they are
// listed one by one; a string added to lexinstall is covered by those tests once its id is added
// here.
std::vector<std::uint32_t> LexinstallStringIds() {
  std::vector<std::uint32_t> ids = {101, 102, 103, 104, 105, 108, 109, 115, 116, 117, 118, 124,
                                    130, 131, 132, 133, 134, 197, 198, 221, 222, 223, 224, 225,
                                    226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 243, 244,
                                    249, 250, 251, 253, 254};
  // The language names are taken as one closed range, both ends included, so the ids from
  // IDS_LANGUAGE_FIRST to IDS_LANGUAGE_LAST must have no holes: an unused number in between would
  // fail the presence test.
  for (std::uint32_t id = IDS_LANGUAGE_FIRST; id <= IDS_LANGUAGE_LAST; ++id) ids.push_back(id);
  return ids;
}

// The dialogs whose layout is compared between lexinstall and the modules. The table of captions,
// sizes and styles further down has the same 19 dialogs, so a new dialog belongs in both.
const std::vector<std::uint16_t> kLexinstallDialogs = {
    IDD_ABOUTBOX,      IDD_INSTRUCTIONS,   IDD_SETUP_MODE,    IDD_MESSAGE,
    IDD_APPS_DETECTED, IDD_SELECT_TOOLS,   IDD_PROGRESS,      IDD_DISK_SPACE,
    IDD_SETUP_SUCCESS, IDD_SETUP_END,      IDD_ADMIN_FOLDER,  IDD_RECOPY,
    IDD_INSERT_DISK,   IDD_DEFAULT_LANGUAGE, IDD_REMOVE,      IDD_REMOVED_FILES,
    IDD_APPS_STILL_DETECTED, IDD_LANGUAGE_CHANGED, IDD_WELCOME};

TEST(ResourceSources, AllParse) {
  std::vector<Source> sources = LexinstallSources();
  sources.push_back(DictpickSource());
  for (const auto& source : sources) {
    // EXPECT rather than ASSERT lets the loop go on, so one run names all the sources that fail to
    // parse. The other tests stop at an unparsed table because they go on to read it.
    EXPECT_TRUE(source.table.has_value()) << source.name;
  }
}

TEST(ResourceStrings, EveryStringOfLexinstallIsInEveryModule) {
  for (const auto& source : LexinstallSources()) {
    ASSERT_TRUE(source.table) << source.name;
    for (std::uint32_t id : LexinstallStringIds()) {
      // An absent id and a blank text fail alike here, since String returns an empty string for
      // both.
      EXPECT_FALSE(String(source, id).empty()) << source.name << " string " << id;
    }
  }
}

// A printf call takes its arguments by position, so a translation that drops, adds or reorders
// specifiers would print the wrong values or read arguments that were not passed. The wording
// between the specifiers is free to differ.
TEST(ResourceStrings, TranslationsKeepTheFormatsOfTheEnglishTexts) {
  auto english = LexinstallSource();
  for (const char* lcid : {"1040", "1046", "2070"}) {
    auto module = ModuleSource(lcid);
    ASSERT_TRUE(module.table) << lcid;
    for (std::uint32_t id : LexinstallStringIds()) {
      // A string absent from both sides would compare equal here, as two empty results; the
      // presence test above is what catches that case.
      EXPECT_EQ(Formats(String(module, id)), Formats(String(english, id))) << lcid << " string " << id;
    }
  }
}

// One row of a text table: the string id and the exact text expected, with its ampersands, line
// breaks and unfilled specifiers.
struct ExpectedString {
  std::uint32_t id;
  const char* text;
};

TEST(ResourceStrings, EnglishTextsAreTheProgramsOwn) {
  const ExpectedString expected[] = {
      {101, "&About Setup..."},
      {102, "&Yes"},
      {103, "&No"},
      {104, "&OK"},
      {105, "&Cancel"},
      {108, "Are you sure you want to exit Setup?\n\nSetup has not yet completed installation of the Proofing Tools.\n"},
      {109, "Proofing Tools Setup"},
      {115, "Setup cannot find the file named \"Setup.kit\". It may have been deleted or renamed, or it may be corrupt."},
      {116, "Setup is unable to locate Zivuduvad Zezivi 97. Make sure Zivuduvad Zezivi 97 is installed, then run Proofing Tools Setup again."},
      {117, "Setup is unable to continue because your disk is full."},
      {118, "You do not have access to the specified folder. Setup is unable to continue."},
      {124, "%d K"},
      {130, "US English Proofing Tools"},
      {131, "Portuguese Proofing Tools"},
      {132, "Comprehensive Spelling for US and UK English"},
      {133, "Spanish Proofing Tools"},
      {134, "German Proofing Tools"},
      {197, "Are you sure you want to exit Setup?\n\nYou have not changed your default language settings for Zezivi 97 yet."},
      {198, "Are you sure you want to exit Setup?\n\nSetup has not yet completed the removal of the Proofing Tools.\n"},
      {221, "English Comprehensive Thesaurus"},
      {222, "French Proofing Tools"},
      {225, "Dutch Proofing Tools"},
      {235, "Basque Proofing Tools"},
      {243, "Catalan Proofing Tools"},
      {244, "Greek Proofing Tools"},
      {249, "Hungarian Proofing Tools"},
      {250, "Australian English Proofing Tools"},
      {251, "UK English Proofing Tools"},
      {253, "Cannot Install to This Location"},
      {254, "Setup cannot install files to this location. Check that you typed the path correctly and that you have the necessary permissions for the specified folder."},
  };
  auto english = LexinstallSource();
  ASSERT_TRUE(english.table);
  // The comparison is exact, down to the trailing line break of strings 108 and 198. Ids 223, 224
  // and 226 to 234 are in LexinstallStringIds but not in this table, so it does not pin their
  // wording.
  for (const auto& e : expected) {
    EXPECT_EQ(String(english, e.id), e.text) << "string " << e.id;
  }
}

// The number in a symbol is a Windows LCID: the low ten bits are the primary language and the bits
// above them the sublanguage. 2058 is 2 * 1024 + 10, Spanish with sublanguage 2, and 1034 is 1 *
// 1024 + 10, Spanish with sublanguage 1. 19 is the bare primary language of 1043 (1024 + 19),
// hence a second Dutch entry.
TEST(ResourceStrings, LanguageNamesAreTheCatalogueByLcid) {
  const ExpectedString expected[] = {
      {IDS_LANGUAGE_1033, "English (United States)"}, {IDS_LANGUAGE_2057, "English (United Kingdom)"},
      {IDS_LANGUAGE_2058, "Spanish (Mexican)"},       {IDS_LANGUAGE_2060, "French (Belgian)"},
      {IDS_LANGUAGE_2064, "Italian (Swiss)"},         {IDS_LANGUAGE_2067, "Dutch (Belgian)"},
      {IDS_LANGUAGE_3081, "English (Australian)"},    {IDS_LANGUAGE_4105, "English (Canadian)"},
      {IDS_LANGUAGE_4106, "Spanish (Guatemala)"},     {IDS_LANGUAGE_4108, "French (Swiss)"},
      {IDS_LANGUAGE_3082, "Spanish (Modern Sort)"},   {IDS_LANGUAGE_2070, "Portuguese (Standard)"},
      {IDS_LANGUAGE_1046, "Portuguese (Brazilian)"},  {IDS_LANGUAGE_1029, "Czech"},
      {IDS_LANGUAGE_1036, "French (Standard)"},       {IDS_LANGUAGE_3084, "French (Canadian)"},
      {IDS_LANGUAGE_1031, "German (Standard)"},       {IDS_LANGUAGE_2055, "German (Swiss)"},
      {IDS_LANGUAGE_3079, "German (Austrian)"},       {IDS_LANGUAGE_4103, "German (Luxembourg)"},
      {IDS_LANGUAGE_1040, "Italian (Standard)"},      {IDS_LANGUAGE_1041, "Japanese"},
      {IDS_LANGUAGE_1042, "Korean"},                  {IDS_LANGUAGE_1043, "Dutch (Standard)"},
      {IDS_LANGUAGE_19, "Dutch Preferred"},           {IDS_LANGUAGE_1030, "Danish"},
      {IDS_LANGUAGE_1053, "Swedish"},                 {IDS_LANGUAGE_1034, "Spanish (Traditional Sort)"},
      {IDS_LANGUAGE_1044, "Norwegian (Bokmal)"},      {IDS_LANGUAGE_2068, "Norwegian (Nynorsk)"},
      {IDS_LANGUAGE_1035, "Finnish"},                 {IDS_LANGUAGE_1027, "Catalan"},
      {IDS_LANGUAGE_1049, "Russian"},                 {IDS_LANGUAGE_1051, "Slovak"},
      {IDS_LANGUAGE_1055, "Turkish"},                 {IDS_LANGUAGE_1057, "Indonesian"},
      {IDS_LANGUAGE_1060, "Slovenian"},               {IDS_LANGUAGE_1069, "Basque"},
      {IDS_LANGUAGE_1078, "Afrikaans"},               {IDS_LANGUAGE_1086, "Malaysian"},
      {IDS_LANGUAGE_1038, "Hungarian"},               {IDS_LANGUAGE_1039, "Icelandic"},
      {IDS_LANGUAGE_1045, "Polish"},                  {IDS_LANGUAGE_1032, "Greek"},
      {IDS_LANGUAGE_5127, "German (Liechtenstein)"},  {IDS_LANGUAGE_5129, "English (New Zealand)"},
      {IDS_LANGUAGE_5130, "Spanish (Costa Rica)"},    {IDS_LANGUAGE_5132, "French (Luxembourg)"},
      {IDS_LANGUAGE_6153, "English (Ireland)"},       {IDS_LANGUAGE_6154, "Spanish (Panama)"},
      {IDS_LANGUAGE_7177, "English (South Africa)"},  {IDS_LANGUAGE_7178, "Spanish (Dominican Republic)"},
      {IDS_LANGUAGE_8201, "English (Jamaica)"},       {IDS_LANGUAGE_8202, "Spanish (Venezuela)"},
      {IDS_LANGUAGE_9225, "English (Caribbean)"},     {IDS_LANGUAGE_9226, "Spanish (Columbia)"},
      {IDS_LANGUAGE_10250, "Spanish (Peru)"},         {IDS_LANGUAGE_11274, "Spanish (Argentina)"},
      {IDS_LANGUAGE_12298, "Spanish (Ecuador)"},      {IDS_LANGUAGE_13322, "Spanish (Chile)"},
      {IDS_LANGUAGE_14346, "Spanish (Uruguay)"},      {IDS_LANGUAGE_15370, "Spanish (Paraguay)"},
  };
  // Guards the table itself: a row lost in an edit would otherwise narrow the test without any
  // failure. Adding or removing a language means changing this number too.
  ASSERT_EQ(std::size(expected), 62u);
  // Both programs must hold the same catalogue under the same ids, so one table serves for both.
  for (const auto& source : {LexinstallSource(), DictpickSource()}) {
    ASSERT_TRUE(source.table) << source.name;
    for (const auto& e : expected) {
    EXPECT_EQ(String(source, e.id), e.text) << source.name << " string " << e.id;
  }
  }
}

TEST(ResourceStrings, EachModuleNamesEveryLanguageDifferently) {
  // The chooser reads a language back from its display name, so two
  // languages must never share a name.
  for (const char* lcid : {"1040", "1046", "2070"}) {
    auto module = ModuleSource(lcid);
    ASSERT_TRUE(module.table);
    std::vector<std::string> names;
    for (std::uint32_t id = IDS_LANGUAGE_FIRST; id <= IDS_LANGUAGE_LAST; ++id) {
      // Ids missing from a module read as empty names, so two of them would clash and fail here as
      // duplicates; a single missing one is left to the presence test.
      std::string name = String(module, id);
      for (const auto& other : names) {
    EXPECT_NE(name, other) << lcid << " string " << id;
  }
      // The name is stored after the comparisons, so it is not compared with itself and each pair
      // of languages is compared once.
      names.push_back(name);
    }
  }
}

// One expected text given byte by byte, with the module it comes from and its string id. The rows
// below name their module by LCID, the form ModuleSource takes.
struct ExpectedAnsi {
  const char* source;  // "lexinstall" or a module LCID
  std::uint32_t string;
  const char* text;    // Windows-1252
};

// Each accented letter must be a single byte. The e with circumflex in the first row is EA in
// Windows-1252; a table converted to UTF-8 would give the two bytes C3 AA and fail the comparison.
TEST(ResourceStrings, AccentedLettersSurviveAsWindows1252) {
  const ExpectedAnsi expected[] = {
      {"1046", IDS_LANGUAGE_1046, "Portugu\xEAs (Brasil)"},
      {"1046", IDS_NO_ACCESS, "Voc\xEA n\xE3o tem acesso \xE0 pasta especificada. A Instala\xE7\xE3o n\xE3o pode continuar."},
      {"2070", IDS_SETUP_TITLE, "Configura\xE7\xE3o das ferramentas de ortografia"},
      {"1040", IDS_YES, "&S\xEC"},
      {"1040", IDS_LANGUAGE_10250, "Spagnolo (Per\xF9)"},
  };
  for (const auto& e : expected) {
    auto source = ModuleSource(e.source);
    ASSERT_TRUE(source.table);
    EXPECT_EQ(String(source, e.string), e.text) << e.source << " string " << e.string;
  }
}

TEST(ResourceStrings, DictpickHasItsAboutEntry) {
  auto dictpick = DictpickSource();
  ASSERT_TRUE(dictpick.table);
  EXPECT_EQ(String(dictpick, IDS_ABOUTBOX), "&About Lexipicker...");
}

// ---------------------------------------------------------------------------
// Dialogs

TEST(ResourceDialogs, ModulesCopyTheLayoutOfEveryDialog) {
  auto english = LexinstallSource();
  ASSERT_TRUE(english.table);
  for (const char* lcid : {"1040", "1046", "2070"}) {
    auto module = ModuleSource(lcid);
    ASSERT_TRUE(module.table) << lcid;
    for (std::uint16_t id : kLexinstallDialogs) {
      // The trace adds the module and the dialog to each failure in this scope, including those
      // raised inside ExpectSameLayout, which is not told which dialog it is comparing.
      SCOPED_TRACE(std::string(lcid) + " dialog " + std::to_string(id));
      auto ours = platform::FindDialog(*english.table, id);
      auto theirs = platform::FindDialog(*module.table, id);
      ASSERT_TRUE(ours && theirs);
      // Positions and sizes in a dialog template are in units derived from the dialog font, so
      // equal numbers give the same layout on screen only if the font size is kept as well.
      EXPECT_EQ(theirs->pointSize, 8);
      EXPECT_EQ(Formats(theirs->caption), Formats(ours->caption));
      ExpectSameLayout(*ours, *theirs);
      // The loop below uses one index for both item lists, so lists of different length must not
      // reach it: the shorter one would be read past its end. The test then goes on with the next
      // dialog.
      if (theirs->items.size() != ours->items.size()) continue;
      for (std::size_t i = 0; i < ours->items.size(); ++i) {
        const auto& a = ours->items[i];
        const auto& b = theirs->items[i];
        SCOPED_TRACE("control " + std::to_string(a.id));
        EXPECT_EQ(Formats(b.title.name), Formats(a.title.name));
        // A control without text in English must have none in the module, and a labelled one must
        // keep some label. This catches a lost translation, which the format check misses when the
        // English text has no specifiers.
        EXPECT_EQ(b.title.name.empty(), a.title.name.empty());
      }
    }
  }
}

// The five style combinations found among lexinstall's dialogs; StyleOf turns each into its bits.
enum class Kind { kChild, kChildAbsolute, kPopup, kModalBox, kAbout };

// Builds the whole style word, which the dialog test compares for equality, so one extra or
// missing bit fails. The results are 0x50C000C0 for kChild, 0x50C000C1 for kChildAbsolute,
// 0x90C800C0 for kPopup, 0x90C000C0 for kModalBox and 0x80C800C0 for kAbout.
std::uint32_t StyleOf(Kind kind) {
  // In Win32 terms: WS_CHILD, WS_VISIBLE, WS_CAPTION, DS_MODALFRAME and DS_SETFONT.
  constexpr std::uint32_t kChild = 0x40000000 | 0x10000000 | 0x00C00000 | 0x80 | 0x40;
  // WS_POPUP takes the place of WS_CHILD, and WS_SYSMENU is added; the other bits are the same as
  // for a child.
  constexpr std::uint32_t kPopup = 0x80000000 | 0x10000000 | 0x00C00000 | 0x00080000 | 0x80 | 0x40;
  switch (kind) {
    case Kind::kChild: return kChild;
    // DS_ABSALIGN, which makes the template's position count from the screen and not from the
    // parent window.
    case Kind::kChildAbsolute: return kChild | 0x01;
    case Kind::kPopup: return kPopup;
    // The message box is a popup without WS_SYSMENU, so its caption bar has no close button.
    case Kind::kModalBox: return kPopup & ~0x00080000u;
    // The About box lacks WS_VISIBLE in its template but keeps the system menu.
    case Kind::kAbout: return kPopup & ~0x10000000u;
  }
  // Reached only by a value outside the enumeration. Zero matches none of the styles above, so
  // such a row would fail rather than pass by chance.
  return 0;
}

// One dialog as the program expects it. The size is in dialog units, and the controls are the ids
// that must be present, in any order.
struct ExpectedDialog {
  std::uint16_t id;
  const char* caption;
  std::int16_t cx, cy;
  Kind kind;
  std::vector<std::uint32_t> controls;
};

TEST(ResourceDialogs, EveryDialogHasItsCaptionSizeStyleAndControls) {
  // Control ids have a meaning only within their dialog: 1062 appears in the setup mode, tool
  // selection and welcome dialogs. The low ones are the standard Windows button ids: 1 is OK, 2
  // Cancel, 6 Yes and 7 No.
  const ExpectedDialog expected[] = {
      {IDD_ABOUTBOX, "About Setup", 217, 55, Kind::kAbout, {1}},
      {IDD_INSTRUCTIONS, "Proofing Tools Setup", 295, 205, Kind::kChild,
       {101, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 1, 2}},
      {IDD_SETUP_MODE, "Welcome", 315, 140, Kind::kChild, {1, 1040, 1041, 2, 1050, 1062, 1051, 1061, 1049}},
      {IDD_MESSAGE, "", 253, 60, Kind::kModalBox, {1000, 1001, 1, 2}},
      {IDD_APPS_DETECTED, "Applications Detected", 210, 90, Kind::kChild, {1, 2, 1004, 1005}},
      {IDD_SELECT_TOOLS, "Select Tools", 310, 146, Kind::kChild,
       {1009, 1010, 1011, 1013, 1012, 1016, 1052, 1053, 1054, 1055, 1056, 1057, 1058, 1059, 1060, 1061,
        1062, 1063, 1007, 1014, 1015, 1022, 1023, 1, 2}},
      {IDD_PROGRESS, "Zivuduvad Zezivi Proofing Tools: Disk %d", 316, 76, Kind::kChild, {2, 1016, 1034, 1036}},
      {IDD_DISK_SPACE, "Insufficient Disk Space", 305, 180, Kind::kChild,
       {1020, 1064, 1021, 1022, 1023, 1024, 1019, 2, 5}},
      {IDD_SETUP_SUCCESS, "Setup Successful", 274, 103, Kind::kChildAbsolute, {1027, 1030, 1038, 1}},
      {IDD_SETUP_END, "Setup", 244, 118, Kind::kChildAbsolute,
       {1, 1002, 1057, 1058, 1059, 1048, 1028, 1029, 1030, 1049}},
      {IDD_ADMIN_FOLDER, "Zezivi Proofing Tools", 235, 113, Kind::kPopup, {1060, 1035, 1, 2}},
      {IDD_RECOPY, "Recopy Existing Files", 185, 138, Kind::kPopup, {7, 6, 2}},
      {IDD_INSERT_DISK, "Setup", 252, 98, Kind::kPopup, {1, 2, 1037, 1035, 1029}},
      {IDD_DEFAULT_LANGUAGE, "Set Default Language", 302, 226, Kind::kChild,
       {1, 2, 1010, 1011, 1012, 1013, 1028, 1029, 1030, 1031, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026}},
      {IDD_REMOVE, "Remove", 223, 135, Kind::kChild, {1, 2, 1054, 1045, 1047, 1046, 1063}},
      {IDD_REMOVED_FILES, "Removed Files", 220, 70, Kind::kChild, {1}},
      {IDD_APPS_STILL_DETECTED, "Applications Still Detected", 243, 126, Kind::kChild,
       {1, 2, 1004, 1019, 1044, 1005}},
      {IDD_LANGUAGE_CHANGED, "Setup Successful", 286, 130, Kind::kChildAbsolute, {1, 1002, 1057, 1058, 1059, 1028}},
      {IDD_WELCOME, "Welcome", 351, 138, Kind::kChild, {1, 2, 1050, 1062, 1049}},
  };
  auto english = LexinstallSource();
  ASSERT_TRUE(english.table);
  for (const auto& e : expected) {
    SCOPED_TRACE("dialog " + std::to_string(e.id));
    auto dialog = platform::FindDialog(*english.table, e.id);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption, e.caption);
    EXPECT_EQ(dialog->cx, e.cx);
    EXPECT_EQ(dialog->cy, e.cy);
    EXPECT_EQ(dialog->style, StyleOf(e.kind));
    // The test looks for the listed controls and does not count the items, so a dialog may hold
    // further controls, such as plain labels, without failing.
    for (std::uint32_t control : e.controls) {
    EXPECT_TRUE(Item(*dialog, control)) << "control " << control;
  }
  }
}

// One control with its text and rectangle. An empty text differs from nullptr: "" demands that the
// control has no text, while nullptr skips the check.
struct ExpectedControl {
  std::uint16_t dialog;
  std::uint32_t id;
  const char* text;  // nullptr: not checked
  std::int16_t x, y, cx, cy;  // cx < 0: geometry not checked
};

// Texts and, where the layout is fixed, positions of single controls.
TEST(ResourceDialogs, ControlsHaveTheirTextsAndFixedPositions) {
  // Texts are compared as stored in the template, with their specifiers unfilled. Some literals
  // are split after a hex escape because the next letter is itself a hex digit: in "\xF5" "es" an
  // unbroken literal would take the e into the escape. Rows with a cx of -1 carry zeros that are
  // not compared.
  const ExpectedControl expected[] = {
      {IDD_DISK_SPACE, IDC_CHANGE_OPTIONS, "Change Options", 19, 157, 72, 14},
      {IDD_DISK_SPACE, IDC_DISK_SPACE_TEXT, "There is not enough space on the destination drive(s) to install all of the options you selected.", 39, 14, 252, 34},
      {IDD_DISK_SPACE, IDC_DRIVE_HEADING, "Drive", 18, 67, 50, 8},
      {IDD_DISK_SPACE, IDC_REQUIRED_HEADING, "Space Required", 79, 67, 67, 8},
      {IDD_DISK_SPACE, IDC_AVAILABLE_HEADING, "Space Available", 166, 67, 54, 8},
      {IDD_DISK_SPACE, IDC_NEEDED_HEADING, "Additional Space Needed", 240, 58, 52, 16},
      {IDD_DISK_SPACE, IDC_DRIVE_LIST, "", 9, 85, 286, 49},
      {IDD_DISK_SPACE, 2, "Exit Setup", 213, 158, 72, 14},
      {IDD_DISK_SPACE, IDC_TRY_AGAIN, "Try Again", 116, 158, 72, 14},
      {IDD_INSERT_DISK, 1, "Continue", 68, 74, 50, 14},
      {IDD_INSERT_DISK, 2, "Cancel", 134, 74, 50, 14},
      {IDD_INSERT_DISK, IDC_DISK_NEEDED, "Setup needs disk %d.", 46, 11, 119, 8},
      {IDD_INSERT_DISK, IDC_FOLDER_EDIT, "", 75, 55, 156, 13},
      {IDD_INSERT_DISK, IDC_DISK_ICON, nullptr, 17, 6, 21, 20},
      {IDD_MESSAGE, IDC_MESSAGE_ICON, "", 9, 9, 21, 20},
      {IDD_PROGRESS, 2, "Cancel", 130, 56, 56, 14},
      {IDD_PROGRESS, IDC_DESTINATION_LABEL, "Destination File:", 7, 6, 57, 8},
      {IDD_PROGRESS, IDC_PROGRESS_BAR, "Button1", 9, 36, 298, 15},
      {IDD_PROGRESS, IDC_CURRENT_FILE, "Static", 9, 17, 301, 8},
      {IDD_MESSAGE, IDC_MESSAGE_TEXT, "", 39, 14, 200, 8},
      {IDD_MESSAGE, 1, nullptr, 66, 42, 50, 14},
      {IDD_MESSAGE, 2, nullptr, 134, 42, 50, 14},
      {IDD_INSTRUCTIONS, IDC_INSTRUCTIONS_GROUP, nullptr, 8, 3, 278, 178},
      {IDD_INSTRUCTIONS, IDC_INSTRUCTIONS_ENGLISH, "Rea&d Setup Instructions in English", 24, 13, 253, 10},
      {IDD_INSTRUCTIONS, IDC_INSTRUCTIONS_PORTUGUESE, "Leia as instru\xE7\xF5" "es de programa de Configura\xE7\xE3o em Portugu\xEAs Europeu", 24, 58, 253, 10},
      {IDD_INSTRUCTIONS, IDC_INSTRUCTIONS_DANISH, "L\xE6s den danske ins&tallationsvejledning", 24, 73, 253, 10},
      {IDD_INSTRUCTIONS, IDC_INSTRUCTIONS_FRENCH, "Lisez les instructions d'installation en &fran\xE7" "ais", 24, 103, 253, 10},
      {IDD_INSTRUCTIONS, IDC_INSTRUCTIONS_BRAZILIAN, "Leia as instru\xE7\xF5" "es do Programa de Instala\xE7\xE3o em Portugu\xEAs Brasil", 24, 148, 253, 10},
      {IDD_INSTRUCTIONS, IDC_INSTRUCTIONS_SWEDISH, "L\xE4s de svens&ka instruktionerna f\xF6r Installationsprogrammet", 24, 163, 253, 10},
      {IDD_APPS_STILL_DETECTED, 1, "Continue", 59, 105, 50, 14},
      {IDD_APPS_STILL_DETECTED, 2, "Cancel", 134, 105, 50, 14},
      {IDD_APPS_STILL_DETECTED, IDC_APPS_COLUMN1, nullptr, 62, 41, 78, 33},
      {IDD_APPS_STILL_DETECTED, IDC_APPS_COLUMN2, nullptr, 148, 41, 82, 33},
      {IDD_WELCOME, IDC_PRODUCT_TEXT, "Welcome to the %s Setup.", 0, 0, -1, 0},
      {IDD_SETUP_MODE, IDC_PRODUCT_TEXT, "This program will install %s on your computer.", 0, 0, -1, 0},
      {IDD_SETUP_MODE, IDC_INSTALL_LABEL, "Install %s", 0, 0, -1, 0},
      {IDD_SETUP_MODE, IDC_CHANGE_DEFAULT, "Change Default", 0, 0, -1, 0},
      {IDD_SETUP_MODE, IDC_CHANGES_TEXT, "This program also allows you to make changes to the current installation.", 0, 0, -1, 0},
      {IDD_SELECT_TOOLS, IDC_TOOLS_TEXT, "Select the Proofing Tools you wish to install. Please note that Zivuduvad Word is the only Zezivi application that can use %s %s and %s.", 0, 0, -1, 0},
      {IDD_SELECT_TOOLS, IDC_SPACE_DRIVE, "Space available on %s", 0, 0, -1, 0},
      {IDD_SELECT_TOOLS, IDC_SPACE_REQUIRED, "%d K", 0, 0, -1, 0},
      {IDD_SELECT_TOOLS, IDC_MANUAL_ALL, "All these languages", 0, 0, -1, 0},
      {IDD_SELECT_TOOLS, IDC_MANUAL_NONE, "No manual", 0, 0, -1, 0},
      {IDD_SETUP_SUCCESS, IDC_SUCCESS_TEXT, "The installation of %s was successful.", 0, 0, -1, 0},
      {IDD_SETUP_END, IDC_MANUALS_FOLDER, "Setup is complete. The manuals that you installed are in the folder %s", 0, 0, -1, 0},
      {IDD_SETUP_END, IDC_END_NOT_REMOVED, "Proofing Tools Setup was interrupted before your %s were removed.", 0, 0, -1, 0},
      {IDD_SETUP_END, IDC_END_HOW_TO_CHANGE, "You can change your default language settings for Zivuduvad Access, Zivuduvad Excel, Outlook and PowerPoint at any time by going to the Start menu and choosing Programs, Accessories, Lexipicker.", 0, 0, -1, 0},
      {IDD_REMOVE, IDC_REMOVE_QUESTION, "Are you sure you want to remove the %s?", 0, 0, -1, 0},
      {IDD_REMOVE, IDC_REMOVE_ONE_LEFT, "If you choose Yes, %s will be removed. Your default language will automatically be set to your remaining tool, %s.", 0, 0, -1, 0},
      {IDD_RECOPY, 7, "No", 0, 0, -1, 0},
      {IDD_ADMIN_FOLDER, IDC_ADMIN_TEXT, "Setup will install the %s Setup files into the administrative folder named below.", 0, 0, -1, 0},
      {IDD_DEFAULT_LANGUAGE, IDC_POWERPOINT_LABEL, "Zivuduvad PowerPoint:", 0, 0, -1, 0},
  };
  auto english = LexinstallSource();
  ASSERT_TRUE(english.table);
  for (const auto& e : expected) {
    SCOPED_TRACE("dialog " + std::to_string(e.dialog) + " control " + std::to_string(e.id));
    auto dialog = platform::FindDialog(*english.table, e.dialog);
    ASSERT_TRUE(dialog);
    const auto* item = Item(*dialog, e.id);
    ASSERT_TRUE(item);
    if (e.text) {
      EXPECT_EQ(item->title.name, e.text);
    }
    // A width cannot be negative in a real layout, so a negative cx is free to mark the rows that
    // check the text alone.
    if (e.cx >= 0) {
      EXPECT_EQ(item->x, e.x);
      EXPECT_EQ(item->y, e.y);
      EXPECT_EQ(item->cx, e.cx);
      EXPECT_EQ(item->cy, e.cy);
    }
  }
}

TEST(ResourceDialogs, IconControlsShowIcon128AtTheirFullSize) {
  for (const auto& source : {LexinstallSource(), DictpickSource()}) {
    ASSERT_TRUE(source.table);
    // Counted afresh for each source, over all of its dialogs in the list.
    int icons = 0;
    for (std::uint16_t id : {IDD_ABOUTBOX, IDD_SETUP_MODE, IDD_APPS_DETECTED, IDD_DISK_SPACE, IDD_SETUP_SUCCESS,
                             IDD_INSERT_DISK, IDD_APPS_STILL_DETECTED}) {
      auto dialog = platform::FindDialog(*source.table, id);
      if (!dialog) continue;  // dictpick has only its About box of these
      for (const auto& item : dialog->items) {
        // A control title is either text or the number of a resource; a number here marks an icon
        // control. Labels and buttons with ordinary text are skipped.
        if (!item.title.isOrdinal) continue;
        ++icons;
        EXPECT_EQ(item.title.ordinal, IDR_MAINFRAME) << source.name << " dialog " << id;
        // The low five bits of a static control's style are its type, and 3 is SS_ICON. The bits
        // above are left unchecked.
        EXPECT_EQ(item.style & 0x1F, 0x03u) << source.name << " dialog " << id;
        EXPECT_TRUE(item.windowClass.isOrdinal && item.windowClass.ordinal == platform::kClassStatic);
        // 21 by 20 dialog units is about 32 by 32 pixels: with the base units of 6 by 13 pixels
        // usual for an 8-point dialog font, 21 * 6 / 4 is 31.5 and 20 * 13 / 8 is 32.5.
        EXPECT_EQ(item.cx, 21);
        EXPECT_EQ(item.cy, 20);
      }
    }
    // Without this count, a source whose dialogs hold no icon control at all would pass, because
    // the checks in the loop would not run.
    EXPECT_GE(icons, 1) << source.name;
  }
}

TEST(ResourceDialogs, ModulesCarryTheLocalizedTextsTheProgramShows) {
  // One translated control text: the module's LCID, the dialog, the control and the expected
  // Windows-1252 bytes.
  struct Localized {
    const char* lcid;
    std::uint16_t dialog;
    std::uint32_t control;
    const char* text;
  };
  const Localized expected[] = {
      {"1046", IDD_LANGUAGE_CHANGED, IDC_CHANGED_TEXT,
       "O idioma padr\xE3o foi alterado com \xEAxito. Voc\xEA pode alterar as defini\xE7\xF5" "es do idioma padr\xE3o para o Zivuduvad Access, Zivuduvad Excel, Outlook e PowerPoint, executando o Programa de Instala\xE7\xE3o das ferramentas de ortografia para o portugu\xEAs, ou o Lexipicker descrito no manual."},
      {"1040", IDD_LANGUAGE_CHANGED, IDC_CHANGED_TEXT,
       "Lingua predefinita cambiata. Per modificare le impostazioni predefinite per Zivuduvad Access, Zivuduvad Excel, Outlook e PowerPoint, installare Strumenti di correzione o usare Lexipicker descritto nel manuale di Strumenti di correzione."},
      {"2070", IDD_SETUP_SUCCESS, IDC_FILES_MISSING_TEXT,
       "O Programa de configura\xE7\xE3o n\xE3o conseguiu localizar alguns dos ficheiros necess\xE1rios para que o Zezivi 97 possa executar as ferramentas de ortografia para o portugu\xEAs. Volte a executar o Programa de configura\xE7\xE3o do Zezivi 97, certificando-se de que instala os ficheiros das ferramentas de ortografia para o portugu\xEAs do Zezivi 97 para concluir a instala\xE7\xE3o."},
  };
  for (const auto& e : expected) {
    auto module = ModuleSource(e.lcid);
    ASSERT_TRUE(module.table);
    auto dialog = platform::FindDialog(*module.table, e.dialog);
    ASSERT_TRUE(dialog);
    const auto* item = Item(*dialog, e.control);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title.name, e.text) << e.lcid;
  }
}

// Two texts are cut up by the program, so every language must keep their
// shape: the Select Tools text is cut at its first "%s %s" (and the five
// characters after it are dropped for three tools), and the progress
// caption loses everything from its first colon, the disk number with it.
TEST(ResourceDialogs, TextsTheProgramCutsUpKeepTheirShape) {
  for (const auto& source : LexinstallSources()) {
    ASSERT_TRUE(source.table) << source.name;
    auto tools = platform::FindDialog(*source.table, IDD_SELECT_TOOLS);
    ASSERT_TRUE(tools);
    // A reference into the dialog held by tools, which therefore has to stay alive while the text
    // is searched and cut below.
    const std::string& text = Item(*tools, IDC_TOOLS_TEXT)->title.name;
    std::size_t pair = text.find("%s %s");
    // This has to stop the test: with npos the addition below would wrap round to 4, and the
    // checks would run on an unrelated part of the text.
    ASSERT_NE(pair, std::string::npos) << source.name;
    // Five is the length of "%s %s". In the English text the tail has eight characters; dropping
    // the five of " and " leaves "%s.".
    std::string tail = text.substr(pair + 5);  // " and %s." in English
    EXPECT_EQ(Formats(tail), "%s") << source.name;
    // The last specifier and the full stop must close the text, with nothing after them.
    EXPECT_EQ(tail.substr(tail.size() - 3), "%s.") << source.name;
    EXPECT_EQ(tail.front(), ' ') << source.name;

    auto progress = platform::FindDialog(*source.table, IDD_PROGRESS);
    ASSERT_TRUE(progress);
    std::size_t colon = progress->caption.find(':');
    ASSERT_NE(colon, std::string::npos) << source.name;
    // The part that stays must hold no specifier, or the shortened caption would show a raw one.
    // In English it is "Zivuduvad Zezivi Proofing Tools".
    EXPECT_EQ(Formats(progress->caption.substr(0, colon)), "") << source.name;
    // The disk number must stand after the colon, so that it goes away together with the rest; the
    // English remainder is ": Disk %d".
    EXPECT_EQ(Formats(progress->caption.substr(colon)), "%d") << source.name;
  }
}

TEST(ResourceDialogs, DictpickHasItsChooserAndAboutBox) {
  auto dictpick = DictpickSource();
  ASSERT_TRUE(dictpick.table);
  auto chooser = platform::FindDialog(*dictpick.table, IDD_SELECTOR);
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->caption, "Lexipicker");
  EXPECT_EQ(chooser->cx, 315);
  EXPECT_EQ(chooser->cy, 148);
  EXPECT_EQ(chooser->faceName, "Tahoma");
  // Apart from 57670, the Help button, these are the same ids that lexinstall's default language
  // dialog lists above, although the two dialogs differ in size.
  for (std::uint32_t id : {1u, 2u, 57670u, 1028u, 1029u, 1030u, 1031u, 1010u, 1011u, 1012u, 1013u, 1019u, 1020u,
                           1021u, 1022u, 1023u, 1024u, 1025u, 1026u}) {
    EXPECT_TRUE(Item(*chooser, id)) << "control " << id;
  }
  EXPECT_EQ(Item(*chooser, ID_HELP)->title.name, "&Help");
  auto about = platform::FindDialog(*dictpick.table, IDD_ABOUTBOX);
  ASSERT_TRUE(about);
  EXPECT_EQ(about->caption, "About Lexipicker");
}

TEST(ResourceIcons, EverySourceHasTheProgramIconAt32Pixels) {
  std::vector<Source> sources = LexinstallSources();
  sources.push_back(DictpickSource());
  for (const auto& source : sources) {
    ASSERT_TRUE(source.table) << source.name;
    // The lookup yields the images of one icon group, the same picture in several sizes, under the
    // id that the icon controls above refer to.
    auto images = platform::FindIconGroup(*source.table, IDR_MAINFRAME);
    ASSERT_TRUE(images) << source.name;
    bool has32 = false;
    // One image of 32 by 32 pixels is enough, whatever its place in the group; both sides must
    // match in the same image. Other sizes may be present and are ignored.
    for (const auto& image : *images) has32 = has32 || (image.width == 32 && image.height == 32);
    EXPECT_TRUE(has32) << source.name;
  }
}

}  // namespace
}  // namespace resources
