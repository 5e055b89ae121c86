// lexkit init, manifest and diff as a kit author runs them: a starter that
// builds cleanly, a built kit turned back into a manifest that rebuilds it
// byte for byte, and what changed between two kits.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/files/testing/program_run.h"
#include "platform/files/testing/scratch_folder.h"
#include "tools/lexkit/exit_codes.h"

namespace lexkit {
namespace {

namespace fs = std::filesystem;
using platform::testing::ScratchFolder;
using testing::HasSubstr;

using platform::testing::ProgramRun;

// LEXKIT_BINARY is a macro the build must define as the program's path. The arguments go through a
// shell, so paths need Quoted.
ProgramRun Lexkit(const std::string& arguments) {
  return platform::testing::RunShell(std::string(LEXKIT_BINARY) + " " + arguments);
}

// Single quotes keep spaces and other shell characters in a path as they are. The path itself must
// not contain a single quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// LEX_SOURCE_DIR must be set in the environment: getenv gives null otherwise, and a path cannot be
// made from null.
fs::path SampleKit(const char* name) {
  return fs::path(std::getenv("LEX_SOURCE_DIR")) / "examples/kits" / name / "kit.json";
}

// Every file below `a` is below `b` with the same bytes, and nothing more.
void ExpectSameTree(const fs::path& a, const fs::path& b) {
  // Compares file by file from the side of `a`. A file that is only in `b` is never visited by
  // that loop, so it shows up as a difference between the two counts. The last check keeps two
  // empty trees from passing as equal.
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(a)) {
    if (entry.is_directory()) continue;
    const fs::path relative = fs::relative(entry.path(), a);
    ++count;
    EXPECT_EQ(ScratchFolder::Read(entry.path()), ScratchFolder::Read(b / relative)) << relative;
  }
  std::size_t other = 0;
  for (const auto& entry : fs::recursive_directory_iterator(b)) other += entry.is_directory() ? 0 : 1;
  EXPECT_EQ(count, other);
  EXPECT_GT(count, 0u);
}

// Runs the whole circle of build, manifest, build and compare for two kits, each stored plain and
// compressed. The second build must get the same --compress setting as the first, or the stored
// files could not match byte for byte.
TEST(LexkitAuthoringTest, ManifestRebuildsTheSampleKitsByteForByte) {
  for (const char* kit : {"spanish", "english"}) {
    for (const char* compress : {"", " --compress"}) {
      ScratchFolder folder;
      ASSERT_EQ(Lexkit("build " + Quoted(SampleKit(kit)) + " -o " + Quoted(folder.path() / "built") + compress).code,
                kExitOk);
      const ProgramRun unbuilt = Lexkit("manifest " + Quoted(folder.path() / "built") + " -o " + Quoted(folder.path() / "m"));
      ASSERT_EQ(unbuilt.code, kExitOk) << unbuilt.output;
      EXPECT_THAT(unbuilt.FirstLine(), HasSubstr("makes the kit again"));
      // Both sides are booleans, so this demands that the printed hint names --compress exactly
      // when the kit was built with it.
      EXPECT_EQ(unbuilt.FirstLine().find("--compress") != std::string::npos, *compress != '\0') << unbuilt.output;
      const ProgramRun rebuilt = Lexkit("build --strict " + Quoted(folder.path() / "m/kit.json") + " -o " +
                                        Quoted(folder.path() / "again") + compress);
      // The rebuild uses --strict, so a manifest that draws warnings fails here even if it would
      // rebuild the kit.
      ASSERT_EQ(rebuilt.code, kExitOk) << rebuilt.output;
      ExpectSameTree(folder.path() / "built", folder.path() / "again");
      EXPECT_EQ(Lexkit("diff " + Quoted(folder.path() / "built") + " " + Quoted(folder.path() / "again")).code, kExitOk);
    }
  }
}

TEST(LexkitAuthoringTest, InitWritesAStarterThatBuildsWithoutWarnings) {
  ScratchFolder folder;
  const ProgramRun init = Lexkit("init " + Quoted(folder.path() / "new") + " --name Eesti --lcid 1061");
  ASSERT_EQ(init.code, kExitOk) << init.output;
  // The starter explains itself in // comments, and the build below shows that the manifest reader
  // accepts them.
  EXPECT_THAT(ScratchFolder::Read(folder.path() / "new/kit.json"), HasSubstr("// "));
  const ProgramRun built = Lexkit("build --strict " + Quoted(folder.path() / "new/kit.json") + " -o " +
                                  Quoted(folder.path() / "out"));
  EXPECT_EQ(built.code, kExitOk) << built.output;
  EXPECT_EQ(built.FirstLine(), "built kit \"Eesti\" in " + (folder.path() / "out").string() +
                                   ": 3 packages, 8 file entries, 1 disk");
  // The 1061 given to init as --lcid must arrive in the word key of the built kit.
  EXPECT_THAT(Lexkit("dump " + Quoted(folder.path() / "out/SETUP.KIT")).output, HasSubstr("Spelling\\1061\\Normal"));
  EXPECT_EQ(Lexkit("verify " + Quoted(folder.path() / "out")).code, kExitOk);
  // A folder with something in it is left alone unless --force.
  const ProgramRun again = Lexkit("init " + Quoted(folder.path() / "new"));
  EXPECT_EQ(again.code, kExitOutputError);
  EXPECT_THAT(again.FirstLine(), HasSubstr("give --force"));
  // The same folder and the same command as above, so --force alone makes the difference.
  EXPECT_EQ(Lexkit("init --force " + Quoted(folder.path() / "new")).code, kExitOk);
}

// The two manifests differ in one way for each kind of line diff prints: the kit's name, a package
// on one side only, an added file, a changed word key, and changed content.
TEST(LexkitAuthoringTest, DiffShowsPackagesFilesKeysAndContent) {
  ScratchFolder folder;
  folder.Write("a/a.dll", std::string(700, 'd'));
  // As long as a.dll but with other bytes, so the difference in A.DLL can be seen only by
  // comparing content, not by size.
  folder.Write("a/b.dll", std::string(700, 'e'));
  folder.Write("a/big.lex", std::string(900, 'x'));
  // The raw string passes both backslashes on to the JSON reader, which makes one of them. In the
  // ordinary strings of the expected output the compiler does the same.
  folder.Write("a/kit.json", R"({"name": "K", "packages": [
      {"name": "Spelling", "files": [{"name": "A.DLL", "destination": "%TOOLDIR%", "source": "a.dll"}],
       "wordKeys": [{"key": "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "engine": "A.DLL", "dictionary": "A.DLL"}]},
      {"name": "Network", "files": [{"name": "A.DLL", "destination": "%TEMPLATEDIR%", "source": "a.dll"}]}]})");
  folder.Write("a/kit2.json", R"({"name": "K2", "packages": [
      {"name": "Spelling", "files": [{"name": "A.DLL", "destination": "%TOOLDIR%", "source": "b.dll"},
                                     {"name": "BIG.LEX", "destination": "%TOOLDIR%", "source": "big.lex"}],
       "wordKeys": [{"key": "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "engine": "A.DLL", "dictionary": "BIG.LEX"}]},
      {"name": "Thesaurus", "files": [{"name": "A.DLL", "destination": "%TOOLDIR%", "source": "b.dll"}]}]})");
  ASSERT_EQ(Lexkit("build " + Quoted(folder.path() / "a/kit.json") + " -o " + Quoted(folder.path() / "one")).code, kExitOk);
  ASSERT_EQ(Lexkit("build " + Quoted(folder.path() / "a/kit2.json") + " -o " + Quoted(folder.path() / "two")).code, kExitOk);
  // One kit is given by its folder and the other by its SETUP.KIT, so both ways of naming a kit
  // are used.
  const ProgramRun diff = Lexkit("diff " + Quoted(folder.path() / "one") + " " + Quoted(folder.path() / "two/SETUP.KIT"));
  EXPECT_EQ(diff.code, kExitKitsDiffer) << diff.output;
  // A changed word key appears as one line removed and one added. Packages found on one side only
  // get a single line without their files, so A.DLL in %TEMPLATEDIR%, which only the first kit
  // has, is not listed. %TOOLDIR%A.DLL is in both kits and gets one content line, although two
  // packages of the second kit install it.
  EXPECT_EQ(diff.output,
            "name \"K\" -> \"K2\"\n"
            "- package \"Network\"\n"
            "package \"Spelling\": + file %TOOLDIR%BIG.LEX\n"
            "package \"Spelling\": - word key HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal (A.DLL, A.DLL)\n"
            "package \"Spelling\": + word key HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal (A.DLL, BIG.LEX)\n"
            "+ package \"Thesaurus\"\n"
            "~ content %TOOLDIR%A.DLL\n");
  // A kit compared with itself: JSON output must still be a complete document, with an empty list
  // of differences.
  const nlohmann::json json = nlohmann::json::parse(
      Lexkit("diff --json " + Quoted(folder.path() / "one") + " " + Quoted(folder.path() / "one")).output);
  EXPECT_EQ(json["same"], true);
  EXPECT_EQ(json["differences"].size(), 0u);
  const ProgramRun missing = Lexkit("diff " + Quoted(folder.path() / "one") + " " + Quoted(folder.path() / "none"));
  // A kit that cannot be read must not look like a kit that differs, so scripts get a separate
  // exit code.
  EXPECT_EQ(missing.code, kExitInputError);
  EXPECT_THAT(missing.FirstLine(), testing::StartsWith("lexkit: "));
}

TEST(LexkitAuthoringTest, ManifestRefusesWhatItCannotRebuild) {
  ScratchFolder folder;
  folder.Write("kit.json", R"({"name": "K", "packages": [{"name": "Network", "files": [
      {"name": "A.DLL", "destination": "%TOOLDIR%", "source": "a.dll"}]}]})");
  folder.Write("a.dll", "abc");
  ASSERT_EQ(Lexkit("build " + Quoted(folder.path() / "kit.json") + " -o " + Quoted(folder.path() / "k")).code, kExitOk);
  // The kit file still lists A.DLL, but its bytes are gone, so a manifest made from this kit would
  // have no payload to point to.
  fs::remove(folder.path() / "k/A.DLL");
  const ProgramRun run = Lexkit("manifest " + Quoted(folder.path() / "k") + " -o " + Quoted(folder.path() / "m"));
  EXPECT_EQ(run.code, kExitInputError);
  EXPECT_THAT(run.FirstLine(), HasSubstr("\"A.DLL\" (disk 1) is missing"));
  // Here the kit as a whole is absent, which gives the same exit code as one absent payload.
  EXPECT_EQ(Lexkit("manifest " + Quoted(folder.path() / "none") + " -o " + Quoted(folder.path() / "m2")).code,
            kExitInputError);
}

}  // namespace
}  // namespace lexkit
