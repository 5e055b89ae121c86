// Pictures of the Lexipicker dialog and its About box, in English and in
// each of dictpick's language modules, written into the build tree
// (screenshots/) for people to look at: texts inside their controls,
// accented letters drawn, the disabled row greyed, no Help button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "langdefault/language_test_image.h"
#include "picker/selector/selector_test_support.h"
#include "platform/win_types.h"

namespace {

using langtest::HiveKey;
using langtest::Join;
using langtest::Speller;

std::string ShotPath(const std::string& name) {
  std::filesystem::create_directories(LEX_SCREENSHOT_DIR);
  return std::string(LEX_SCREENSHOT_DIR) + "/" + name;
}

bool Written(const std::string& path) {
  std::error_code error;
  return std::filesystem::file_size(path, error) > 100 && !error;
}

TEST(SelectorScreenshots, DialogAndAboutBoxInEveryLanguage) {
  for (std::uint32_t lcid : {0u, 1040u, 1046u, 2070u}) {
    SCOPED_TRACE(lcid);
    selector_test::ProgramResources resources(lcid);
    // Access is a client without a setting, so its row shows disabled.
    platform::testing::TestImage image(
        Join({langtest::AllClients(), Speller(1033, "NORMAL"), Speller(1033, "LEGAL"), Speller(1046, "NORMAL"),
              Speller(3082, "NORMAL"), Speller(1040, "NORMAL")}),
        Join({HiveKey("Software\\Zivuduvad\\Zezivi\\8.0\\Excel\\Spell Checker").String("Speller", "1033\\Legal"),
              HiveKey("Software\\Zivuduvad\\Zezivi\\8.0\\PowerPoint\\Options").Dword("Language ID", 1046),
              HiveKey("Software\\Zivuduvad\\Zezivi\\8.0\\Outlook\\Options\\Spelling").String("Speller",
                                                                                              "3082\\Normal")}));
    const std::string suffix = lcid == 0 ? "" : "-" + std::to_string(lcid);
    const std::string dialogShot = ShotPath("dictpick" + suffix + ".png");
    const std::string aboutShot = ShotPath("dictpick-about" + suffix + ".png");
    selector_test::RunSelector([&](CSelectorDlg& dialog) {
      EXPECT_TRUE(platform::test_driver::SaveScreenshot(dialog, dialogShot));
      platform::test_driver::OnNextModal([&](platform::Dialog& about) {
        EXPECT_TRUE(platform::test_driver::SaveScreenshot(about, aboutShot));
        platform::test_driver::PressButton(about, platform::IDOK);
      });
      platform::test_driver::ChooseSystemMenuItem(dialog, IDM_ABOUTBOX);
      platform::test_driver::PressButton(dialog, platform::IDCANCEL);
    });
    EXPECT_TRUE(Written(dialogShot));
    EXPECT_TRUE(Written(aboutShot));
  }
}

}  // namespace
