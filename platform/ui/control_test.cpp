/*
 * Builds dialogs from templates and checks how their controls behave: list order and selection,
 * notifications, edit selections, ranges, text measures and drawn text. ControlTest creates a new
 * dialog from ChooserTemplate for each test, and its CommandLog keeps what the controls announce.
 * Calls made on a Control stand for the program's actions, calls through td for the user's, and
 * comparing the log shows which of them notify. The drawing tests grab a widget into an image and
 * compare the rows that hold ink, so they need no stored pictures.
 */
#include "platform/ui/control.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/text/ansi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/fonts.h"
#include "platform/ui/ui_test_environment.h"

namespace platform {
namespace {

namespace td = test_driver;

constexpr std::uint32_t kPopup = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr std::uint32_t kVisible = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Keeps every command as an id and code pair in order of arrival. It answers true without calling
// Dialog::OnCommand, so pressing a button here has no effect beyond the log entry.
class CommandLog : public Dialog {
 public:
  bool OnCommand(std::uint16_t id, std::uint16_t code) override {
    log.push_back({id, code});
    return true;
  }
  std::vector<std::pair<int, int>> log;
};

// The Set Default Language page's shape: sorted drop-down lists, a hidden
// edit with its up-down control, and the disk-space page's tab-stop list.
DialogTemplate ChooserTemplate() {
  // The order of the items matters: the up-down control 1022 comes straight after edit 1021
  // because UDS_AUTOBUDDY takes the preceding control as its buddy. Several pairs differ in one
  // style on purpose: 1030 sorts and 1031 does not, 1019 has LBS_NOTIFY and tab stops and 1018 has
  // neither.
  return DialogTemplateBuilder(kPopup, 302, 226, "Set Default Language")
      .Item(kClassComboBox, 1030, "", kVisible | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 100, 40, 150, 80)
      .Item(kClassComboBox, 1031, "", kVisible | CBS_DROPDOWNLIST | WS_VSCROLL, 100, 60, 150, 80)
      .Item(kClassEdit, 1021, "", kVisible | WS_BORDER | ES_AUTOHSCROLL, 100, 80, 40, 12)
      .Item(std::string("msctls_updown32"), 1022, "",
            WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, 140, 80, 10, 12)
      .Item(kClassListBox, 1019, "", kVisible | WS_BORDER | LBS_USETABSTOPS | LBS_NOTIFY, 9, 100, 286, 49)
      .Item(kClassListBox, 1018, "", kVisible | WS_BORDER | LBS_SORT, 9, 150, 100, 40)
      .Item(kClassEdit, 1049, "", kVisible | WS_BORDER | ES_MULTILINE | ES_READONLY | WS_VSCROLL, 120, 150, 100, 40)
      .Item(std::string("msctls_progress32"), 1034, "", WS_CHILD | WS_VISIBLE, 9, 200, 200, 10)
      .Item(kClassButton, 1, "OK", kVisible | BS_DEFPUSHBUTTON, 240, 205, 50, 14)
      .Build();
}

class ControlTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the dialog
  // without checking it again.
  void SetUp() override { ASSERT_TRUE(dialog.CreateIndirect(ChooserTemplate(), nullptr)); }
  // The pointer is dereferenced unchecked, so id must be one of those in ChooserTemplate.
  Control& Item(int id) { return *dialog.GetDlgItem(id); }
  CommandLog dialog;
};

TEST_F(ControlTest, SortedComboKeepsCaseInsensitiveOrder) {
  Control& combo = Item(1030);
  // The lower-case "english" shows that case is ignored: by byte value it would come after
  // "Spanish". The name ending in "Legal" must follow the shorter name that it begins with.
  for (const char* name : {"Spanish (Modern Sort)", "english (United States)", "English (United Kingdom)", "Danish",
                           "English (United States) Legal"}) {
    combo.AddString(name);
  }
  std::vector<std::string> shown;
  for (int i = 0; i < combo.GetCount(); ++i) shown.push_back(combo.GetItemText(i));
  EXPECT_EQ(shown, (std::vector<std::string>{"Danish", "English (United Kingdom)", "english (United States)",
                                             "English (United States) Legal", "Spanish (Modern Sort)"}));
  // An unsorted combo keeps the order of adding.
  Item(1031).AddString("b");
  // AddString returns the index of the new item: "b" has 0, so "a" gets 1 where a sorted list
  // would give 0.
  EXPECT_EQ(Item(1031).AddString("a"), 1);
}

TEST_F(ControlTest, SelectStringPicksTheFirstItemBeginningWithTheTextIgnoringCase) {
  Control& combo = Item(1030);
  // The combo sorts these to Danish 0, English (United States) 1 and the Legal name 2, which are
  // the indexes expected below.
  for (const char* name : {"English (United States) Legal", "English (United States)", "Danish"}) combo.AddString(name);
  struct Case {
    const char* what;
    std::string text;
    int expected;
    std::string selected;
  } cases[] = {
      {"exact name", "English (United States)", 1, "English (United States)"},
      {"upper case prefix", "ENGLISH (UNITED STATES) L", 2, "English (United States) Legal"},
      {"unknown name keeps the selection", "German", kListError, "English (United States) Legal"},
      {"empty text keeps the selection", "", kListError, "English (United States) Legal"},
  };
  // The cases share one combo and depend on their order: the last two expect the selection that
  // the second one made.
  for (const auto& c : cases) {
    // Starting after -1 searches from the top. "English (United States)" is a prefix of items 1
    // and 2, and the first of them wins.
    EXPECT_EQ(combo.SelectString(-1, c.text), c.expected) << c.what;
    EXPECT_EQ(combo.GetWindowText(), c.selected) << c.what;
  }
  EXPECT_TRUE(dialog.log.empty());  // the program's own selection is not announced
}

TEST_F(ControlTest, UserChoiceIsAnnouncedAndReadBack) {
  Control& combo = Item(1030);
  combo.AddString("Danish");
  combo.AddString("Dutch");
  // The item is named in lower case but found as "Dutch", which sorts after "Danish" and so has
  // index 1.
  ASSERT_TRUE(td::PickItem(dialog, 1030, "dutch"));
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(td::ControlText(dialog, 1030), "Dutch");
  EXPECT_EQ(dialog.log, (std::vector<std::pair<int, int>>{{1030, CBN_SELCHANGE}}));
  // There are two items, so index 7 is refused.
  EXPECT_FALSE(td::PickItem(dialog, 1030, 7));
  combo.EnableWindow(false);
  EXPECT_FALSE(td::PickItem(dialog, 1030, 0));  // a disabled row cannot be chosen
}

TEST_F(ControlTest, ListOperationsKeepTheSelectionOnItsItem) {
  Control& list = Item(1018);
  list.AddString("m");
  list.SetCurSel(0);
  // The list becomes a, m. The selection belongs to the item, not to the index, so it moves from 0
  // to 1.
  list.AddString("a");  // sorted in before the selected item
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_EQ(list.GetItemText(list.GetCurSel()), "m");
  EXPECT_EQ(list.SetItemData(1, 42), 0);
  EXPECT_EQ(list.GetItemData(1), 42u);
  // The list is now z, a, m, with the selected "m" at index 2.
  EXPECT_EQ(list.InsertString(0, "z"), 0);  // inserting does not sort
  EXPECT_EQ(list.GetItemText(0), "z");
  // The result is the number of items left, 3 - 1 = 2, and not the index that was passed in.
  EXPECT_EQ(list.DeleteString(2), 2);  // the selected "m" goes
  EXPECT_EQ(list.GetCurSel(), kListError);
  EXPECT_EQ(list.SetCurSel(5), kListError);
  EXPECT_EQ(list.InsertString(9, "x"), kListError);
  std::string text = "stale";
  // A failed read also empties the output string, so a caller cannot go on with the text of an
  // earlier read.
  EXPECT_EQ(list.GetLBText(9, text), kListError);
  EXPECT_EQ(text, "");
  list.ResetContent();
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ControlTest, TabStopsNeedTheStyleAndConvertDialogUnits) {
  // A horizontal dialog unit is a quarter of the base width. With a base width of 6, the default
  // of 32 units is 32 * 6 / 4 = 48 pixels and a stop at 70 is 105 pixels.
  int baseX = dialog.BaseUnits().x;
  Control& list = Item(1019);
  EXPECT_EQ(list.TabStopsPixels(), std::vector<int>{MulDiv(32, baseX, 4)});  // default: every 32 units
  ASSERT_TRUE(list.SetTabStops({70, 160, 230}));
  EXPECT_EQ(list.TabStopsPixels(),
            (std::vector<int>{MulDiv(70, baseX, 4), MulDiv(160, baseX, 4), MulDiv(230, baseX, 4)}));
  EXPECT_EQ(list.InsertString(0, "  C:\\\t2500 K\t1200 K\t1300 K"), 0);
  EXPECT_FALSE(Item(1018).SetTabStops({10}));  // no LBS_USETABSTOPS
  EXPECT_FALSE(Item(1030).SetTabStops({10}));  // not a list box
}

TEST_F(ControlTest, ListBoxWithNotifyAnnouncesTheUsersChoice) {
  Item(1019).AddString("one");
  Item(1018).AddString("two");
  ASSERT_TRUE(td::PickItem(dialog, 1019, 0));
  ASSERT_TRUE(td::PickItem(dialog, 1018, 0));  // without LBS_NOTIFY: silent
  // The whole log is compared, so an entry from 1018 would fail here. Its selection still changes,
  // as the next check shows.
  EXPECT_EQ(dialog.log, (std::vector<std::pair<int, int>>{{1019, LBN_SELCHANGE}}));
  EXPECT_EQ(Item(1018).GetCurSel(), 0);
}

TEST_F(ControlTest, EditSelectionAndTyping) {
  Control& edit = Item(1021);
  edit.SetWindowText("A:\\");
  // Setting the text may itself leave entries, so the log is emptied to make sure that what is
  // checked at the end comes from the typing.
  dialog.log.clear();
  // An end of -1 means the end of the text; the C++ literal holds three characters, so the
  // selection reads back as 0 to 3.
  ASSERT_TRUE(edit.SetSel(0, -1));
  int start = -1, end = -1;
  ASSERT_TRUE(edit.GetSel(start, end));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
  ASSERT_TRUE(edit.SetSel(1, 2));  // one offending character
  ASSERT_TRUE(edit.GetSel(start, end));
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 2);
  EXPECT_TRUE(edit.ScrollCaret());
  // Only one character is selected at this point, yet the edit ends up with exactly the typed
  // text, so TypeText replaces the whole content and not just the selection.
  ASSERT_TRUE(td::TypeText(dialog, 1021, "\\\\SERVER\\SHARE\\"));
  EXPECT_EQ(edit.GetWindowText(), "\\\\SERVER\\SHARE\\");
  ASSERT_FALSE(dialog.log.empty());
  // Only the last entry is compared, which leaves open how many EN_CHANGE notices one call of
  // TypeText gives.
  EXPECT_EQ(dialog.log.back(), (std::pair<int, int>{1021, EN_CHANGE}));
  EXPECT_FALSE(Item(1030).SetSel(0, 1));  // not an edit
}

TEST_F(ControlTest, MultiLineEditKeepsWindowsLineBreaks) {
  Control& notice = Item(1049);
  // ES_READONLY stops the user's typing but not the program, which can still set the text.
  notice.SetWindowText("line one\r\nline two");
  EXPECT_EQ(notice.GetWindowText(), "line one\r\nline two");
  EXPECT_FALSE(td::TypeText(dialog, 1049, "x"));  // read-only
}

TEST_F(ControlTest, UpDownFindsItsBuddyAndClampsToItsRange) {
  Control& updown = Item(1022);
  ASSERT_EQ(updown.GetBuddy(), &Item(1021));
  ASSERT_TRUE(updown.SetRange(1, 9));
  // SetPos returns the position before the call and limits the new one to the range: 12 becomes 9
  // here, and -3 becomes 1 below.
  EXPECT_EQ(updown.SetPos(12), 1);  // the range moved the position to its lower end
  EXPECT_EQ(updown.GetPos(), 9);
  // UDS_SETBUDDYINT makes the up-down control write its position into the buddy edit.
  EXPECT_EQ(Item(1021).GetWindowText(), "9");
  EXPECT_EQ(updown.SetPos(-3), 9);
  EXPECT_EQ(updown.GetPos(), 1);
  // Aligned right: it sits at the buddy's right edge.
  EXPECT_EQ(updown.GetWindowRect().left, Item(1021).GetWindowRect().right);
}

TEST_F(ControlTest, ProgressBarRangeAndPosition) {
  Control& bar = Item(1034);
  int lower = -1, upper = -1;
  // Without a SetRange call the bar runs from 0 to 100, so the 140 set below ends as 100.
  ASSERT_TRUE(bar.GetRange(lower, upper));
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 100);
  EXPECT_EQ(bar.SetPos(40), 0);
  EXPECT_EQ(bar.SetPos(140), 40);
  EXPECT_EQ(bar.GetPos(), 100);
  EXPECT_FALSE(Item(1021).SetRange(0, 5));  // an edit has no range
}

TEST_F(ControlTest, StaticsShowMnemonicsButKeepTheirText) {
  DialogTemplate t = DialogTemplateBuilder(kPopup, 253, 60, "")
                         .Item(kClassStatic, 1001, "Fish && Chips", WS_CHILD | WS_VISIBLE | SS_LEFT, 39, 14, 160, 8)
                         .Icon(1000, 128, 9, 9)
                         .Build();
  Dialog box;
  ASSERT_TRUE(box.CreateIndirect(t, nullptr));
  // The text reads back with both ampersands, although a static draws "&&" as a single one.
  EXPECT_EQ(box.GetDlgItemText(1001), "Fish && Chips");
  Control& text = *box.GetDlgItem(1001);
  // At a width of 10000 nothing wraps, so this is the height of a single line.
  int oneLine = text.MeasureTextHeight(10000);
  text.SetWindowText("Are you sure you want to exit Setup?\n\nSetup has not yet completed installation of the "
                     "Proofing Tools.\n");
  // The line breaks alone give three lines, the blank one included. More than three line heights
  // therefore means that a sentence was wrapped at the control's width.
  EXPECT_GT(text.MeasureTextHeight(text.GetWindowRect().Width()), 3 * oneLine);
  EXPECT_TRUE(box.GetDlgItem(1000)->SetIcon(QIcon()));
  EXPECT_FALSE(text.SetIcon(QIcon()));  // only icon statics take an icon
}

// Rows of a static's picture that hold dark (text) pixels.
struct Ink {
  // Both rows stay -1 when no ink is found. They are inclusive, so bottom - top is one less than
  // the number of rows.
  int top = -1;
  int bottom = -1;
};

// Rows are read from the top down, so the first row with ink sets top once and each later one
// moves bottom. One dark pixel settles a row, hence the break.
Ink InkRows(const QImage& image) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        if (ink.top < 0) ink.top = y;
        ink.bottom = y;
        break;
      }
    }
  }
  return ink;
}

// The glyphs' ink height drawn with room all round.
int UnclippedInkHeight(const std::string& ansi) {
  // The baseline is put at y = 30 of 60 rows, which leaves space for an accent above and a cedilla
  // below at this font size.
  QImage image(60, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(DialogFont("MS Shell Dlg", 8));
  painter.setPen(Qt::black);
  painter.drawText(QPoint(10, 30), QString::fromStdString(Utf8FromAnsi(ansi)));
  // The painter has to let go of the image before its pixels are read.
  painter.end();
  Ink ink = InkRows(image);
  return ink.bottom - ink.top;
}

// Draws the text in a static at the top left of a new dialog and returns its ink rows. If the
// dialog cannot be created, the rows stay -1, which the check on plain.top catches.
Ink StaticInk(const std::string& text) {
  DialogTemplate t = DialogTemplateBuilder(kPopup, 100, 40, "")
                         .Font("MS Shell Dlg", 8)
                         .Item(kClassStatic, 1001, text, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 60, 24)
                         .Build();
  Dialog box;
  if (!box.CreateIndirect(t, nullptr)) return {};
  // The picture is taken before DestroyWindow, while the control and its widget still exist.
  QImage image = box.GetDlgItem(1001)->Widget()->grab().toImage();
  box.DestroyWindow();
  return InkRows(image);
}

// The first baseline sits tmAscent below the top, as Windows puts it: the
// accent over a capital stays inside the control, a cedilla reaches below.
TEST_F(ControlTest, StaticTextSitsOnTheWindowsBaseline) {
  const int ascent = WindowsFontAscent(DialogFont("MS Shell Dlg", 8));
  const Ink plain = StaticInk("E");
  ASSERT_GE(plain.top, 0);
  // The letter E stands on the baseline without going below it. With an ascent of 11, the rows
  // above the baseline are 0 to 10, so its last ink row is 10.
  EXPECT_EQ(plain.bottom, ascent - 1);
  struct Case {
    const char* text;
    bool markAbove;
    bool markBelow;
  } cases[] = {
      {"\xC8", true, false},   // È
      {"\xC1", true, false},   // Á
      {"\xC7", false, true},   // Ç
  };
  for (const Case& c : cases) {
    const Ink accented = StaticInk(c.text);
    if (c.markAbove) {
      EXPECT_LE(accented.top, plain.top - 2) << c.text;
      // Comparing with the height drawn in open space shows clipping: an accent cut off by the
      // control's top edge would make this difference smaller.
      EXPECT_EQ(accented.bottom - accented.top, UnclippedInkHeight(c.text)) << c.text << ": cut off at the top";
    }
    if (c.markBelow) {
      EXPECT_GT(accented.bottom, plain.bottom) << c.text;
    }
  }
  // Lines are the Windows height apart when drawn too, matching the measure.
  const Ink twoLines = StaticInk("E\nE");
  // The lower E ends one line height below the single one: with a bottom row of 10 and a line
  // height of 13, it ends at row 23.
  EXPECT_EQ(twoLines.bottom, plain.bottom + WindowsFontHeight(DialogFont("MS Shell Dlg", 8)));
}

// DT_CALCRECT | DT_WORDBREAK: lines times the Windows line height.
TEST_F(ControlTest, MeasuredTextUsesTheWindowsLineHeight) {
  DialogTemplate t = DialogTemplateBuilder(kPopup, 253, 60, "")
                         .Item(kClassStatic, 1001, "", WS_CHILD | WS_VISIBLE | SS_LEFT, 39, 14, 200, 8)
                         .Build();
  Dialog box;
  ASSERT_TRUE(box.CreateIndirect(t, nullptr));
  Control& text = *box.GetDlgItem(1001);
  // The line height comes from the widget's own font, so the check follows whatever font the
  // dialog gave it.
  const int line = WindowsFontHeight(text.Widget()->font());
  struct Case {
    const char* text;
    int lines;
  } cases[] = {{"", 0}, {"One", 1}, {"&Yes", 1}, {"One\ntwo\nthree", 3}, {"Are you sure?\n\nReally.\n", 3}};
  for (const Case& c : cases) {
    text.SetWindowText(c.text);
    EXPECT_EQ(text.MeasureTextHeight(300), c.lines * line) << c.text;
  }
}

// Rows where two pictures of a control differ: the ink of its text.
Ink DifferingRows(const QImage& a, const QImage& b) {
  Ink ink;
  for (int y = 0; y < a.height() && y < b.height(); ++y) {
    for (int x = 0; x < a.width() && x < b.width(); ++x) {
      // Any change of colour counts here, while InkRows wants a dark pixel. This way the button's
      // own frame, box or circle, equal in both pictures, drops out.
      if (a.pixel(x, y) != b.pixel(x, y)) {
        if (ink.top < 0) ink.top = y;
        ink.bottom = y;
        break;
      }
    }
  }
  return ink;
}

// Buttons and the labels of check boxes and radio buttons keep an accented
// capital whole at the template's usual heights.
TEST_F(ControlTest, ButtonTextsKeepAccentedCapitalsWhole) {
  struct Case {
    const char* what;
    std::uint32_t style;
    int height;
  } cases[] = {
      {"push button", kVisible | BS_PUSHBUTTON, 14},
      {"check box", kVisible | BS_AUTOCHECKBOX, 10},
      {"radio button", kVisible | BS_AUTORADIOBUTTON, 10},
  };
  const int whole = UnclippedInkHeight("\xC8");
  for (const Case& c : cases) {
    DialogTemplate t = DialogTemplateBuilder(kPopup, 100, 40, "")
                           .Item(kClassButton, 1001, "", c.style, 0, 0, 60, c.height)
                           .Build();
    Dialog box;
    ASSERT_TRUE(box.CreateIndirect(t, nullptr)) << c.what;
    QWidget* widget = box.GetDlgItem(1001)->Widget();
    // The control is first grabbed without text, so the only difference from the second picture is
    // the label.
    const QImage empty = widget->grab().toImage();
    box.SetDlgItemText(1001, "\xC8");
    const Ink ink = DifferingRows(empty, widget->grab().toImage());
    EXPECT_EQ(ink.bottom - ink.top, whole) << c.what;
    // Ink in row 0 would mean that the accent touches the control's upper edge.
    EXPECT_GT(ink.top, 0) << c.what;
  }
}

}  // namespace
}  // namespace platform
