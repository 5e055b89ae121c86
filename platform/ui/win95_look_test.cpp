// The windows as a Windows 95 user saw them: the default colour scheme,
// push buttons with their black edges, the default frame and the focus
// rectangle, popups that draw their caption without a window manager, a
// maximised frame that fills the screen, and centred pages that stay
// centred when the frame grows.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/test_driver.h"
#include "platform/ui/ui_test_environment.h"
#include "platform/ui/win95_palette.h"
#include "platform/ui/window_host.h"

namespace platform {
namespace {

constexpr std::uint32_t kPopup = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;

DialogTemplate TwoButtons(std::uint32_t style) {
  return DialogTemplateBuilder(style, 160, 40, "Two buttons")
      .Item(kClassButton, 1, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 10, 50, 14)
      .Item(kClassButton, 2, "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 80, 10, 50, 14)
      .Build();
}

QImage Picture(QWidget* widget) { return widget->grab().toImage(); }

int CountPixels(const QImage& picture, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) count += picture.pixelColor(x, y) == colour ? 1 : 0;
  }
  return count;
}

class CancelCounter : public Dialog {
 public:
  int cancels = 0;

 protected:
  void OnCancel() override { ++cancels; }
};

void Click(QWidget* widget, const QPoint& at, QEvent::Type type) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

TEST(Windows95Look, TheDefaultSchemesColours) {
  test_driver::EnsureApplication();
  const QPalette palette = QApplication::palette();
  EXPECT_EQ(palette.color(QPalette::Button), QColor(192, 192, 192));
  EXPECT_EQ(palette.color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(palette.color(QPalette::Light), QColor(255, 255, 255));
  EXPECT_EQ(palette.color(QPalette::Dark), QColor(128, 128, 128));
  EXPECT_EQ(palette.color(QPalette::Shadow), QColor(0, 0, 0));
  EXPECT_EQ(palette.color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_EQ(palette.color(QPalette::Highlight), QColor(0, 0, 128));
}

TEST(Windows95Look, TheButtonEnterPressesHasTheBlackFrameAndTheFocusedOneItsDottedRectangle) {
  test_driver::EnsureApplication();
  Dialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(TwoButtons(kPopup), nullptr));
  dialog.ShowWindow(SW_SHOW);
  QWidget* ok = dialog.GetDlgItem(1)->Widget();
  QWidget* cancel = dialog.GetDlgItem(2)->Widget();
  dialog.GotoDlgCtrl(1);
  test_driver::ProcessEvents();
  QImage okPicture = Picture(ok);
  const int midY = okPicture.height() / 2;
  // Outer black frame, then the bevel: face colour, then white inside.
  EXPECT_EQ(okPicture.pixelColor(0, midY), QColor(0, 0, 0));
  EXPECT_EQ(okPicture.pixelColor(okPicture.width() - 1, midY), QColor(0, 0, 0));
  EXPECT_EQ(okPicture.pixelColor(2, midY), QColor(255, 255, 255));
  // The focus rectangle: dots 4 pixels in from the left edge.
  EXPECT_EQ(okPicture.pixelColor(4, 4), QColor(0, 0, 0));
  // The other button: the black edge only at its bottom and right.
  QImage cancelPicture = Picture(cancel);
  EXPECT_NE(cancelPicture.pixelColor(0, midY), QColor(0, 0, 0));
  EXPECT_EQ(cancelPicture.pixelColor(cancelPicture.width() - 1, midY), QColor(0, 0, 0));
  // Focus on Cancel: Enter would press it, so the frame moves there.
  dialog.GotoDlgCtrl(2);
  test_driver::ProcessEvents();
  EXPECT_EQ(Picture(cancel).pixelColor(0, midY), QColor(0, 0, 0));
  EXPECT_NE(Picture(ok).pixelColor(0, midY), QColor(0, 0, 0));
}

TEST(Windows95Look, APopupWithoutAWindowManagerDrawsItsOwnCaption) {
  test_driver::EnsureApplication();
  if (HaveWindowManager()) GTEST_SKIP() << "a window manager draws the captions here";
  FrameWindow frame;
  ASSERT_TRUE(frame.Create("Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  Dialog popup;
  ASSERT_TRUE(popup.CreateIndirect(TwoButtons(kPopup), &frame));
  popup.ShowWindow(SW_SHOW);
  test_driver::ProcessEvents();
  QWidget* host = popup.GetSafeHwnd();
  EXPECT_TRUE(host->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(host->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(host->windowFlags() & Qt::WindowMinimizeButtonHint);
  // The caption strip above the client area, in solid navy or grey.
  const QImage picture = Picture(host);
  const QColor caption = picture.pixelColor(picture.width() / 2, 5);
  EXPECT_TRUE(caption == kActiveCaption || caption == kInactiveCaption) << caption.name().toStdString();
  EXPECT_GT(host->height(), popup.GetClientRect().Height());
}

TEST(Windows95Look, ThePopupsOwnCaptionHasACloseBoxThatIsTheCloseCommand) {
  test_driver::EnsureApplication();
  if (HaveWindowManager()) GTEST_SKIP() << "a window manager draws the captions here";
  FrameWindow frame;
  ASSERT_TRUE(frame.Create("Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  CancelCounter popup;
  ASSERT_TRUE(popup.CreateIndirect(TwoButtons(kPopup), &frame));
  popup.ShowWindow(SW_SHOW);
  test_driver::ProcessEvents();
  auto* host = dynamic_cast<WindowHost*>(popup.GetSafeHwnd());
  ASSERT_NE(host, nullptr);
  const QRect box = host->CloseBoxRect();
  ASSERT_EQ(box.size(), QSize(16, 14));
  // Inside the caption, 2 pixels from its right edge; raised, with the cross.
  EXPECT_EQ(box.right(), host->width() - host->FrameWidth() - 3);
  const QImage picture = Picture(host).copy(box);
  EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() / 2), QColor(0, 0, 0));
  EXPECT_EQ(picture.pixelColor(1, picture.height() / 2), QColor(255, 255, 255));
  EXPECT_GE(CountPixels(picture.copy(4, 3, 8, 7), QColor(0, 0, 0)), 20);
  // Released outside the box, the click is taken back.
  Click(host, box.center(), QEvent::MouseButtonPress);
  Click(host, box.center() + QPoint(0, 40), QEvent::MouseButtonRelease);
  EXPECT_EQ(popup.cancels, 0);
  Click(host, box.center(), QEvent::MouseButtonPress);
  Click(host, box.center(), QEvent::MouseButtonRelease);
  EXPECT_EQ(popup.cancels, 1);
}

TEST(Windows95Look, OnlyAWindowWithASystemMenuHasACloseBox) {
  test_driver::EnsureApplication();
  if (HaveWindowManager()) GTEST_SKIP() << "a window manager draws the captions here";
  FrameWindow frame;
  ASSERT_TRUE(frame.Create("Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  // A message box is a popup without a system menu; a page a child window.
  Dialog message;
  ASSERT_TRUE(message.CreateIndirect(TwoButtons(kPopup & ~WS_SYSMENU), &frame));
  Dialog page;
  ASSERT_TRUE(page.CreateIndirect(TwoButtons(kChild), &frame));
  EXPECT_TRUE(dynamic_cast<WindowHost*>(message.GetSafeHwnd())->CloseBoxRect().isEmpty());
  EXPECT_TRUE(dynamic_cast<WindowHost*>(page.GetSafeHwnd())->CloseBoxRect().isEmpty());
}

TEST(Windows95Look, DisabledStaticTextIsEmbossed) {
  test_driver::EnsureApplication();
  const DialogTemplate text =
      DialogTemplateBuilder(kPopup, 120, 30, "Text")
          .Item(kClassStatic, 100, "Zivuduvad Access:", WS_CHILD | WS_VISIBLE | SS_LEFT, 5, 5, 100, 10)
          .Build();
  Dialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(text, nullptr));
  dialog.ShowWindow(SW_SHOW);
  test_driver::ProcessEvents();
  QWidget* label = dialog.GetDlgItem(100)->Widget();
  const QImage enabled = Picture(label);
  EXPECT_EQ(CountPixels(enabled, QColor(255, 255, 255)), 0);
  EXPECT_GT(CountPixels(enabled, QColor(0, 0, 0)), 0);
  dialog.GetDlgItem(100)->EnableWindow(false);
  test_driver::ProcessEvents();
  const QImage disabled = Picture(label);
  // Grey text over its white shadow, no black.
  EXPECT_GT(CountPixels(disabled, kButtonShadow), 20);
  EXPECT_GT(CountPixels(disabled, QColor(255, 255, 255)), 20);
  EXPECT_EQ(CountPixels(disabled, QColor(0, 0, 0)), 0);
}

TEST(Windows95Look, DisabledCheckBoxAndRadioButtonTextIsEmbossedToo) {
  test_driver::EnsureApplication();
  const std::uint32_t disabled = WS_CHILD | WS_VISIBLE | WS_DISABLED;
  const DialogTemplate boxes =
      DialogTemplateBuilder(kPopup, 120, 40, "Boxes")
          .Item(kClassButton, 101, "Grammar", disabled | BS_AUTOCHECKBOX, 5, 5, 100, 10)
          .Item(kClassButton, 102, "Italian", disabled | BS_AUTORADIOBUTTON, 5, 20, 100, 10)
          .Build();
  Dialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(boxes, nullptr));
  dialog.ShowWindow(SW_SHOW);
  test_driver::ProcessEvents();
  for (int id : {101, 102}) {
    const QImage picture = Picture(dialog.GetDlgItem(id)->Widget());
    // Right of the box or circle: the label alone.
    const QImage label = picture.copy(20, 0, picture.width() - 20, picture.height());
    EXPECT_GT(CountPixels(label, kButtonShadow), 10) << id;
    EXPECT_GT(CountPixels(label, QColor(255, 255, 255)), 10) << id;
  }
}

TEST(Windows95Look, AMaximisedFrameFillsTheScreenAndItsPageStaysCentred) {
  test_driver::EnsureApplication();
  FrameWindow frame;
  Rect small{0, 0, 500, 400};
  ASSERT_TRUE(frame.Create("Frame", WS_OVERLAPPEDWINDOW, &small));
  Dialog page;
  ASSERT_TRUE(page.CreateIndirect(TwoButtons(kChild), &frame));
  page.CenterWindow();
  frame.ShowWindow(SW_SHOWMAXIMIZED);
  test_driver::ProcessEvents();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const Rect client = frame.GetClientRect();
  // The whole work area, less the platform's own frame margins (the
  // offscreen platform keeps a few pixels of frame).
  EXPECT_GE(client.Width(), screen.width() - 8);
  EXPECT_GE(client.Height(), screen.height() - 8);
  const Rect placed = page.GetWindowRect();
  EXPECT_LE(std::abs((placed.left + placed.right) - client.Width()), 1);
  EXPECT_LE(std::abs((placed.top + placed.bottom) - client.Height()), 1);
}

TEST(Windows95Look, APopupIsCentredOverItsOwnersClientAreaAsThePagesAre) {
  test_driver::EnsureApplication();
  FrameWindow frame;
  Rect area{40, 30, 640, 510};
  ASSERT_TRUE(frame.Create("Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, &area));
  Dialog popup;
  ASSERT_TRUE(popup.CreateIndirect(TwoButtons(kPopup), &frame));
  popup.CenterWindow();
  test_driver::ProcessEvents();
  QWidget* client = frame.ClientWidget();
  const QPoint clientCentre = client->mapToGlobal(client->rect().center());
  const QPoint popupCentre = popup.GetSafeHwnd()->frameGeometry().center();
  EXPECT_LE(std::abs(clientCentre.x() - popupCentre.x()), 1);
  EXPECT_LE(std::abs(clientCentre.y() - popupCentre.y()), 1);
  // A dialog frame cannot be resized, so a window manager offers no
  // maximise button and no resize handles.
  EXPECT_EQ(popup.GetSafeHwnd()->minimumSize(), popup.GetSafeHwnd()->maximumSize());
}

}  // namespace
}  // namespace platform
