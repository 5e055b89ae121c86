/*
 * Opens the message box with different string ids and style words, and checks icon, texts,
 * buttons, focus, closing results and pixel layout from inside the running box. Apart from the
 * plain icon lookup, a test hands OnNextModal a callback and then calls DoModal, which runs that
 * callback while the box is up. The callback must therefore be registered first, and it must close
 * the box, or DoModal would not return. Expected values sit in tables, with style words written as
 * MB_ names or as numbers such as 0x34 (MB_YESNO with MB_ICONEXCLAMATION).
 */
#include "setup/wizard/message_dlg.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "platform/ui/icons.h"
#include "platform/ui/system_metrics.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/wizard/wizard_test_support.h"

namespace {

using namespace platform;
using platform::test_driver::IsVisible;
using platform::test_driver::OnNextModal;

// Gives a null image when the control is absent, is not a QLabel or holds no pixmap, so a box
// without an icon is recognised by isNull().
QImage IconShown(Dialog& box) {
  Control* icon = box.GetDlgItem(IDC_MESSAGE_ICON);
  if (icon == nullptr) return QImage();
  auto* label = qobject_cast<QLabel*>(icon->Widget());
  return label ? label->pixmap().toImage() : QImage();
}

// Rendered at the system icon size, because the result is compared with the box's picture pixel by
// pixel and images of different sizes do not compare equal.
QImage StandardIcon(std::uint16_t idi) {
  return LoadStandardIcon(idi).pixmap(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)).toImage();
}

// Integer division drops a half pixel: edges 10 and 21 give 15. The layout checks on centres
// therefore allow a difference of 1.
int CentreX(const Rect& r) { return (r.left + r.right) / 2; }
int CentreY(const Rect& r) { return (r.top + r.bottom) / 2; }

using MessageTest = wizard_test::WizardTest;

// The icon values share bits, so the order of matching matters: 0x30 holds the bits of both 0x10
// and 0x20 yet gives the exclamation mark, and 0x70, which adds 0x40, gives it too. Button and
// default bits alone, as in 0x104, choose no icon.
TEST(MessageIconId, StyleBitsChooseTheIcon) {
  struct Case {
    std::uint32_t style;
    std::uint16_t icon;
  } cases[] = {
      {0x00, 0},
      {0x01, 0},
      {0x10, IDI_HAND},
      {0x20, IDI_QUESTION},
      {0x30, IDI_EXCLAMATION},
      {0x34, IDI_EXCLAMATION},
      {0x40, IDI_ASTERISK},
      {0x50, IDI_ASTERISK},  // a later match replaces an earlier one
      {0x70, IDI_EXCLAMATION},
      {0x104, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageIconId(c.style), c.icon) << std::hex << c.style;
}

// What a style shows: the second button, the texts, the default button, the icon.
TEST_F(MessageTest, StyleChoosesButtonsDefaultAndIcon) {
  struct Case {
    std::uint32_t style;
    bool second;
    const char* first;
    const char* secondText;  // when shown
    int defaultId;
    std::uint16_t icon;
  } cases[] = {
      {0x34, true, "&Yes", "&No", IDOK, IDI_EXCLAMATION},
      {16, false, "OK", nullptr, IDOK, IDI_HAND},
      {MB_OKCANCEL, true, "&OK", "&Cancel", IDOK, 0},
      {MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, true, "&OK", "&Cancel", IDCANCEL, IDI_QUESTION},
      {MB_YESNO | MB_DEFBUTTON2 | MB_ICONASTERISK, true, "&Yes", "&No", IDCANCEL, IDI_ASTERISK},
      {MB_DEFBUTTON2, false, "OK", nullptr, IDOK, 0},  // one button is always the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CMessageDlg box(IDS_KIT_NOT_FOUND, IDS_SETUP_TITLE, c.style);
    OnNextModal([&](Dialog& shown) {
      EXPECT_EQ(&shown, &box);
      EXPECT_EQ(box.GetWindowText(), "Proofing Tools Setup");
      EXPECT_EQ(box.GetDlgItemText(IDC_MESSAGE_TEXT), box.Text());
      EXPECT_TRUE(IsVisible(box, IDOK));
      EXPECT_EQ(IsVisible(box, IDCANCEL), c.second);
      EXPECT_EQ(box.GetDlgItemText(IDOK), c.first);
      // secondText is null in the one-button rows, so it may be compared only where a second
      // button is expected.
      if (c.second) {
        EXPECT_EQ(box.GetDlgItemText(IDCANCEL), c.secondText);
      }
      EXPECT_EQ(box.GetDefID(), c.defaultId);
      EXPECT_EQ(box.GetFocusId(), c.defaultId);
      if (c.icon != 0) {
        EXPECT_EQ(IconShown(box), StandardIcon(c.icon));
      } else {
        EXPECT_TRUE(IconShown(box).isNull());
      }
      // Ends the box with IDOK whatever its default button is, so the result below shows only that
      // EndDialog's value reaches DoModal. What the buttons return is tested separately.
      box.EndDialog(IDOK);
    });
    EXPECT_EQ(box.DoModal(), IDOK);
  }
}

// Here the simulated input alone must close the box. 0x134 is 0x34 plus MB_DEFBUTTON2 (0x100), so
// Enter gives IDCANCEL instead of IDOK. Escape gives IDCANCEL even for style 16, whose second
// button is hidden.
TEST_F(MessageTest, EachWayOfClosingGivesItsResult) {
  enum Action { kFirst, kSecond, kEscape, kEnter, kCloseBox };
  struct Case {
    std::uint32_t style;
    Action action;
    int result;
  } cases[] = {
      {0x34, kFirst, IDOK},           {0x34, kSecond, IDCANCEL},
      {0x34, kEscape, IDCANCEL},      {0x34, kEnter, IDOK},
      {0x34, kCloseBox, IDCANCEL},    {0x134, kEnter, IDCANCEL},
      {MB_OKCANCEL, kFirst, IDOK},    {MB_OKCANCEL, kSecond, IDCANCEL},
      {16, kFirst, IDOK},             {16, kEnter, IDOK},
      {16, kEscape, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " action " << c.action);
    CMessageDlg box(IDS_CONFIRM_EXIT_INSTALL, IDS_SETUP_TITLE, c.style);
    OnNextModal([&](Dialog& shown) {
      switch (c.action) {
        case kFirst: EXPECT_TRUE(test_driver::PressButton(shown, IDOK)); break;
        case kSecond: EXPECT_TRUE(test_driver::PressButton(shown, IDCANCEL)); break;
        case kEscape: test_driver::PressEscape(shown); break;
        case kEnter: test_driver::PressEnter(shown); break;
        case kCloseBox: test_driver::PressCloseBox(shown); break;
      }
    });
    EXPECT_EQ(box.DoModal(), c.result);
  }
}

TEST_F(MessageTest, OnlyOneButtonCannotBePressedTwice) {
  CMessageDlg box(IDS_DISK_FULL, IDS_SETUP_TITLE, MB_ICONHAND);
  OnNextModal([&](Dialog& shown) {
    // The refused press must leave the box open, otherwise the press on IDOK would come too late
    // to decide the result.
    EXPECT_FALSE(test_driver::PressButton(shown, IDCANCEL));  // hidden
    EXPECT_TRUE(test_driver::PressButton(shown, IDOK));
  });
  EXPECT_EQ(box.DoModal(), IDOK);
}

// The box is laid out in pixels from half the caption height H: the text at
// H, the buttons H below it, H / 2 below them the end of the box; icon and
// buttons centred as they should be.
TEST_F(MessageTest, LayoutFollowsTheText) {
  // With a caption height of 23, half is 11 and half / 2 is 5: a text 40 high runs from 11 to 51,
  // the buttons start at 62, and the box ends 5 below them.
  const int half = GetSystemMetrics(SM_CYCAPTION) / 2;
  struct Case {
    std::uint32_t text;
    std::uint32_t style;
    bool pair;
  } cases[] = {
      {IDS_CONFIRM_EXIT_INSTALL, 0x34, true},  // four lines
      {IDS_KIT_NOT_FOUND, 16, false},           // wraps
      {IDS_DISK_FULL, 16, false},               // one line
      {IDS_NO_ACCESS, MB_OKCANCEL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CMessageDlg box(c.text, IDS_SETUP_TITLE, c.style);
    OnNextModal([&](Dialog&) {
      const Rect client = box.GetClientRect();
      const Control* textControl = box.GetDlgItem(IDC_MESSAGE_TEXT);
      ASSERT_NE(textControl, nullptr);
      const Rect text = textControl->GetWindowRect();
      EXPECT_EQ(text.top, half);
      EXPECT_EQ(text.Height(), textControl->MeasureTextHeight(text.Width()));
      EXPECT_GT(text.Height(), 0);
      const Rect icon = box.GetDlgItem(IDC_MESSAGE_ICON)->GetWindowRect();
      EXPECT_NEAR(CentreY(icon), CentreY(text), 1);
      // The icon is centred in the margin between the box's left edge and the text, so its centre
      // lies at half of text.left.
      EXPECT_NEAR(CentreX(icon), text.left / 2, 1);
      const Rect one = box.GetDlgItem(IDOK)->GetWindowRect();
      EXPECT_EQ(one.top, text.bottom + half);
      if (c.pair) {
        const Rect two = box.GetDlgItem(IDCANCEL)->GetWindowRect();
        EXPECT_EQ(two.top, one.top);
        // The pair is centred as one group, from the left edge of the first button to the right
        // edge of the second.
        EXPECT_NEAR((one.left + two.right) / 2, client.Width() / 2, 1);
        EXPECT_LT(one.right, two.left);
      } else {
        EXPECT_NEAR(CentreX(one), client.Width() / 2, 1);
      }
      EXPECT_EQ(client.Height(), one.bottom + half / 2);
      // The width is a fixed 253 dialog units for each of these texts; only the height follows the
      // text.
      EXPECT_EQ(client.Width(), box.MapDialogRect(Rect{0, 0, 253, 60}).Width());
      box.EndDialog(IDOK);
    });
    box.DoModal();
  }
}

TEST_F(MessageTest, LongerTextMakesATallerBox) {
  // The height has to be read while the box is open, hence inside the callback. DoModal returns
  // after the callback has run, so the captured variable is set by then.
  auto heightOf = [](std::uint32_t text) {
    int height = 0;
    CMessageDlg box(text, IDS_SETUP_TITLE, 16);
    OnNextModal([&](Dialog& shown) {
      height = shown.GetClientRect().Height();
      shown.EndDialog(IDOK);
    });
    box.DoModal();
    return height;
  };
  EXPECT_GT(heightOf(IDS_CONFIRM_EXIT_INSTALL), heightOf(IDS_DISK_FULL));
}

// A caption id without a string gives an empty title, while the message text is still loaded and
// the box opens and closes as usual.
TEST_F(MessageTest, EmptyCaptionKeepsTheTemplatesTitle) {
  CMessageDlg box(IDS_DISK_FULL, 0xFFF0, 16);  // no such string
  OnNextModal([&](Dialog& shown) {
    EXPECT_EQ(shown.GetWindowText(), "");
    EXPECT_EQ(shown.GetDlgItemText(IDC_MESSAGE_TEXT), "Setup is unable to continue because your disk is full.");
    shown.EndDialog(IDOK);
  });
  EXPECT_EQ(box.DoModal(), IDOK);
}

}  // namespace
