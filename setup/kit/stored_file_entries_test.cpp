/*
 * Checks that a loaded kit shows the same entries and saves the same bytes, whether its file
 * entries are still compact records or already built as CSetupFile objects. The fixture saves a
 * kit made in memory and loads it back, so each of its tests starts with a fresh kit beside the
 * entries it came from. The other tests make their own input.
 */
#include "setup/kit/stored_file_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/files/host/memory_stream.h"
#include "setup/kit/kit_bytes_test_util.h"
#include "setup/kit/setup_kit.h"

namespace {

using kit_test::Bytes;
using kit_test::LoadBytes;
using kit_test::Saved;

// Destinations that come back after others pushed them out of the store's
// memory of recent ones, empty texts, texts with every length prefix, one
// longer than the loading buffer.
CSetupFileArray AwkwardEntries() {
  CSetupFileArray files;
  const std::string folders[] = {"%TOOLDIR%", "%WORDDIR%Proof\\", "", "C:\\A\\", "C:\\B\\", "C:\\C\\"};
  for (std::uint32_t i = 0; i < 40; ++i) {
    // As 7 leaves 1 when divided by 6, the index is simply i % 6: six folders in turn against a
    // memory of four, so each has been pushed out when it returns. Every third aux value is 0 and
    // has no entry in the separate aux list.
    files.emplace_back("F" + std::to_string(i) + ".LEX", folders[(i * 7) % 6], 1000 + i, i % 3,
                       static_cast<std::uint16_t>(1 + i % 4));
  }
  // A length of 300 does not fit the one-byte form, so this record is left to LoadRecord; aux and
  // disk hold their largest values.
  files.emplace_back("", std::string(300, 'd'), 0, 0xFFFFFFFF, 0xFFFF);
  files.emplace_back(std::string(70000, 'n'), "%TOOLDIR%", 1, 2, 3);
  // A plain record after the long ones shows that loading goes on at the right byte.
  files.emplace_back("LAST.DLL", "C:\\A\\", 5, 6, 7);
  return files;
}

void ExpectEntry(const StoredFileEntry& entry, const CSetupFile& file, std::size_t index) {
  EXPECT_EQ(entry.name, file.GetName()) << index;
  EXPECT_EQ(entry.destination, file.GetDestination()) << index;
  EXPECT_EQ(entry.size, file.GetSize()) << index;
  EXPECT_EQ(entry.aux, file.GetAux()) << index;
  EXPECT_EQ(entry.disk, file.GetDisk()) << index;
}

class LoadedKit : public testing::Test {
 protected:
  void SetUp() override {
    CSetupKit built;
    built.SetKitName("Kit");
    built.AppendFiles(entries_);
    CSetupPackage package("Spelling");
    for (std::size_t i = 0; i < entries_.size(); i += 2) package.AddFileIndex(static_cast<std::uint16_t>(i));
    built.AddPackage(package);
    built.AddDiskNamed("Disk 1");
    saved_ = Saved(built);
    // A fatal failure in SetUp keeps the test body from running, so the tests can take a loaded
    // kit for granted.
    ASSERT_TRUE(LoadBytes(kit_, saved_));
  }

  const CSetupFileArray entries_ = AwkwardEntries();
  Bytes saved_;
  CSetupKit kit_;
};

TEST_F(LoadedKit, StoredEntriesAndTheBuiltArrayHoldWhatWasSaved) {
  ASSERT_EQ(kit_.GetFileEntryCount(), entries_.size());
  EXPECT_EQ(kit_.GetFileCount(), entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) ExpectEntry(kit_.GetFileEntry(i), entries_[i], i);

  // The entries were compared before this first request for the array; the loop below repeats the
  // comparison now that the objects exist.
  const CSetupFileArray& files = kit_.GetFiles();
  ASSERT_EQ(files.size(), entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    ExpectEntry(kit_.GetFileEntry(i), entries_[i], i);
    ExpectEntry({files[i].GetName(), files[i].GetDestination(), files[i].GetSize(), files[i].GetAux(),
                 files[i].GetDisk()},
                entries_[i], i);
  }
  EXPECT_EQ(Saved(kit_), saved_);
}

TEST_F(LoadedKit, SavedUnbuiltTheKitIsTheSameBytes) { EXPECT_EQ(Saved(kit_), saved_); }

TEST_F(LoadedKit, AnEntryChangedInPlaceIsWhatTheKitShowsAndSaves) {
  kit_.GetFile(3)->SetSize(77);
  EXPECT_EQ(kit_.GetFileEntry(3).size, 77u);
  CSetupKit reloaded;
  ASSERT_TRUE(LoadBytes(reloaded, Saved(kit_)));
  EXPECT_EQ(reloaded.GetFileEntry(3).size, 77u);
  // The neighbour still has its 1004, so the change reached entry 3 alone.
  EXPECT_EQ(reloaded.GetFileEntry(4).size, entries_[4].GetSize());
}

// The user-interface thread and the worker may both be first to walk.
TEST_F(LoadedKit, ThreadsAskingFirstAtOnceSeeOneArray) {
  std::vector<const CSetupFileArray*> seen(4, nullptr);
  std::vector<std::uint32_t> sizes(4, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([&, t] {
      // Each thread writes only its own element, and the results are read after the joins, so they
      // need no lock.
      sizes[t] = kit_.GetPackageSize("Spelling", true);
      seen[t] = &kit_.GetFiles();
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::uint32_t expected = 0;
  // The package holds the even entries: 0 to 38 add up to 20,380, entry 40 adds 0 and entry 42
  // adds 5, which makes 20,385.
  for (std::size_t i = 0; i < entries_.size(); i += 2) expected += entries_[i].GetSize();
  for (std::size_t t = 0; t < seen.size(); ++t) {
    EXPECT_EQ(seen[t], &kit_.GetFiles());
    EXPECT_EQ(sizes[t], expected);
  }
  EXPECT_EQ(kit_.GetFiles().size(), entries_.size());
}

// Past 32,767 different destinations each entry keeps its own.
TEST(StoredFileEntries, EveryDestinationOfAKitWithMoreThanCanBeNumberedIsKept) {
  // Of every five entries the fifth repeats the fourth's folder, so 65,575 entries have 52,460
  // different destinations, well past the numbers 0 to 32,766.
  constexpr std::size_t kEntries = 65535 + 40;
  CSetupFileArray files;
  files.reserve(kEntries);
  for (std::size_t i = 0; i < kEntries; ++i) {
    // Now and then one seen a moment ago, after the numbers ran out too.
    const std::size_t folder = i % 5 == 4 ? i - 1 : i;
    files.emplace_back("F", "D" + std::to_string(folder), static_cast<std::uint32_t>(i), 0, 1);
  }
  CSetupKit built;
  built.AppendFiles(files);
  const Bytes saved = Saved(built);
  CSetupKit kit;
  ASSERT_TRUE(LoadBytes(kit, saved));
  ASSERT_EQ(kit.GetFileEntryCount(), kEntries);
  for (std::size_t i = 0; i < kEntries; ++i) {
    const StoredFileEntry entry = kit.GetFileEntry(i);
    ASSERT_EQ(entry.destination, files[i].GetDestination()) << i;
    ASSERT_EQ(entry.size, i);
  }
  EXPECT_EQ(Saved(kit), saved);
}

TEST(StoredFileEntries, WideTextsOfAnEntryAreKeptAsAnsi) {
  // The leading 0xFF of a wide text equals kLongLength, so the in-place loop stops there and
  // LoadRecord reads the entry.
  const Bytes bytes = {
      0x00, 0x00, 0x00, 0x00, 0x00,        // kit name, value, no packages
      0x01, 0x00,                          // one file
      0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0xE9, 0x00,  // name "A\xE9" in the wide form
      0xFF, 0xFE, 0xFF, 0x01, 0x5C, 0x00,  // destination "\" in the wide form
      0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00,  // size, aux, disk
      0x00, 0x00,                          // no disks
  };
  CSetupKit kit;
  ASSERT_TRUE(LoadBytes(kit, bytes));
  ASSERT_EQ(kit.GetFileEntryCount(), 1u);
  EXPECT_EQ(kit.GetFileEntry(0).name, "A\xE9");
  EXPECT_EQ(kit.GetFileEntry(0).destination, "\\");
  EXPECT_EQ(kit.GetFiles()[0].GetName(), "A\xE9");
  EXPECT_EQ(kit.GetFiles()[0].GetDisk(), 1u);
}

TEST(StoredFileEntries, ACutRecordFailsTheLoadAndLeavesTheKitAlone) {
  CSetupKit built;
  built.AppendFiles(AwkwardEntries());
  const Bytes saved = Saved(built);
  CSetupKit kit;
  kit.SetKitName("before");
  // Cut inside the file records, on both sides of the loading buffer's end.
  for (std::size_t cut : {std::size_t{20}, std::size_t{65535}, std::size_t{65537}, saved.size() - 3}) {
    // The two middle cuts fall inside the 70,000-character name; the last one leaves half of the
    // final entry's disk number, after all other entries were read whole. One kit takes all four
    // loads, so anything a failed load left behind would show.
    const Bytes shorter(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(LoadBytes(kit, shorter)) << cut;
    EXPECT_EQ(kit.GetKitName(), "before");
    EXPECT_EQ(kit.GetFileEntryCount(), 0u);
  }
}

}  // namespace
