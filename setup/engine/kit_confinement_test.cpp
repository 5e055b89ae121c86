/*
 * Pins down the confinement checks with tables of inputs and expected outcomes. The checks that
 * follow host paths run against real files, links and a named pipe laid out in a scratch folder,
 * because their answers depend on what the file system resolves. The checks on patterns, names and
 * registry paths get plain text and touch no disk. DestinationConfinement answers with a verdict;
 * the problem checks answer with a reason, where an empty string means the input is fine, so their
 * tests look for emptiness or for a fragment of the reason rather than its full wording.
 */
#include "setup/engine/kit_confinement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files/testing/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so both tests below start from the same tree: a
// Proof folder inside image/drive_c, an outside folder beside image, and links that stay in,
// leave, dangle or loop.
class DestinationConfinementTest : public ::testing::Test {
 protected:
  DestinationConfinementTest() {
    scratch_.Write("image/drive_c/Proof/A.LEX", "a");
    scratch_.Write("outside/secret", "s");
    fs::create_directory_symlink(Path("outside"), Path("image/drive_c/Proof/ToOutside"));
    // The target is relative, so it resolves from the link's own folder: Alias leads to
    // image/drive_c/Proof whatever the scratch path is.
    fs::create_directory_symlink("Proof", Path("image/drive_c/Alias"));
    fs::create_symlink(Path("outside/secret"), Path("image/drive_c/Proof/LINK.LEX"));
    // Creating a link does not require its target. Nothing named nowhere is ever written, so
    // following this one fails.
    fs::create_symlink(Path("nowhere"), Path("image/drive_c/Proof/DANGLING.LEX"));
    // The link names itself, so following it never reaches a file and ends in the system's loop
    // error.
    fs::create_symlink("LOOP.LEX", Path("image/drive_c/Proof/LOOP.LEX"));
  }
  // Joins without normalising: a ".." in `relative` reaches the check as written.
  std::string Path(const std::string& relative) const { return (scratch_.path() / relative).string(); }

  platform::testing::ScratchFolder scratch_;
};

// The rows cover existing files, levels still to be made, and links. ProofX shows that a shared
// text prefix is not enough, since Proof must match as a whole level. The row with ".." climbs
// from Proof to image and asks for image/outside, which the fixture does not make; its expected
// verdict is kUnresolvable, not kOutside.
TEST_F(DestinationConfinementTest, JudgesTheResolvedPathAgainstTheResolvedFolder) {
  const std::string proof = Path("image/drive_c/Proof");
  struct Case {
    const char* dest;
    ConfinementVerdict verdict;
  } cases[] = {
      {"image/drive_c/Proof/A.LEX", ConfinementVerdict::kInside},
      {"image/drive_c/Proof/NEW.LEX", ConfinementVerdict::kInside},
      {"image/drive_c/Proof/New/Deeper/X.LEX", ConfinementVerdict::kInside},
      {"image/drive_c/Alias/X.LEX", ConfinementVerdict::kInside},  // a link that stays inside
      {"image/drive_c/Proof", ConfinementVerdict::kOutside},      // the folder itself
      {"image/drive_c/ProofX/A.LEX", ConfinementVerdict::kOutside},
      {"image/drive_c/Other.LEX", ConfinementVerdict::kOutside},
      {"image/drive_c/Proof/ToOutside/secret", ConfinementVerdict::kOutside},
      {"image/drive_c/Proof/ToOutside/new", ConfinementVerdict::kOutside},
      {"image/drive_c/Proof/LINK.LEX", ConfinementVerdict::kOutside},
      {"image/drive_c/Proof/../../outside/secret", ConfinementVerdict::kUnresolvable},
      {"image/drive_c/Proof/DANGLING.LEX", ConfinementVerdict::kUnresolvable},
      {"image/drive_c/Proof/LOOP.LEX", ConfinementVerdict::kUnresolvable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DestinationConfinement(Path(c.dest), proof), c.verdict) << c.dest;
  }
  // Given without Path(), so it is a real absolute path far from the scratch tree.
  EXPECT_EQ(DestinationConfinement("/etc/passwd", proof), ConfinementVerdict::kOutside);
  // Breaks the rule that both paths are absolute; the expected answer is a refusal, not a guess
  // based on the working directory.
  EXPECT_EQ(DestinationConfinement("relative/x", proof), ConfinementVerdict::kUnresolvable);
}

TEST_F(DestinationConfinementTest, AFolderNotMadeYetComparesItsMissingLevelsWithoutCase) {
  // drive_c exists but Shared does not, so the last two levels of the folder can be compared by
  // name alone.
  const std::string missing = Path("image/drive_c/Shared/Proof");
  // SHARED/proof matches Shared/Proof although the letter case differs, leaving X.LEX as the level
  // below the folder.
  EXPECT_EQ(DestinationConfinement(Path("image/drive_c/SHARED/proof/X.LEX"), missing), ConfinementVerdict::kInside);
  EXPECT_EQ(DestinationConfinement(Path("image/drive_c/Shared/Proof"), missing), ConfinementVerdict::kOutside);
  EXPECT_EQ(DestinationConfinement(Path("image/drive_c/Shared/Other/X.LEX"), missing), ConfinementVerdict::kOutside);
  // The existing Proof has the same last name as the missing folder but another parent, so it must
  // not count as that folder.
  EXPECT_EQ(DestinationConfinement(Path("image/drive_c/Proof/X.LEX"), missing), ConfinementVerdict::kOutside);
  // The folder itself behind a link: judged where the link leads.
  EXPECT_EQ(DestinationConfinement(Path("image/drive_c/Proof/A.LEX"), Path("image/drive_c/Alias")),
            ConfinementVerdict::kInside);
}

// The macro has to open the pattern and match in letter case: %tooldir% gives nothing, and neither
// does %TOOLDIR% after a drive path.
TEST(DestinationFolderMacroTest, IsTheFolderThePatternBeginsWith) {
  struct Case {
    const char* pattern;
    const char* macro;
  } cases[] = {
      {"%TOOLDIR%", "TOOLDIR"},
      {"%WORDDIR%MANUAL.DOC", "WORDDIR"},
      {"%TEMPLATEDIR%SETUP.KIT", "TEMPLATEDIR"},
      {"%HELPDIR%%WORDDIR%HELP\\", "WORDDIR"},  // a marker expands to nothing
      {"%%TOOLDIR%", ""},                       // "%%" is an empty span, then text
      {"%SRCDIR%X", ""},
      {"%tooldir%X", ""},
      {"C:\\Tools\\%TOOLDIR%", ""},
      {"Z:\\etc\\passwd", ""},
      {"\\\\SERVER\\SHARE\\X", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DestinationFolderMacro(c.pattern), c.macro) << c.pattern;
}

// Backslash and slash both separate levels, as the SUB/../../X row shows. A marker macro after the
// folder macro is accepted, while another folder macro there is refused.
TEST(DestinationPatternProblemTest, RefusesWhatCannotStayInTheFolder) {
  struct Case {
    const char* pattern;
    const char* name;
    const char* problem;  // a part of the reason, or "" for none
  } cases[] = {
      {"%TOOLDIR%", "ESSPELL.LEX", ""},
      {"%TOOLDIR%SUB\\X.LEX", "X", ""},
      {"%WORDDIR%%HELPDIR%HELP\\", "A.HLP", ""},
      {"", "A", "no destination"},
      {"Z:\\etc\\passwd", "A", "does not begin"},
      {"%SRCDIR%A", "A", "does not begin"},
      {"%TOOLDIR%..\\..\\..\\etc\\passwd", "A", "\"..\""},
      {"%TOOLDIR%SUB/../../X", "A", "\"..\""},
      {"%TOOLDIR%", "..\\X.LEX", "\"..\""},  // the entry's name completes the path
      {"%TOOLDIR%%WORDDIR%X", "A", "second folder"},
      {"%TOOLDIR%Z:\\X", "A", "forbids"},
      {"%TOOLDIR%A\tB", "A", "forbids"},
  };
  for (const Case& c : cases) {
    const std::string problem = DestinationPatternProblem(c.pattern, c.name);
    // The fine rows need their own comparison: searching for an empty fragment succeeds at
    // position 0 in any text, so the branch below would pass them whatever the reason said.
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.pattern;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.pattern << ": " << problem;
    }
  }
}

// ".." counts only as a whole level, so A..B is fine while SUB/../X is refused even though it
// would end inside the folder. C:X is refused for its drive although no separator follows.
TEST(SourceNameCheckTest, KeepsTheNameInsideTheSourceFolder) {
  struct Case {
    const char* name;
    bool fine;
  } cases[] = {
      {"ESSPELL.LEX", true},  {"SUB\\ESSPELL.LEX", true}, {"A..B", true},
      {"", false},            {"..\\..\\secret\\id_key", false}, {"SUB\\..\\..\\X", false},
      {"SUB/../X", false},    {"\\etc\\passwd", false},   {"/etc/passwd", false},
      {"Z:\\etc\\passwd", false}, {"C:X", false},         {"A\nB", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SourceNameCheck(c.name).empty(), c.fine) << c.name;
}

// Every byte between two letters: a name of one level is told fine at a
// glance, and must be fine exactly when the level-by-level check finds it so.
TEST(SourceNameCheckTest, EveryByteIsJudgedAsTheLevelByLevelCheckJudgesIt) {
  for (int b = 1; b < 256; ++b) {
    const char c = static_cast<char>(b);
    // The range test uses the int `b`, because `c` is negative for bytes from 128 up where char is
    // signed and would wrongly count as below 32. Both separators are absent from the list: they
    // split the name into the levels A and B, which is fine.
    const bool forbidden = b < 32 || std::string_view(":*?\"<>|").find(c) != std::string_view::npos;
    EXPECT_EQ(SourceNameCheck(std::string("A") + c + "B").empty(), !forbidden) << b;
  }
}

TEST(SourceFileCheckTest, TakesOnlyRegularFilesThatStayOnTheMedium) {
  platform::testing::ScratchFolder scratch;
  const fs::path medium = scratch.path() / "medium";
  scratch.Write("medium/A.LEX", "a");
  scratch.Write("medium/SUB/B.LEX", "b");
  scratch.Write("secret/id_key", "s");
  // STOLEN.LEX leads out of the medium and ALIAS.LEX to a file on it, so a link is judged by its
  // target and not refused for being a link.
  fs::create_symlink(scratch.path() / "secret/id_key", medium / "STOLEN.LEX");
  fs::create_symlink("SUB/B.LEX", medium / "ALIAS.LEX");
  fs::create_directory_symlink("/etc", medium / "ETC");
  // Unlike MISSING.LEX, which has no entry at all and passes, this name exists as a link, so its
  // absent target is a reason to refuse.
  fs::create_symlink("nowhere", medium / "DANGLING.LEX");
  // Opening a pipe for reading waits for a writer, and none exists here, so a check that opened
  // its file would hang this test.
  ASSERT_EQ(::mkfifo((medium / "PIPE.LEX").c_str(), 0600), 0);
  fs::create_directory(medium / "FOLDER.LEX");
  struct Case {
    const char* name;
    const char* problem;
  } cases[] = {
      {"A.LEX", ""},
      {"SUB/B.LEX", ""},
      {"ALIAS.LEX", ""},
      {"MISSING.LEX", ""},  // another disk's business
      {"STOLEN.LEX", "leaves the medium"},
      {"ETC/passwd", "leaves the medium"},
      {"DANGLING.LEX", "leads nowhere"},
      {"PIPE.LEX", "named pipe"},
      {"FOLDER.LEX", "folder"},
  };
  for (const Case& c : cases) {
    const std::string problem = SourceFileCheck((medium / c.name).string(), medium.string());
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
  }
  // The device is both off the medium and not a regular file, so the test asks for some reason
  // without fixing which one comes first.
  EXPECT_NE(SourceFileCheck("/dev/null", medium.string()), "");
}

// What counts is the level right after the hive. Software\Vendor\SOFTWARE passes because its first
// SOFTWARE stands there; SYSTEM\CurrentControlSet\SOFTWARE has it too far down. Letter case must
// not matter, and a doubled backslash before Wine must not hide it.
TEST(WordKeyConfinementTest, KeepsRegistrationsBelowSoftware) {
  struct Case {
    const char* key;
    bool fine;
  } cases[] = {
      {"HKEY_LOCAL_MACHINE\\Spelling\\1034\\Normal", true},
      {"HKEY_CURRENT_USER\\Thesaurus\\1034\\Normal", true},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Morphologic\\Speller\\1034", true},
      {"hkey_local_machine\\software\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\3082\\Normal", true},
      {"HKEY_LOCAL_MACHINE\\Software\\Zivuduvad\\Windows\\CurrentVersion", true},  // removal keeps its values
      {"HKEY_LOCAL_MACHINE\\Software\\Novell\\Grammatik\\6.1\\Zivuduvad\\NL", true},
      {"HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives", false},
      {"HKEY_CURRENT_USER\\Software\\Wine", false},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\WINE\\Drives", false},
      {"HKEY_LOCAL_MACHINE\\Software\\\\Wine\\Drives", false},
      {"HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Wine", false},
      {"HKEY_LOCAL_MACHINE\\Software\\Classes\\exefile\\shell", false},
      {"HKEY_LOCAL_MACHINE\\Software\\Policies\\X", false},
      {"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", false},
      {"HKEY_LOCAL_MACHINE\\Software", false},
      {"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\SOFTWARE", false},
      {"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Software Thing", false},
      {"HKEY_USERS\\.Default\\Software\\X", false},
      {"HKEY_CLASSES_ROOT\\Spelling\\1034\\Normal", false},
      {"HKEY_LOCAL_MACHINE", false},
      {"HKEY_LOCAL_MACHINE\\Spelling\\\\Normal", false},
      // An empty last level, or nothing after the hive's backslash.
      {"HKEY_LOCAL_MACHINE\\Spelling\\1034\\", false},
      {"HKEY_LOCAL_MACHINE\\Software\\", false},
      {"HKEY_CURRENT_USER\\", false},
      {"HKEY_LOCAL_MACHINE\\Software\\Vendor\\SOFTWARE", true},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WordKeyConfinement(c.key).empty(), c.fine) << c.key;
}

TEST(WordKeyFileNamesTest, KeepTheRegisteredFilesInTheProofingFolder) {
  struct Case {
    const char* engine;
    const char* dictionary;
    bool namedValue;
    bool fine;
  } cases[] = {
      {"ESSPELL.DLL", "ESSPELL.LEX", false, true},
      {"~UD", "0xffffffff", true, true},
      {"..\\odd value name", "HM", true, true},  // a value's name, not a file
      {"", "", false, true},
      {"..\\..\\evil.exe", "X.LEX", false, false},
      {"X.DLL", "C:\\elsewhere\\X.LEX", false, false},
      {"~UD", "..\\user.dic", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WordKeyFileNames(c.engine, c.dictionary, c.namedValue).empty(), c.fine) << c.engine << " " << c.dictionary;
  }
}

}  // namespace
