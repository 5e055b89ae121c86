/*
 * Folders are changed behind the index's back: the first two tests look a name up, alter the
 * folder through the file system, and expect the next call on the same FolderNameIndex to tell the
 * new state. The last test goes through an entry's Install and looks at what is left on disk.
 */
#include "setup/engine/folder_name_index.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "setup/engine/engine_test_support.h"
#include "setup/kit/setup_file.h"

namespace {

class FolderNames : public EngineTest {};

TEST_F(FolderNames, FindsNamesInAnyCaseAndSeesOtherWritersChanges) {
  const std::string folder = image_.Path("drive_c/NAMES");
  image_.WriteFile("drive_c/NAMES/Mixed.Lex", "x");
  FolderNameIndex index;
  EXPECT_EQ(index.Find(folder, "MIXED.LEX"), "Mixed.Lex");
  EXPECT_EQ(index.Find(folder, "OTHER.LEX"), "");
  // The lookup just before missed this name, so that miss must not outlive the change in the
  // folder's modification time.
  image_.WriteFile("drive_c/NAMES/other.lex", "made by someone else");
  EXPECT_EQ(index.Find(folder, "OTHER.LEX"), "other.lex");
  std::filesystem::remove(image_.Path("drive_c/NAMES/other.lex"));
  EXPECT_EQ(index.Find(folder, "OTHER.LEX"), "");
  EXPECT_EQ(index.Find(folder + "/missing", "A.LEX"), "");
}

// A remembered folder is looked at again on every call: removed, it is no
// longer found; made again by someone else, its new contents are seen.
TEST_F(FolderNames, LocatesNamesInARememberedFolderThatChanges) {
  image_.WriteFile("drive_c/NAMES/Mixed.Lex", "x");
  FolderNameIndex index;
  std::string host;
  std::string onDisk;
  ASSERT_TRUE(index.Locate("C:\\names\\", "MIXED.LEX", host, onDisk));
  EXPECT_TRUE(std::filesystem::equivalent(host, image_.Path("drive_c/NAMES"))) << host;
  EXPECT_EQ(onDisk, "Mixed.Lex");
  // True with an empty name means that the folder exists but holds no such file.
  ASSERT_TRUE(index.Locate("C:\\NAMES\\", "NEW.LEX", host, onDisk));
  EXPECT_EQ(onDisk, "");
  std::filesystem::remove_all(image_.Path("drive_c/NAMES"));
  EXPECT_FALSE(index.Locate("C:\\NAMES\\", "MIXED.LEX", host, onDisk));
  // The folder comes back in lower case, so the host path remembered for NAMES no longer fits and
  // must be searched for again.
  image_.WriteFile("drive_c/names/new.lex", "y");
  ASSERT_TRUE(index.Locate("C:\\NAMES\\", "NEW.LEX", host, onDisk));
  EXPECT_EQ(std::filesystem::path(host).filename(), "names");
  EXPECT_EQ(onDisk, "new.lex");
  EXPECT_FALSE(index.Locate("C:\\NAMES\\MISSING\\", "A.LEX", host, onDisk));
}

TEST_F(FolderNames, InstallReplacesAFileUnderItsOwnSpelling) {
  WriteSource("A.LEX", "new");
  WriteToolFile("a.lex", "old");
  ASSERT_TRUE(Entry("A.LEX", "%TOOLDIR%", 3, 0, 1).Install(1, status_));
  // Reading under the old spelling shows that the new bytes went to the existing name.
  EXPECT_EQ(ToolFile("a.lex"), "new");
  std::size_t entries = 0;
  for (const auto& item : std::filesystem::directory_iterator(image_.Path(kToolHost))) {
    (void)item;
    ++entries;
  }
  EXPECT_EQ(entries, 1u);  // no second file in another case
}

}  // namespace
