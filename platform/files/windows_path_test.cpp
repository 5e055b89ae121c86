/*
 * Runs tables of paths through the parser and the recogniser of Windows paths. Good paths are
 * compared through Full(), so the splitting into root and components and the joining are checked
 * together; bad ones are compared by error code. The ANSI code page is shared state that outlives
 * a parse, so the test that changes it also sets it back.
 */
#include "platform/files/windows_path.h"

#include <gtest/gtest.h>

#include "platform/files/file_errors.h"
#include "platform/text/code_page.h"

namespace platform {
namespace {

// `current` may be empty only where `path` is absolute; `full` ends in a backslash only when
// nothing follows the root.
struct ParseCase {
  const char* path;
  const char* current;
  const char* full;
};

TEST(ParseWindowsPath, GivesTheCanonicalFullPath) {
  // In "C:\a\b\..\..\..\c" the first two ".." take away b and a, the third finds nothing left, and
  // c lands at the root. "D:file" keeps the folder of "D:\dir" because the drive letters agree;
  // "E:file" drops it and starts at the root of E:.
  const ParseCase cases[] = {
      {"C:\\windows\\system32", "", "C:\\windows\\system32"},
      {"c:/windows/system32/", "", "C:\\windows\\system32"},
      {"C:\\a\\\\\\b\\.\\c", "", "C:\\a\\b\\c"},
      {"C:\\..\\..\\x", "", "C:\\x"},
      {"C:\\a\\b\\..\\..\\..\\c", "", "C:\\c"},
      {"kit\\SETUP.KIT", "D:\\source", "D:\\source\\kit\\SETUP.KIT"},
      {"..\\..\\..\\up", "D:\\source", "D:\\up"},
      {"\\rooted", "D:\\source\\deep", "D:\\rooted"},
      {"D:", "C:\\dir", "D:\\"},
      {"D:file", "D:\\dir", "D:\\dir\\file"},
      {"E:file", "D:\\dir", "E:\\file"},
      {"\\\\server\\share", "", "\\\\server\\share\\"},
      {"//server/share/dir/f.txt", "", "\\\\server\\share\\dir\\f.txt"},
      {"\\\\server\\share\\a\\..\\..\\..\\f", "", "\\\\server\\share\\f"},
      {"rel", "\\\\server\\share\\disk1", "\\\\server\\share\\disk1\\rel"},
      {"\\top", "\\\\server\\share\\disk1", "\\\\server\\share\\top"},
      {"C:\\Portugu\xEAs", "", "C:\\Portugu\xEAs"},
  };
  for (const ParseCase& c : cases) {
    WindowsPath parsed;
    // Stops at a path that does not parse, as its Full() would say nothing useful; a mere mismatch
    // below lets the other cases run.
    ASSERT_EQ(ParseWindowsPath(c.path, c.current, parsed), ERROR_SUCCESS) << c.path;
    EXPECT_EQ(parsed.Full(), c.full) << c.path << " from " << c.current;
  }
}

// Server and share keep the case they were given, while the drive letter is raised: "d:" becomes
// 'D'.
TEST(ParseWindowsPath, SplitsUncAndDriveRoots) {
  WindowsPath unc;
  ASSERT_EQ(ParseWindowsPath("\\\\Srv\\Share\\x", "", unc), ERROR_SUCCESS);
  EXPECT_TRUE(unc.IsUnc());
  EXPECT_EQ(unc.server, "Srv");
  EXPECT_EQ(unc.share, "Share");
  EXPECT_EQ(unc.RootWithBackslash(), "\\\\Srv\\Share\\");
  WindowsPath drive;
  ASSERT_EQ(ParseWindowsPath("d:\\x", "", drive), ERROR_SUCCESS);
  EXPECT_EQ(drive.driveLetter, 'D');
  EXPECT_EQ(drive.RootWithBackslash(), "D:\\");
}

// "\\server\" has one part once empty parts are dropped, and a UNC root needs two. ".." passes the
// character check, so it is the separate check on dot names that gives ERROR_BAD_PATHNAME. The tab
// is byte 9, below the first allowed value, 32.
TEST(ParseWindowsPath, RejectsBadNames) {
  const struct {
    const char* path;
    long error;
  } cases[] = {
      {"", ERROR_INVALID_NAME},
      {"C:\\a:b", ERROR_INVALID_NAME},
      {"C:\\setup*.kit", ERROR_INVALID_NAME},
      {"C:\\what?", ERROR_INVALID_NAME},
      {"C:\\\"quoted\"", ERROR_INVALID_NAME},
      {"C:\\a<b", ERROR_INVALID_NAME},
      {"C:\\a>b", ERROR_INVALID_NAME},
      {"C:\\a|b", ERROR_INVALID_NAME},
      {"C:\\tab\there", ERROR_INVALID_NAME},
      {"\\\\server", ERROR_BAD_PATHNAME},
      {"\\\\server\\", ERROR_BAD_PATHNAME},
      {"\\\\..\\share", ERROR_BAD_PATHNAME},
      {"relative", ERROR_INVALID_NAME},  // no current folder to start from
  };
  for (const auto& c : cases) {
    WindowsPath parsed;
    EXPECT_EQ(ParseWindowsPath(c.path, "", parsed), c.error) << c.path;
  }
}

// In a double-byte code page a trail byte is part of its character even when
// it is the byte of a backslash or a '|' ("ソ" is 83 5C, "ポ" 83 7C in 932).
TEST(ParseWindowsPath, KeepsTwoByteCharactersWhole) {
  ASSERT_TRUE(SetAnsiCodePage(932));
  WindowsPath parsed;
  EXPECT_EQ(ParseWindowsPath("C:\\\x83\x5c\\\x83\x7c.txt", "", parsed), ERROR_SUCCESS);
  EXPECT_EQ(parsed.components, (std::vector<std::string>{"\x83\x5c", "\x83\x7c.txt"}));
  // The check for two-byte characters must not hide a real '|': 'a' is below 0x80, so the byte
  // after it is judged by itself.
  EXPECT_EQ(ParseWindowsPath("C:\\a|b", "", parsed), ERROR_INVALID_NAME);
  // Needed before the next parse, which expects 5C to act as a separator again, and for tests that
  // run later in this process.
  SetAnsiCodePage(kDefaultAnsiCodePage);
  EXPECT_EQ(ParseWindowsPath("C:\\\x83\x5c", "", parsed), ERROR_SUCCESS);
  EXPECT_EQ(parsed.components, (std::vector<std::string>{"\x83"}));  // two characters in 1252
}

// "//server/share" counts as a host path here although ParseWindowsPath reads it as UNC: only
// backslashes mark a UNC path for this function.
TEST(LooksLikeWindowsPath, TellsWindowsFromHostPaths) {
  const struct {
    const char* text;
    bool windows;
  } cases[] = {
      {"C:\\kit", true},        {"d:", true},        {"\\\\server\\share", true},
      {"disk1\\kit", true},     {"/home/me/kit", false}, {"./disk1", false},
      {"kit", false},           {"~/kit", false},    {"", false},
      {"//server/share", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LooksLikeWindowsPath(c.text), c.windows) << c.text;
}

}  // namespace
}  // namespace platform
