/*
 * Checks the wizard's frame window: its system menu, activation, background and title painting,
 * creation by class name and the way it closes. The tests share the fixture's frame and the
 * application object behind App(), whose current dialog is the page that the frame hands
 * activation and close requests to. Painting is checked by calling OnPaint on an image and reading
 * pixels back, so no screen contents are needed. Pages are made with new and stored with
 * SetCurrentDialog, which deletes nothing, so a test that replaces a page has to remove the old
 * one itself.
 */
#include "setup/wizard/setup_frame.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/wizard/about_dlg.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/wizard_test_support.h"

namespace {

using namespace platform;
using wizard_test::App;
using wizard_test::TestPage;

using SetupFrameTest = wizard_test::WizardTest;

// A frame whose palette cannot be selected, as on a display without palettes.
class PalettelessFrame : public CSetupFrame {
 protected:
  // Refusing the palette sends OnPaint down its plain-colour path, which the palette test tells
  // apart by one step of blue.
  bool SelectPalette(QPainter&) override { return false; }
};

// Paints the whole client area into an image of the same size and returns the colour at (x, y),
// which must lie inside that area.
QColor PaintedAt(CSetupFrame& frame, int x, int y) {
  const Rect client = frame.GetClientRect();
  QImage image(client.Width(), client.Height(), QImage::Format_RGB32);
  // Green is none of the expected colours, so a pixel that OnPaint leaves untouched fails the
  // comparison.
  image.fill(Qt::green);
  QPainter painter(&image);
  frame.OnPaint(painter, client);
  painter.end();
  return image.pixelColor(x, y);
}

TEST_F(SetupFrameTest, SystemMenuOffersAboutAfterASeparator) {
  auto items = test_driver::SystemMenuItems(*frame);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], (std::pair<std::uint32_t, std::string>{0, ""}));
  // The id 0x0010 is the one the next test chooses, so the two must change together.
  EXPECT_EQ(items[1], (std::pair<std::uint32_t, std::string>{0x0010, "&About Setup..."}));
}

TEST_F(SetupFrameTest, AboutItemOpensTheAboutBoxOverTheWizard) {
  auto* page = new TestPage(IDD_SETUP_MODE);
  App().SetCurrentDialog(page);
  bool opened = false;
  // The handler is set before the menu item is chosen, because the modal box runs inside that
  // call. It has to press OK itself, or the box would go on waiting. `opened` shows that the
  // handler ran; without it, checks that were never reached would go unnoticed.
  test_driver::OnNextModal([&](Dialog& shown) {
    opened = true;
    EXPECT_NE(dynamic_cast<CAboutDlg*>(&shown), nullptr);
    EXPECT_EQ(shown.GetWindowText(), "About Setup");
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_TRUE(test_driver::PressButton(shown, IDOK));
  });
  EXPECT_TRUE(test_driver::ChooseSystemMenuItem(*frame, 0x0010));
  EXPECT_TRUE(opened);
  EXPECT_TRUE(page->IsWindowVisible());
  EXPECT_EQ(App().GetCurrentDialog(), page);
}

TEST_F(SetupFrameTest, ActivationIsHandedToTheCurrentPage) {
  frame->OnActivate(false);  // no page: nothing to do
  auto* page = new TestPage(IDD_SETUP_MODE);
  App().SetCurrentDialog(page);
  frame->OnActivate(false);
  EXPECT_FALSE(page->IsCaptionActive());
  frame->OnActivate(true);
  EXPECT_TRUE(page->IsCaptionActive());
  page->DestroyWindow();
  frame->OnActivate(false);  // a page without a window is left alone
  EXPECT_FALSE(page->IsCaptionActive());
}

TEST_F(SetupFrameTest, PaintsThroughThePaletteOrWithPlainColours) {
  // 600 pixels high: strips of 9; the pixel at y 300 is in strip 33, level 123.
  EXPECT_TRUE(frame->HasPalette());
  // Through the palette the blue level is 124, one above the plain 123, so the value shows which
  // path did the painting.
  EXPECT_EQ(PaintedAt(*frame, 10, 300), QColor(0, 0, 124));
  EXPECT_TRUE(frame->HasPalette());

  PalettelessFrame plain;
  Rect area{0, 0, 800, 600};
  ASSERT_TRUE(plain.Create("Proofing Tools Setup", WS_OVERLAPPEDWINDOW | WS_VISIBLE, &area));
  EXPECT_EQ(PaintedAt(plain, 10, 300), QColor(0, 0, 123));
  EXPECT_FALSE(plain.HasPalette());  // dropped for good
  // This second paint starts without a palette and must still give the plain colour.
  EXPECT_EQ(PaintedAt(plain, 10, 300), QColor(0, 0, 123));
}

TEST_F(SetupFrameTest, TitleIsWhiteOverABlackShadow) {
  const Rect client = frame->GetClientRect();
  QImage image(client.Width(), client.Height(), QImage::Format_RGB32);
  QPainter painter(&image);
  frame->OnPaint(painter, client);
  painter.end();
  // Only pure white and pure black count; blended pixels at the edges of the letters fall in
  // neither sum. The limits are lower bounds, which leaves room for differences between fonts.
  int white = 0, black = 0;
  for (int y = 20; y < 100; ++y) {
    for (int x = 20; x < 400; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c == QColor(255, 255, 255)) ++white;
      if (c == QColor(0, 0, 0)) ++black;
    }
  }
  EXPECT_GT(white, 500);
  EXPECT_GT(black, 100);
}

TEST_F(SetupFrameTest, CreationUsesTheFramesOwnClassAndIcon) {
  EXPECT_FALSE(frame->ClassName().empty());
  EXPECT_FALSE(frame->GetIcon().isNull());
  EXPECT_EQ(frame->GetWindowText(), "Proofing Tools Setup");
}

// The lookup needs the whole name in its exact case: one letter more, or lower case, gives null.
TEST_F(SetupFrameTest, MadeByItsClassName) {
  EXPECT_NE(CSetupFrame::CreateObject("CSetupFrame"), nullptr);
  EXPECT_EQ(CSetupFrame::CreateObject("CSetupFrameX"), nullptr);
  EXPECT_EQ(CSetupFrame::CreateObject("csetupframe"), nullptr);
}

TEST_F(SetupFrameTest, TheFramesCloseBoxAsksThePagesExitConfirmation) {
  App().SetCurrentDialog(new TestPage(IDD_WELCOME));
  App().scriptedAnswer = false;
  // close() delivers the close event before it returns, so the number of confirmations can be read
  // at once.
  frame->GetSafeHwnd()->close();
  EXPECT_EQ(App().confirmCalls, 1);
  EXPECT_TRUE(frame->IsWindow());  // "&No": the frame and the page stay
  ASSERT_NE(dynamic_cast<TestPage*>(App().GetCurrentDialog()), nullptr);
  App().scriptedAnswer = true;
  frame->GetSafeHwnd()->close();
  EXPECT_EQ(App().confirmCalls, 2);
  // Even a confirmed exit leaves the frame open, because the interruption page is then shown in
  // it.
  EXPECT_TRUE(frame->IsWindow());
  EXPECT_NE(dynamic_cast<CSetupEndDlg*>(App().GetCurrentDialog()), nullptr);
  // The success page has no Exit: its frame cannot be closed at all.
  delete App().GetCurrentDialog();
  App().SetCurrentDialog(new TestPage(IDD_SETUP_SUCCESS));
  frame->GetSafeHwnd()->close();
  EXPECT_EQ(App().confirmCalls, 2);
  EXPECT_TRUE(frame->IsWindow());
}

TEST_F(SetupFrameTest, DestroyingTheFrameEndsTheWizard) {
  // Finish destroys the window held in m_pMainWnd, so the frame is registered there first. The
  // fixture still owns the frame object, which can therefore be asked about its window afterwards.
  App().m_pMainWnd = frame.get();
  App().Finish();
  EXPECT_FALSE(frame->IsWindow());
  EXPECT_EQ(App().m_pMainWnd, nullptr);
}

}  // namespace
