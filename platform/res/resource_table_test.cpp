/*
 * Checks table building and lookup against fixture files and against byte vectors damaged one
 * field at a time. The .res cases start from a hand-built file, the image cases from the fixture
 * DLL, patched at offsets worked out from its own headers. A refusal shows only as an empty
 * optional, so the undamaged input has to load as well, or the fault cases would prove nothing.
 */
#include "platform/res/resource_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/res/test_fixtures.h"

namespace platform {
namespace {

using testing::Bytes;

// Reduces a table to comparable keys. The set drops the stored order, and offsets are left out
// because the same data can sit elsewhere in each file; the size stays in to catch a wrong length.
std::set<std::tuple<std::uint16_t, std::uint16_t, std::uint16_t, std::size_t>> Keys(
    const ResourceTable& table) {
  std::set<std::tuple<std::uint16_t, std::uint16_t, std::uint16_t, std::size_t>> keys;
  for (const ResourceEntry& e : table.Entries()) {
    keys.emplace(e.type.ordinal, e.name.ordinal, e.language, e.size);
  }
  return keys;
}

TEST(ResourceTableTest, ResFileAndBothImageKindsHoldTheSameResources) {
  const Bytes pe32 = testing::ReadHostFile(testing::FixturePath("fixture.dll"));
  ASSERT_FALSE(pe32.empty());
  const auto res = ResourceTable::FromFile(testing::FixturePath("fixture.res"));
  const auto dll = ResourceTable::FromBytes(pe32);
  const auto dll64 = ResourceTable::FromBytes(testing::ToPe32Plus(pe32));
  ASSERT_TRUE(res && dll && dll64);
  // icon, group icon, two dialogs, string blocks 1, 2, 7, 8, 13
  EXPECT_EQ(res->Entries().size(), 9u);
  EXPECT_EQ(Keys(*res), Keys(*dll));
  EXPECT_EQ(Keys(*dll), Keys(*dll64));
  for (const auto* table : {&*res, &*dll, &*dll64}) {
    const ResourceEntry* dialog = table->Find(RT_DIALOG, 155);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->language, 0x0410);
    const auto a = res->Data(*res->Find(RT_DIALOG, 155));
    const auto b = table->Data(*dialog);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
  }
}

TEST(ResourceTableTest, LanguageChoicePrefersExactThenNeutralThenFirst) {
  Bytes res = testing::ResFileStart();
  testing::AddResRecord(res, RT_DIALOG, 1, 0x0409, {1});
  testing::AddResRecord(res, RT_DIALOG, 1, 0x0400, {2});  // neutral primary language
  testing::AddResRecord(res, RT_DIALOG, 1, 0x0410, {3});
  testing::AddResRecord(res, RT_DIALOG, 2, 0x0416, {4});
  const auto table = ResourceTable::FromBytes(res);
  ASSERT_TRUE(table);
  // No record of id 1 has language 0x0816, so the 0x0400 one is taken (0x0400 & 0x3FF is 0) and
  // gives 2. Id 2 has only a 0x0416 record, so a request for 0x0409 still gets 4.
  struct Case {
    std::uint16_t id, language;
    std::uint8_t expected;
  } cases[] = {
      {1, 0x0410, 3}, {1, 0x0409, 1}, {1, 0x0816, 2}, {2, 0x0409, 4}, {2, 0x0416, 4},
  };
  for (const Case& c : cases) {
    const ResourceEntry* entry = table->Find(RT_DIALOG, c.id, c.language);
    ASSERT_NE(entry, nullptr) << c.id;
    EXPECT_EQ(table->Data(*entry)[0], c.expected) << c.id << " " << c.language;
  }
  EXPECT_EQ(table->Find(RT_DIALOG, 3), nullptr);
  EXPECT_EQ(table->Find(RT_STRING, 1), nullptr);
}

TEST(ResourceTableTest, RefusesWhatIsNeitherImageNorResFile) {
  // Bytes(31, 0) is one byte short of the marker record.
  const Bytes cases[] = {{}, {'M'}, {'M', 'Z'}, Bytes(31, 0), {'P', 'K', 3, 4}};
  for (const Bytes& bytes : cases) EXPECT_FALSE(ResourceTable::FromBytes(bytes)) << bytes.size();
  EXPECT_FALSE(ResourceTable::FromFile("/nonexistent/1040.DLL"));
}

TEST(ResourceTableTest, ResFileRecordsMustLieInsideTheFile) {
  Bytes good = testing::ResFileStart();
  testing::AddResRecord(good, RT_DIALOG, 1, 0, {1, 2, 3, 4});
  ASSERT_TRUE(ResourceTable::FromBytes(good));
  // The record starts at 32, after the marker, and its data fills bytes 64 to 67. A data size of 5
  // therefore ends one byte past the file, and 64 + 0xFFFFFFF0 would come to 48 in 32-bit
  // arithmetic and look in range. A header size of 24 leaves 8 of the 16 bytes that follow type
  // and name.
  struct Case {
    const char* fault;
    std::size_t at;
    std::uint32_t value;
  } cases[] = {
      {"data size past end", 32, 5},
      {"data size wraps", 32, 0xFFFFFFF0u},
      {"header size past end", 36, 1000},
      {"header size too small", 36, 4},
      {"header size cuts the fixed fields", 36, 24},
  };
  for (const Case& c : cases) {
    Bytes bad = good;
    testing::SetU32(bad, c.at, c.value);
    EXPECT_FALSE(ResourceTable::FromBytes(bad)) << c.fault;
  }
  Bytes cut = good;
  cut.resize(cut.size() - 1);
  EXPECT_FALSE(ResourceTable::FromBytes(cut)) << "data cut short";
}

TEST(ResourceTableTest, RefusesModulesBeyondTheEntryAndNameLimits) {
  auto withRecords = [](std::size_t count) {
    Bytes res = testing::ResFileStart();
    for (std::size_t i = 0; i < count; ++i) {
      testing::AddResRecord(res, RT_DIALOG, static_cast<std::uint16_t>(i), 0, {});
    }
    return res;
  };
  EXPECT_TRUE(ResourceTable::FromBytes(withRecords(ResourceTable::kMaxEntries)));
  EXPECT_FALSE(ResourceTable::FromBytes(withRecords(ResourceTable::kMaxEntries + 1)));

  // Built by hand, as AddResRecord writes ordinal names only. The two size fields are not in
  // header, so their 8 bytes are added when aligning and in the stored size: for 256 characters,
  // type and name take 518 bytes, padding makes 520, the fixed fields 536, and the stored size is
  // 544.
  auto withName = [](std::size_t length) {
    Bytes res = testing::ResFileStart();
    Bytes header;
    testing::PutU16(header, 0xFFFF);
    testing::PutU16(header, RT_DIALOG);
    testing::PutUtf16(header, std::u16string(length, u'N'), true);
    while ((header.size() + 8) % 4) header.push_back(0);
    header.resize(header.size() + 16, 0);
    testing::PutU32(res, 0);
    testing::PutU32(res, static_cast<std::uint32_t>(header.size() + 8));
    res.insert(res.end(), header.begin(), header.end());
    return res;
  };
  const auto named = ResourceTable::FromBytes(withName(ResourceTable::kMaxNameLength));
  ASSERT_TRUE(named);
  NameOrOrdinal name;
  name.name = std::string(ResourceTable::kMaxNameLength, 'n');  // names match without case
  EXPECT_NE(named->Find(RT_DIALOG, name), nullptr);
  EXPECT_FALSE(ResourceTable::FromBytes(withName(ResourceTable::kMaxNameLength + 1)));
}

// Loads a fresh image for each test, so a test may patch it; a failed assertion in SetUp keeps the
// test body from running.
class PeFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    image = testing::ReadHostFile(testing::FixturePath("fixture.dll"));
    ASSERT_FALSE(image.empty());
    rsrc = testing::ResourceSectionOffset(image);
    ASSERT_NE(rsrc, 0u);
  }
  Bytes image;
  std::size_t rsrc = 0;
};

TEST_F(PeFaults, RefusesOffsetsAndSizesOutsideTheFile) {
  const testing::PeLayout layout = testing::LayoutOf(image);
  // In PE32 the data directories start 96 bytes into the optional header, 8 bytes each; the
  // resource one is the third, hence 16 more.
  const std::size_t directory = layout.optionalHeader + 96 + 16;
  // A resource directory has a 16-byte header, then 8-byte entries whose second half is the
  // child's offset.
  const std::size_t firstSubdirectory = rsrc + 16 + 4;
  struct Case {
    const char* fault;
    std::size_t at;
    std::uint32_t value;
  } cases[] = {
      {"PE header offset past end", 0x3C, 0x7FFFFFF0u},
      {"resource RVA in no section", directory, 0x7FFF0000u},
      {"directory entry count past section", rsrc + 14, 0xFFFF},
      {"subdirectory offset past section", firstSubdirectory, 0x80000000u | 0x00FFFFF0u},
      {"section cut before the tree ends", layout.sectionTable + 40 * (layout.sectionCount - 1) + 16,
       32},
      {"section count past end", layout.optionalHeader - 20 + 2, 0xFFFF},
  };
  for (const Case& c : cases) {
    Bytes bad = image;
    if (c.at + 4 > bad.size()) continue;
    // Both counts are 16-bit fields; a 32-bit write would also change the field after them.
    if (std::string(c.fault) == "directory entry count past section" ||
        std::string(c.fault) == "section count past end") {
      testing::SetU16(bad, c.at, static_cast<std::uint16_t>(c.value));
    } else {
      testing::SetU32(bad, c.at, c.value);
    }
    EXPECT_FALSE(ResourceTable::FromBytes(bad)) << c.fault;
  }
}

TEST_F(PeFaults, RefusesADirectoryThatLeadsBackToItself) {
  // The root's first entry (the type level) points at the root again.
  Bytes bad = image;
  // The high bit marks the offset as a subdirectory's, and offset 0 is the root.
  testing::SetU32(bad, rsrc + 16 + 4, 0x80000000u);
  EXPECT_FALSE(ResourceTable::FromBytes(bad));
}

TEST_F(PeFaults, RefusesADataEntryWhereADirectoryBelongs) {
  Bytes bad = image;
  const std::uint32_t target = testing::GetU32(bad, rsrc + 16 + 4);
  // Clearing the high bit makes the type level's child a data entry at the same offset.
  testing::SetU32(bad, rsrc + 16 + 4, target & 0x7FFFFFFFu);
  EXPECT_FALSE(ResourceTable::FromBytes(bad));
}

TEST_F(PeFaults, AnImageWithoutResourcesHasAnEmptyTable) {
  const testing::PeLayout layout = testing::LayoutOf(image);
  // A zero resource RVA means no resources, which is still a valid module: the result is a table
  // with no entries, not a refusal.
  testing::SetU32(image, layout.optionalHeader + 96 + 16, 0);
  const auto table = ResourceTable::FromBytes(image);
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->Entries().empty());
}

}  // namespace
}  // namespace platform
