/*
 * Builds a dialog template with the controls of a setup page, shows it as a child window inside a
 * frame, and checks that a picture of the frame reaches disk with the page's caption in it. The
 * template gives the page its caption strip, the test fills the controls and centres the page, and
 * the saved PNG is read back to check its size and one pixel.
 */
#include "platform/ui/test_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QImage>

#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/ui_test_environment.h"

namespace platform {
namespace {

namespace td = test_driver;

// The tool-selection page: the controls a wizard page is made of.
DialogTemplate SelectToolsTemplate() {
  constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
  // WS_CHILD places the page inside the frame's client area, and together with WS_CAPTION it gives
  // the page the caption strip whose colour the test samples.
  return DialogTemplateBuilder(WS_CHILD | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME, 310, 146, "Select Tools")
      .At(20, 30)
      .Item(kClassButton, 1009, "Available tools:", kChild | BS_GROUPBOX, 7, 30, 90, 70)
      .Item(kClassButton, 1010, "Spelling", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 14, 42, 70, 10)
      .Item(kClassButton, 1011, "Thesaurus", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 14, 54, 70, 10)
      .Item(kClassButton, 1016, "Install a copy of the manual in:", kChild | BS_GROUPBOX, 104, 30, 198, 70)
      .Item(kClassButton, 1052, "Spanish", kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 110, 42, 60, 10)
      .Item(kClassButton, 1063, "No manual", kChild | BS_AUTORADIOBUTTON, 110, 54, 60, 10)
      .Item(kClassStatic, 1007,
            "Select the Proofing Tools you wish to install. Please note that Zivuduvad Word is the only Zezivi "
            "application that can use the grammar checker.",
            kChild | SS_LEFT, 7, 6, 296, 20)
      .Item(kClassStatic, 1014, "Total space required for this installation:", kChild | SS_LEFT, 7, 106, 150, 8)
      .Item(kClassStatic, 1022, "2500 K", kChild | SS_RIGHT, 200, 106, 50, 8)
      .Item(kClassComboBox, 1030, "", kChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, 160, 116, 90, 60)
      .Item(std::string("msctls_progress32"), 1034, "", kChild | WS_BORDER, 7, 118, 140, 8)
      .Item(kClassButton, 1, "OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 190, 128, 50, 14)
      .Item(kClassButton, 2, "Exit Setup", kChild | WS_TABSTOP, 250, 128, 50, 14)
      .Build();
}

TEST(TestDriver, ScreenshotOfAFrameWithAChildDialogIsWritten) {
  FrameWindow frame;
  Rect area{0, 0, 640, 480};
  // The frame must be visible, since a Qt child widget counts as visible only while its ancestors
  // are, and ActiveDialog skips hidden dialogs.
  ASSERT_TRUE(frame.Create("Proofing Tools Setup", WS_OVERLAPPEDWINDOW | WS_VISIBLE, &area));
  Dialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(SelectToolsTemplate(), &frame));
  dialog.CheckDlgButton(1010, BST_CHECKED);
  dialog.CheckDlgButton(1063, BST_CHECKED);
  dialog.GetDlgItem(1030)->AddString("English (United States)");
  dialog.GetDlgItem(1030)->SetCurSel(0);
  dialog.GetDlgItem(1034)->SetPos(60);
  // Replaces the template's position, so the caption point below is worked out from the page's
  // actual geometry.
  dialog.CenterWindow();
  EXPECT_EQ(td::ActiveDialog(), &dialog);

  // When the variable is set, the picture goes to that folder and is kept for viewing; otherwise
  // it is temporary and removed at the end.
  const char* keep = std::getenv("LEX_UI_SCREENSHOT_DIR");
  std::filesystem::path folder = keep ? keep : std::filesystem::temp_directory_path();
  std::filesystem::path file = folder / "lexui-select-tools.png";
  ASSERT_TRUE(td::SaveScreenshot(frame, file.string()));
  ASSERT_GT(std::filesystem::file_size(file), 1000u);
  QImage image(QString::fromStdString(file.string()));
  EXPECT_EQ(image.width(), frame.GetSafeHwnd()->width());
  // The caption strip is drawn in the active caption colour.
  QPoint caption = dialog.GetSafeHwnd()->geometry().topLeft() + QPoint(dialog.GetSafeHwnd()->width() / 2, 8);
  QColor shown = image.pixelColor(caption);
  // Navy (0, 0, 128) passes with blue 128 and red 0; the inactive grey (128, 128, 128) fails on
  // red.
  EXPECT_TRUE(shown.blue() > 100 && shown.red() < 60) << shown.name().toStdString();
  if (!keep) std::filesystem::remove(file);

  Dialog gone;
  EXPECT_FALSE(td::SaveScreenshot(gone, file.string()));  // never created
}

}  // namespace
}  // namespace platform
