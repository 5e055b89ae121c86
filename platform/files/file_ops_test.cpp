/*
 * Runs the file operations against a temporary image and checks both sides of each: the result and
 * last error the caller sees through Windows paths, and what is then on the host disk. Paths are
 * often given in a different letter case from the one on disk, so case-insensitive lookup is
 * tested along the way. Failing calls are followed at once by the GetLastError check, before
 * another call can replace the value.
 */
#include "platform/files/file_ops.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/file_errors.h"
#include "platform/files/file_finder.h"
#include "platform/files/file_status.h"
#include "platform/files/testing/test_image.h"

namespace platform {
namespace {

using testing::TestImage;

// The failing moves run first on the same files, so the successful move at the end also shows that
// they left the source in place.
TEST(MoveFileA, RenamesAndRefusesToOverwrite) {
  TestImage image;
  image.WriteFile("drive_c/Proof/MSSP2_EN.LEX", "old");
  image.WriteFile("drive_c/Proof/MSSP2_EN.ALX", "backup");
  image.MakeFolder("drive_c/Other");
  // The rows separate an occupied target, a missing source file, a missing source folder and a
  // missing target folder; the last two share an error.
  const struct {
    const char* from;
    const char* to;
    long error;
  } failures[] = {
      {"C:\\Proof\\mssp2_en.lex", "C:\\PROOF\\mssp2_en.alx", ERROR_ALREADY_EXISTS},
      {"C:\\Proof\\gone.lex", "C:\\Proof\\x.lex", ERROR_FILE_NOT_FOUND},
      {"C:\\Gone\\gone.lex", "C:\\Proof\\x.lex", ERROR_PATH_NOT_FOUND},
      {"C:\\Proof\\MSSP2_EN.LEX", "C:\\Missing\\x.lex", ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : failures) {
    EXPECT_FALSE(MoveFileA(c.from, c.to)) << c.from << " -> " << c.to;
    EXPECT_EQ(GetLastError(), c.error) << c.from << " -> " << c.to;
  }
  // The refused move must not have touched the file already there.
  EXPECT_EQ(image.ReadFile("drive_c/Proof/MSSP2_EN.ALX"), "backup");

  ASSERT_TRUE(MoveFileA("C:\\proof\\mssp2_en.lex", "C:\\other\\Moved.lex"));
  EXPECT_EQ(image.ReadFile("drive_c/Other/Moved.lex"), "old");
  EXPECT_FALSE(image.Exists("drive_c/Proof/MSSP2_EN.LEX"));
}

// The target exists here, but as the source itself, so the move must not report a conflict.
TEST(MoveFileA, ChangesOnlyTheLetterCase) {
  TestImage image;
  image.WriteFile("drive_c/setup.kit", "kit");
  ASSERT_TRUE(MoveFileA("C:\\setup.kit", "C:\\SETUP.KIT"));
  FileFinder finder;
  FindData found;
  // The name is read back through a listing because a lookup by path ignores case and would
  // succeed even if nothing had been renamed.
  ASSERT_TRUE(finder.FindFirst("C:\\setup.*", found));
  EXPECT_EQ(found.name, "SETUP.KIT");
  EXPECT_EQ(image.ReadFile("drive_c/SETUP.KIT"), "kit");
}

TEST(DeleteFileA, DeletesFilesOnly) {
  TestImage image;
  image.WriteFile("drive_c/Tools/old.dll");
  // The folder is refused for its kind, before any attempt to unlink it.
  EXPECT_FALSE(DeleteFileA("C:\\Tools"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFileA("C:\\Tools\\none.dll"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(DeleteFileA("C:\\TOOLS\\OLD.DLL"));
  EXPECT_FALSE(image.Exists("drive_c/Tools/old.dll"));
}

TEST(DeleteFileA, RefusesReadOnlyFiles) {
  TestImage image;
  image.WriteFile("drive_c/Tools/locked.lex", "x");
  const std::string host = image.Path("drive_c/Tools/locked.lex");
  // Clears the owner's write bit, the one DeleteFileA looks at. The folder stays writable, so a
  // plain unlink would have succeeded.
  ASSERT_EQ(::chmod(host.c_str(), 0444), 0);
  EXPECT_FALSE(DeleteFileA("C:\\Tools\\LOCKED.LEX"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(image.Exists("drive_c/Tools/locked.lex"));
  ASSERT_EQ(::chmod(host.c_str(), 0644), 0);  // the attribute cleared
  EXPECT_TRUE(DeleteFileA("C:\\Tools\\LOCKED.LEX"));
  EXPECT_FALSE(image.Exists("drive_c/Tools/locked.lex"));
}

TEST(CreateDirectoryA, CreatesOneLevel) {
  TestImage image;
  image.MakeFolder("drive_c/Program Files");
  // Passed once, with nullptr used in the other calls, as both must be accepted.
  const SECURITY_ATTRIBUTES security{12, nullptr, true};
  EXPECT_TRUE(CreateDirectoryA("C:\\program files\\Common Files", &security));
  EXPECT_TRUE(image.Exists("drive_c/Program Files/Common Files"));
  EXPECT_FALSE(CreateDirectoryA("C:\\PROGRAM FILES\\COMMON FILES", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Neither a nor b exists, and intermediate folders are not created on the way.
  EXPECT_FALSE(CreateDirectoryA("C:\\a\\b\\c", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // A drive root maps to an existing folder, so it cannot be created again.
  EXPECT_FALSE(CreateDirectoryA("C:\\", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

// The byte EA is one ANSI character that becomes the two bytes C3 AA in UTF-8.
TEST(CreateDirectoryA, StoresAnsiNamesAsUtf8OnDisk) {
  TestImage image;
  ASSERT_TRUE(CreateDirectoryA("C:\\Portugu\xEAs", nullptr));
  EXPECT_TRUE(image.Exists("drive_c/Portugu\xC3\xAAs"));
  FileFinder finder;
  FindData found;
  // Searches with CA, the upper-case form of EA, so case folding must work on ANSI bytes; the name
  // comes back in its own case and in ANSI.
  ASSERT_TRUE(finder.FindFirst("C:\\PORTUGU\xCAS", found));
  EXPECT_EQ(found.name, "Portugu\xEAs");
}

TEST(RemoveDirectoryA, RemovesEmptyFoldersOnly) {
  TestImage image;
  image.WriteFile("drive_c/Help/safeopen/keep.txt");
  image.WriteFile("drive_c/file.txt");
  image.MakeFolder("drive_c/Empty");
  EXPECT_FALSE(RemoveDirectoryA("C:\\Help\\safeopen"));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  EXPECT_FALSE(RemoveDirectoryA("C:\\file.txt"));
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
  // The parent is the drive root, which exists, so the error is a missing file and not a missing
  // path.
  EXPECT_FALSE(RemoveDirectoryA("C:\\nowhere"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(RemoveDirectoryA("C:\\EMPTY"));
  EXPECT_FALSE(image.Exists("drive_c/Empty"));
  // The refused removal must leave the folder's contents alone.
  EXPECT_TRUE(image.Exists("drive_c/Help/safeopen/keep.txt"));
}

TEST(CopyFileA, CopiesAndHonoursFailIfExists) {
  TestImage image;
  image.WriteFile("drive_c/a.txt", "first");
  image.WriteFile("drive_c/b.txt", "second");
  // B.TXT finds b.txt despite the case, so it counts as an existing target.
  EXPECT_FALSE(CopyFileA("C:\\a.txt", "C:\\B.TXT", true));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_TRUE(CopyFileA("C:\\a.txt", "C:\\B.TXT", false));
  EXPECT_EQ(image.ReadFile("drive_c/b.txt"), "first");
  // The contents are checked afterwards because opening the target for writing would have emptied
  // the source.
  EXPECT_FALSE(CopyFileA("C:\\a.txt", "C:\\A.TXT", false));  // onto itself
  EXPECT_EQ(image.ReadFile("drive_c/a.txt"), "first");
}

TEST(GetFileStatus, DescribesFilesAndFolders) {
  TestImage image;
  image.WriteFile("drive_c/Data/words.dic", "12345");
  FileStatus status;
  ASSERT_TRUE(GetFileStatus("C:\\DATA\\WORDS.DIC", status));
  EXPECT_EQ(status.size, 5u);
  EXPECT_FALSE(status.isDirectory);
  EXPECT_EQ(status.attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_GT(status.modified, 0);
  ASSERT_TRUE(GetFileStatus("C:\\Data", status));
  EXPECT_TRUE(status.isDirectory);
  // Compared for equality, so a folder must not carry the archive, read-only or hidden bit as
  // well.
  EXPECT_EQ(GetFileAttributesA("C:\\Data"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("C:\\Data\\none"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // With the parent missing too, the error changes from a missing file to a missing path.
  EXPECT_FALSE(FileExists("C:\\none\\none"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

}  // namespace
}  // namespace platform
