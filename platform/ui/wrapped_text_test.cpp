/*
 * Checks the Windows font metrics and the line breaking built on them. Expected heights are
 * computed from WindowsFontHeight, so only the first test fixes pixel values, and it is skipped
 * when the dialog fonts fail to load.
 */
#include "platform/ui/wrapped_text.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/ui/fonts.h"
#include "platform/ui/ui_test_environment.h"

namespace platform {
namespace {

TEST(WindowsFontMetrics, TahomaEightPointHasWindowsAscentAndHeight) {
  if (!LoadDialogFonts()) GTEST_SKIP() << "no Tahoma";
  QFont tahoma = DialogFont("MS Shell Dlg", 8);
  EXPECT_EQ(WindowsFontAscent(tahoma), 11);
  EXPECT_EQ(WindowsFontHeight(tahoma), 13);
}

TEST(WrappedText, LinesBreakAsDrawTextBreaksThem) {
  struct Case {
    const char* text;
    int width;
    int lines;
  } cases[] = {
      {"", 300, 0},
      {"One line", 300, 1},
      {"One line\n", 300, 1},  // a break at the end starts no line
      {"a\nb\nc", 300, 3},
      {"a\r\nb", 300, 2},
      {"a\rb", 300, 2},
      {"a\n\nb", 300, 3},  // an empty line between
      {"\n", 300, 1},
      {"Are you sure you want to exit Setup?\n\nSetup has not yet completed installation of the Proofing Tools.\n",
       250, 4},
  };
  QFont font = DialogFont("Tahoma", 8);
  const int lineHeight = WindowsFontHeight(font);
  for (const Case& c : cases) {
    WrappedText wrapped(font, QString::fromLatin1(c.text), c.width);
    EXPECT_EQ(wrapped.LineCount(), c.lines) << c.text;
    // Zero lines must also give zero height, as the empty-text case shows.
    EXPECT_EQ(wrapped.Height(), c.lines * lineHeight) << c.text;
  }
}

TEST(WrappedText, LineHeightIsTheWindowsHeightNotQts) {
  QFont font = DialogFont("Tahoma", 8);
  const QString words = QStringLiteral("several words that wrap onto more lines than one");
  // Just wide enough for the first two words, which forces the text to wrap several times.
  const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("several words")) + 2;
  WrappedText wrapped(font, words, width);
  // Stops the test here if the text did not wrap, since the height comparison would then say
  // nothing about spacing between lines.
  ASSERT_GT(wrapped.LineCount(), 2);
  EXPECT_EQ(wrapped.Height(), wrapped.LineCount() * WindowsFontHeight(font));
  // A word wider than the line breaks inside it instead of running out of it.
  WrappedText narrow(font, QStringLiteral("Rechtschreibpr\u00FCfung"), 20);
  EXPECT_GT(narrow.LineCount(), 1);
}

}  // namespace
}  // namespace platform
