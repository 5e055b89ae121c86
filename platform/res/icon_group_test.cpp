/*
 * Checks icon lookup and .ico writing against each other and against hand-made directories. The
 * first test compares a rebuilt icon byte for byte with the source file; the second builds a small
 * resource file in memory, then damages one directory field at a time.
 */
#include "platform/res/icon_group.h"

#include <gtest/gtest.h>

#include "platform/res/test_fixtures.h"

namespace platform {
namespace {

using testing::Bytes;

TEST(IconGroupTest, AGroupBecomesTheIcoFileItWasMadeFrom) {
  const Bytes ico = testing::ReadHostFile(std::string(LEX_SOURCE_DIR_FOR_TESTS) +
                                          "/platform/res/testdata/program.ico");
  ASSERT_FALSE(ico.empty());
  // The same resources in both containers must give the same icon.
  for (const char* file : {"fixture.res", "fixture.dll"}) {
    const auto table = ResourceTable::FromFile(testing::FixturePath(file));
    ASSERT_TRUE(table);
    const auto images = FindIconGroup(*table, 128);
    ASSERT_TRUE(images) << file;
    ASSERT_EQ(images->size(), 1u);
    EXPECT_EQ((*images)[0].width, 16);
    EXPECT_EQ((*images)[0].bitCount, 4);
    EXPECT_EQ(BuildIcoFile(*images), ico) << file;
    EXPECT_FALSE(FindIconGroup(*table, 129));
  }
}

TEST(IconGroupTest, SkipsMissingImagesAndRefusesBadDirectories) {
  Bytes group;
  // The header words are reserved 0, type 1 and a count of 2.
  for (std::uint16_t v : {0, 1, 2}) testing::PutU16(group, v);
  // Both entries are well formed, but tableWith stores an image under id 1 and none under id 9.
  for (std::uint16_t id : {1, 9}) {
    group.insert(group.end(), {32, 32, 0, 0});
    testing::PutU16(group, 1);
    testing::PutU16(group, 8);
    testing::PutU32(group, 3);
    testing::PutU16(group, id);
  }
  auto tableWith = [](const Bytes& g) {
    Bytes res = testing::ResFileStart();
    testing::AddResRecord(res, RT_ICON, 1, 0, {1, 2, 3});
    testing::AddResRecord(res, RT_GROUP_ICON, 5, 0, g);
    return ResourceTable::FromBytes(res);
  };
  const auto good = tableWith(group);
  ASSERT_TRUE(good);
  const auto images = FindIconGroup(*good, 5);
  ASSERT_TRUE(images);
  ASSERT_EQ(images->size(), 1u) << "image 9 is missing";
  EXPECT_EQ((*images)[0].bytes, (Bytes{1, 2, 3}));

  struct Case {
    const char* fault;
    // Byte offset in the directory: 0 is the reserved word, 2 the type, 4 the count. A count of 3
    // fails because 28 bytes hold two 14-byte entries.
    std::size_t at;
    std::uint16_t value;
  } cases[] = {{"count past the entries", 4, 3}, {"not an icon directory", 2, 2}, {"reserved set", 0, 1}};
  for (const Case& c : cases) {
    Bytes bad = group;
    testing::SetU16(bad, c.at, c.value);
    const auto table = tableWith(bad);
    ASSERT_TRUE(table);
    EXPECT_FALSE(FindIconGroup(*table, 5)) << c.fault;
  }
}

}  // namespace
}  // namespace platform
