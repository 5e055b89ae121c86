// Every text of every dialog, in the program, in dictpick and in each
// language module, measured in Tahoma 8 as the window layer draws it: it
// must fit its box. Formats are filled with the longest values they get
// (the longest product name of that language, a network drive text, ...).
#include "resources/fit/text_fit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QGuiApplication>

#include "platform/res/dialog_template_reader.h"
#include "platform/res/string_table.h"
#include "platform/ui/core/text_format.h"
#include "platform/ui/fonts.h"
#include "resources/resource_ids.h"
#include "resources/test_sources.h"

namespace resources {
namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplate;

class TextFitTest : public ::testing::Test {
 protected:
  // Runs once before the tests of this suite. The application object has to exist before any font
  // is loaded or measured, so the order of the steps matters.
  static void SetUpTestSuite() {
    // The platform plugin is picked when the application is constructed, so this must come first.
    // A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv for its whole life, so they are static
    // rather than locals.
    static int argc = 1;
    static char name[] = "lexresourcefit_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc, argv);
    haveTahoma_ = platform::LoadDialogFonts();
  }
  // Destroys the application while the process is still running normally, instead of leaving it to
  // static destruction after main.
  static void TearDownTestSuite() { app_.reset(); }

  // A skip in SetUp keeps the test body from running, so nothing is measured with a substitute
  // font of other widths.
  void SetUp() override {
    if (!haveTahoma_) GTEST_SKIP() << "Tahoma (fonts-wine) is not installed";
  }

  // Built on demand inside a test, because a QFont needs the application that SetUpTestSuite
  // creates.
  static TextFitter Fitter() { return TextFitter(platform::DialogFont("Tahoma", 8)); }

  static inline std::unique_ptr<QGuiApplication> app_;
  static inline bool haveTahoma_ = false;
};

// The class is given as an ordinal because Measure reports a fit at once for a class given by
// name.
DialogItemTemplate Static(std::int16_t cx, std::int16_t cy) {
  DialogItemTemplate item;
  item.windowClass = {true, platform::kClassStatic, ""};
  item.cx = cx;
  item.cy = cy;
  return item;
}

// Measure checks only the width of a button, so the fixed height of 14 does not affect the result.
DialogItemTemplate PushButton(std::int16_t cx) {
  DialogItemTemplate item;
  item.windowClass = {true, platform::kClassButton, ""};
  item.cx = cx;
  item.cy = 14;
  return item;
}

TEST_F(TextFitTest, TahomaEightHasTheBaseUnitsOfWindows) {
  TextFitter fitter = Fitter();
  EXPECT_EQ(fitter.BaseX(), 6);
  EXPECT_EQ(fitter.BaseY(), 13);
}

TEST_F(TextFitTest, TellsTextsThatFitFromTextsThatDoNot) {
  struct Case {
    DialogItemTemplate item;
    const char* text;
    bool fits;
  };
  // With base units 6 and 13, a static of 50 by 8 units is 75 by 13 pixels, one line high, while
  // 52 by 16 gives 78 by 26, room for two lines. A push button of 50 units keeps 75 - 8 = 67
  // pixels for its text.
  const Case cases[] = {
      {Static(100, 8), "Drive:", true},
      {Static(50, 8), "Additional Space Needed", false},       // one line too wide
      {Static(52, 16), "Additional Space Needed", true},       // wraps onto a second line
      {Static(60, 8), "one two three four five six seven", false},
      {PushButton(50), "Continue", true},
      {PushButton(50), "Change Default Language", false},
      {PushButton(20), "&OK", true},                             // the mnemonic mark takes no room
  };
  TextFitter fitter = Fitter();
  for (const auto& c : cases) {
    EXPECT_EQ(fitter.Measure(c.item, c.text).fits, c.fits) << c.text;
  }
}

std::string StringOf(const platform::ResourceTable& table, std::uint32_t id) {
  auto text = platform::FindString(table, id);
  return text ? *text : std::string();
}

// The longest product name a %s of this language can receive.
std::string LongestProductName(const platform::ResourceTable& table) {
  std::string longest;
  // These are the numbers of the IDS_PRODUCT_ strings, so a new product name must be added here to
  // be measured. An id missing from the table yields an empty string, which can't win.
  for (std::uint32_t id : {130u, 131u, 132u, 133u, 134u, 221u, 222u, 223u, 224u, 225u, 226u, 227u, 228u, 229u, 230u,
                           231u, 232u, 233u, 234u, 235u, 243u, 244u, 249u, 250u, 251u}) {
    std::string name = StringOf(table, id);
    if (name.size() > longest.size()) longest = name;
  }
  return longest;
}

// Takes the title of the first control with this id, or an empty string if the dialog has none.
std::string LabelOf(const DialogTemplate& dialog, std::uint32_t id) {
  for (const auto& item : dialog.items) {
    if (item.id == id) return item.title.name;
  }
  return {};
}

// The text a control shows once the program has filled its format.
std::string ShownText(const platform::ResourceTable& table, std::uint16_t dialogId, const DialogTemplate& dialog,
                      const DialogItemTemplate& item) {
  const std::string& text = item.title.name;
  if (text.find('%') == std::string::npos) return text;
  // A format with a percent sign but no %s is taken to hold a number, so "%d K" is measured as
  // "9999 K".
  if (text.find("%s") == std::string::npos) return platform::FormatText(text, {9999});
  std::string product = LongestProductName(table);
  std::string first = product, second = product;
  // This text lists three tools, so it takes three values. They come from the labels of the same
  // dialog and are thus in the language being measured.
  if (dialogId == IDD_SELECT_TOOLS && item.id == IDC_TOOLS_TEXT) {
    first = LabelOf(dialog, IDC_HYPHENATION) + ",";
    second = LabelOf(dialog, IDC_THESAURUS);
    return platform::FormatText(text, {first, second, LabelOf(dialog, IDC_GRAMMAR)});
  }
  // Control numbers are reused between dialogs, so the dialog is checked too before a product name
  // is replaced by a drive text.
  if (dialogId == IDD_SELECT_TOOLS && item.id == IDC_SPACE_DRIVE) first = "\\\\SERVER\\TOOLS\\...";
  if (item.id == IDC_MANUALS_FOLDER) first = "C:\\Program Files\\Zivuduvad Zezivi\\";
  if (dialogId == IDD_REMOVE && item.id == IDC_REMOVE_ONE_LEFT) second = StringOf(table, IDS_LANGUAGE_7178);
  return platform::FormatText(text, {first, second});
}

TEST_F(TextFitTest, EveryDialogTextFitsItsControl) {
  std::vector<testing::Source> sources = testing::LexinstallSources();
  for (auto& source : testing::DictpickSources()) sources.push_back(std::move(source));
  TextFitter fitter = Fitter();
  for (const auto& source : sources) {
    ASSERT_TRUE(source.table) << source.name;
    for (const auto& entry : source.table->Entries()) {
      // FindDialog is asked by number here, so entries of other types and dialogs with a text name
      // are passed over.
      if (!entry.type.isOrdinal || entry.type.ordinal != platform::RT_DIALOG || !entry.name.isOrdinal) continue;
      std::uint16_t id = entry.name.ordinal;
      auto dialog = platform::FindDialog(*source.table, id);
      ASSERT_TRUE(dialog);
      for (const auto& item : dialog->items) {
        // An ordinal title refers to another resource, such as an icon, and holds no text to
        // measure.
        if (item.title.isOrdinal) continue;
        std::string shown = ShownText(*source.table, id, *dialog, item);
        TextFit fit = fitter.Measure(item, shown);
        // An expectation rather than an assertion, so one run reports each text that is too large.
        // For buttons the width printed is what remains after the frame or check mark is taken
        // off.
        EXPECT_TRUE(fit.fits) << source.name << " dialog " << id << " control " << item.id << ": needs "
                              << fit.neededWidth << "x" << fit.neededHeight << " px, has " << fit.width << "x"
                              << fit.height << ": " << shown;
      }
    }
  }
}

}  // namespace
}  // namespace resources
