/*
 * Checks the judgement on real files, without making any copy: each case lays out a source and a
 * destination, calls JudgeCopyFailure and compares the kind and a piece of the cause. The first
 * test covers damaged sources and unusable destinations. The second needs a small file system of
 * its own, to tell a lack of room from other faults, and is skipped where none can be mounted.
 */
#include "setup/engine/copy_failure.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files/testing/scoped_tmpfs.h"
#include "platform/files/testing/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest makes a new fixture for each test, so files written by one are not seen through the
// other's scratch_.
class CopyFailureTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& relative) const { return (scratch_.path() / relative).string(); }
  platform::testing::ScratchFolder scratch_;
};

TEST_F(CopyFailureTest, TellsADamagedSourceFromTheDestinationsFaults) {
  scratch_.Write("src/PLAIN.LEX", "12345678");
  // An SZDD header that promises more than its data gives.
  scratch_.Write("src/CUT.LE_", std::string("SZDD\x88\xF0\x27\x33" "A\0\x40\x00\x00\x00", 14) + "\xFF" "abc");
  scratch_.Write("dest/OLD.LEX", "old");
  // Leaves no write bit at all, which is what the judge looks at; it does not try to write, so the
  // case holds for root too.
  fs::permissions(Path("dest/OLD.LEX"), fs::perms::owner_read | fs::perms::group_read);
  fs::create_directories(Path("dest/FOLDER.LEX"));
  scratch_.Write("notafolder", "x");
  // PLAIN.LEX holds 8 bytes, so the cases of size 8 pass the source check and reach the
  // destination checks, while 9 stops at the source.
  struct Case {
    const char* source;
    const char* folder;
    const char* dest;
    std::uint32_t size;
    CopyFailureKind kind;
    const char* cause;
  } cases[] = {
      {"src/PLAIN.LEX", "dest", "dest/PLAIN.LEX", 9, CopyFailureKind::kDamagedSource, "gives 8 bytes, the kit expects 9"},
      {"src/CUT.LE_", "dest", "dest/CUT.LEX", 64, CopyFailureKind::kDamagedSource, "damaged"},
      {"src/MISSING.LEX", "dest", "dest/M.LEX", 1, CopyFailureKind::kDamagedSource, "cannot be read"},
      {"src/PLAIN.LEX", "dest", "dest/OLD.LEX", 8, CopyFailureKind::kNoAccess, "read-only"},
      {"src/PLAIN.LEX", "dest", "dest/FOLDER.LEX", 8, CopyFailureKind::kNoAccess, "Is a directory"},
      {"src/PLAIN.LEX", "none", "none/PLAIN.LEX", 8, CopyFailureKind::kNoAccess, "No such file or directory"},
      {"src/PLAIN.LEX", "notafolder", "notafolder/PLAIN.LEX", 8, CopyFailureKind::kNoAccess, "Not a directory"},
      {"src/PLAIN.LEX", "dest", "dest/PLAIN.LEX", 8, CopyFailureKind::kNoAccess, "the copy failed"},
  };
  for (const Case& c : cases) {
    const CopyFailure failure = JudgeCopyFailure(Path(c.source), Path(c.folder), Path(c.dest), c.size, true);
    EXPECT_EQ(failure.kind, c.kind) << c.source << " -> " << c.dest << ": " << failure.cause;
    // Pieces such as "Is a directory" are the C library's own error texts, so they depend on its
    // wording.
    EXPECT_NE(failure.cause.find(c.cause), std::string::npos) << failure.cause;
  }
  // A later part of a split file is appended as it is stored: its own size
  // does not have to be the file's.
  EXPECT_EQ(JudgeCopyFailure(Path("src/PLAIN.LEX"), Path("dest"), Path("dest/X.LEX"), 100, false).kind,
            CopyFailureKind::kNoAccess);
}

TEST_F(CopyFailureTest, TheDiskIsFullOnlyWhenTheFileHasNoRoomOnItsOwnFileSystem) {
  const platform::testing::ScopedTmpfs small(Path("small"), "64k");
  if (!small.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  // 200 KiB cannot fit into the 64 KiB file system, while 1 KiB can.
  scratch_.Write("src/BIG.LEX", std::string(200 * 1024, 'b'));
  scratch_.Write("src/SMALL.LEX", std::string(1024, 's'));
  // The size passed equals the source's length; any other would be judged a damaged source before
  // room is looked at.
  const CopyFailure big = JudgeCopyFailure(Path("src/BIG.LEX"), Path("small"), Path("small/BIG.LEX"), 200 * 1024, true);
  EXPECT_EQ(big.kind, CopyFailureKind::kDiskFull) << big.cause;
  EXPECT_NE(big.cause.find("No space left on device"), std::string::npos) << big.cause;
  // Room enough: some other fault, not a full disk.
  EXPECT_EQ(JudgeCopyFailure(Path("src/SMALL.LEX"), Path("small"), Path("small/S.LEX"), 1024, true).kind,
            CopyFailureKind::kNoAccess);
  EXPECT_TRUE(fs::is_empty(Path("small")));  // the probe leaves nothing
  // Read-only beats too small: that is no access.
  ASSERT_TRUE(small.RemountReadOnly());
  // The same arguments gave kDiskFull above; now the folder's access check fails first and the
  // room probe is not reached.
  const CopyFailure readOnly =
      JudgeCopyFailure(Path("src/BIG.LEX"), Path("small"), Path("small/BIG.LEX"), 200 * 1024, true);
  EXPECT_EQ(readOnly.kind, CopyFailureKind::kNoAccess);
  EXPECT_NE(readOnly.cause.find("Read-only file system"), std::string::npos) << readOnly.cause;
}

}  // namespace
