/*
 * Checks the dialog decoder in two ways. Dialogs from fixture files, once as a .res and once as a
 * .dll, show that both containers lead to the same decoded fields. A template built byte by byte
 * covers forms such as a menu ordinal and creation data, and it can be cut at any length or given
 * a wrong item count.
 */
#include "platform/res/dialog_template_reader.h"

#include <gtest/gtest.h>

#include "platform/res/test_fixtures.h"

namespace platform {
namespace {

using testing::Bytes;

class FixtureDialogs : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    table = ResourceTable::FromFile(testing::FixturePath(GetParam()));
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
    // `table` without checking it.
    ASSERT_TRUE(table);
  }
  std::optional<ResourceTable> table;
};

TEST_P(FixtureDialogs, DecodesAPlainTemplate) {
  const std::optional<DialogTemplate> d = FindDialog(*table, 155);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->extended);
  // The style includes 0x40, DS_SETFONT, which is why a point size and a face name are expected
  // below.
  EXPECT_EQ(d->style, 0x80C800C0u);
  EXPECT_EQ(std::make_tuple(d->x, d->y, d->cx, d->cy), std::make_tuple(10, 20, 200, 100));
  EXPECT_TRUE(d->menu.empty());
  EXPECT_TRUE(d->windowClass.empty());
  EXPECT_EQ(d->caption, "Welcome");
  EXPECT_EQ(d->pointSize, 8);
  EXPECT_EQ(d->faceName, "Tahoma");
  // Fatal, because the loop below indexes three items.
  ASSERT_EQ(d->items.size(), 3u);
  struct Expected {
    std::uint32_t id;
    std::uint16_t classOrdinal;
    bool titleIsOrdinal;
    std::uint16_t titleOrdinal;
    const char* title;
    std::int16_t x, y, cx, cy;
  } expected[] = {
      {1, kClassButton, false, 0, "OK", 140, 80, 50, 14},
      {1001, kClassStatic, false, 0, "Portugu\xEAs", 7, 7, 180, 8},
      {1002, kClassStatic, true, 128, "", 7, 30, 0, 0},  // windres gives icons no size
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const DialogItemTemplate& item = d->items[i];
    const Expected& e = expected[i];
    EXPECT_EQ(item.id, e.id) << i;
    EXPECT_TRUE(item.windowClass.isOrdinal) << i;
    EXPECT_EQ(item.windowClass.ordinal, e.classOrdinal) << i;
    EXPECT_EQ(item.title.isOrdinal, e.titleIsOrdinal) << i;
    // Text titles expect ordinal 0 and the icon expects an empty name: whichever half of
    // NameOrOrdinal is not used keeps its default.
    EXPECT_EQ(item.title.ordinal, e.titleOrdinal) << i;
    EXPECT_EQ(item.title.name, e.title) << i;
    EXPECT_EQ(std::make_tuple(item.x, item.y, item.cx, item.cy),
              std::make_tuple(e.x, e.y, e.cx, e.cy)) << i;
    EXPECT_TRUE(item.creationData.empty()) << i;
  }
  EXPECT_EQ(d->items[0].style & 0xF, 1u);  // BS_DEFPUSHBUTTON
}

TEST_P(FixtureDialogs, DecodesAnExtendedTemplate) {
  const std::optional<DialogTemplate> d = FindDialog(*table, 141);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->extended);
  EXPECT_EQ(d->style, 0x80C800C8u);
  EXPECT_EQ(d->exStyle, 0x100u);
  EXPECT_EQ(d->x, -1);  // 0xFFFF, a signed dialog-unit position
  // One byte for the accented letter, since texts arrive converted from UTF-16 to ANSI.
  EXPECT_EQ(d->caption, "Pi\xF9");
  EXPECT_EQ(d->pointSize, 8);
  EXPECT_EQ(d->weight, 700);
  EXPECT_TRUE(d->italic);
  EXPECT_EQ(d->faceName, "Tahoma");
  ASSERT_EQ(d->items.size(), 3u);
  EXPECT_EQ(d->items[0].id, 1003u);
  EXPECT_EQ(d->items[0].windowClass.ordinal, kClassEdit);
  EXPECT_EQ(d->items[0].style, 0x50810080u);
  EXPECT_EQ(d->items[0].exStyle, 0x200u);
  EXPECT_EQ(d->items[0].helpId, 77u);
  EXPECT_EQ(d->items[1].id, 70000u);  // the extended form keeps 32-bit ids
  // A class given by name stays a name, even for "STATIC" below, which also has a predefined
  // ordinal.
  EXPECT_FALSE(d->items[1].windowClass.isOrdinal);
  EXPECT_EQ(d->items[1].windowClass.name, "MSCTLS_UPDOWN32");
  EXPECT_EQ(d->items[2].windowClass.name, "STATIC");
  EXPECT_EQ(d->items[2].title.name, "Text");
}

// Each TEST_P above runs once per file name, with the same expectations.
INSTANTIATE_TEST_SUITE_P(ResAndDll, FixtureDialogs, ::testing::Values("fixture.res", "fixture.dll"));

// A plain template with a class name, a menu ordinal, no font and one item
// carrying creation data.
Bytes HandMadeTemplate(std::uint16_t itemCount) {
  Bytes t;
  // The style lacks DS_SETFONT, so no font fields follow the caption. Its high half is 0x8000 and
  // not 0xFFFF, so the template is read as plain.
  testing::PutU32(t, 0x80000000u);
  testing::PutU32(t, 0);
  testing::PutU16(t, itemCount);
  for (int v : {1, 2, 30, 40}) testing::PutU16(t, static_cast<std::uint16_t>(v));
  testing::PutU16(t, 0xFFFF);
  testing::PutU16(t, 7);                  // menu 7
  testing::PutUtf16(t, u"MyClass", true);  // class
  testing::PutUtf16(t, u"", true);         // caption
  while (t.size() % 4) t.push_back(0);
  // With these names the header ends at byte 40, already a multiple of 4, so the padding loop adds
  // nothing. It keeps the item aligned if a text changes length.
  testing::PutU32(t, 0x50000000u);
  testing::PutU32(t, 0);
  for (int v : {1, 1, 5, 5}) testing::PutU16(t, static_cast<std::uint16_t>(v));
  testing::PutU16(t, 42);
  testing::PutU16(t, 0xFFFF);
  testing::PutU16(t, kClassButton);
  testing::PutUtf16(t, u"Go", true);
  // The count is in bytes, and the three bytes after it end the template.
  testing::PutU16(t, 3);
  t.insert(t.end(), {0xAA, 0xBB, 0xCC});
  return t;
}

TEST(DialogTemplateTest, DecodesMenuClassNameAndCreationData) {
  // The decoded template owns copies of its texts and data, so the temporary bytes may go before
  // the checks run.
  const std::optional<DialogTemplate> d = DecodeDialogTemplate(HandMadeTemplate(1));
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->menu.isOrdinal);
  EXPECT_EQ(d->menu.ordinal, 7);
  EXPECT_EQ(d->windowClass.name, "MyClass");
  EXPECT_EQ(d->faceName, "");
  ASSERT_EQ(d->items.size(), 1u);
  EXPECT_EQ(d->items[0].id, 42u);
  EXPECT_EQ(d->items[0].creationData, (Bytes{0xAA, 0xBB, 0xCC}));
}

TEST(DialogTemplateTest, RefusesTemplatesCutShort) {
  const Bytes whole = HandMadeTemplate(1);
  // The creation data comes last and is counted, so even the longest cut, one byte short, has to
  // fail.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(DecodeDialogTemplate(Bytes(whole.begin(), whole.begin() + size))) << size;
  }
  // After the first item the data ends at byte 73, so aligning to 76 for a second one already
  // fails. The huge count stops at the same place.
  EXPECT_FALSE(DecodeDialogTemplate(HandMadeTemplate(2))) << "count beyond the items";
  EXPECT_FALSE(DecodeDialogTemplate(HandMadeTemplate(0xFFFF))) << "huge count";
  // With no items promised, the item's bytes stay unread; data left over is no error.
  EXPECT_TRUE(DecodeDialogTemplate(HandMadeTemplate(0)));
}

}  // namespace
}  // namespace platform
