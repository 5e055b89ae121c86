/*
 * Checks the manifest parser from text in memory, with no files on disk. Three tests cover
 * manifests that parse: a full one, one that leaves the optional fields out, and one where a file
 * is given by name only. The rest is a table of faulty manifests, each paired with the exact
 * message expected, and a single parameterised test runs them all. Changing the wording of a
 * message in the parser therefore means changing its row here.
 */
#include "tools/lexkit/kit_manifest.h"

#include <gtest/gtest.h>

namespace lexkit {
namespace {

// The base folder need not exist, because parsing only joins paths and opens nothing. The display
// name given here is the start of each expected message in the table.
bool Parse(const std::string& text, KitManifest& manifest, std::string& error) {
  return ParseKitManifest(text, "manifest.json", "/kits/sample", manifest, error);
}

// Covers both forms of a file entry: a single source with its own disk, and a list of parts spread
// over disks 1 and 2. In the raw string a double backslash reaches the JSON parser as written and
// is decoded there to one, so the key compared below holds single backslashes. The second package
// has only a name, which is enough.
TEST(KitManifestTest, ReadsKitPackagesFilesAndWordKeys) {
  const std::string text = R"({
    "name": "Espa\u00f1ol", "value": 7, "disks": ["Disk 1", "Disk 2"],
    "packages": [
      {"name": "Spelling",
       "files": [
         {"name": "SPELLES.DLL", "destination": "%TOOLDIR%", "source": "payload/spelles.dll", "disk": 2, "aux": 9},
         {"name": "SPELLES.LEX", "destination": "%TOOLDIR%",
          "parts": [{"source": "a.bin", "disk": 1}, {"source": "b.bin", "disk": 2}]}],
       "wordKeys": [{"key": "HKEY_LOCAL_MACHINE\\Spelling\\3082\\Normal",
                     "engine": "SPELLES.DLL", "dictionary": "SPELLES.LEX"}]},
      {"name": "Foreign"}]})";
  KitManifest manifest;
  std::string error;
  ASSERT_TRUE(Parse(text, manifest, error)) << error;
  EXPECT_EQ(manifest.name, "Espa\xF1ol");  // Windows-1252
  EXPECT_EQ(manifest.value, 7);
  EXPECT_EQ(manifest.disks, (std::vector<std::string>{"Disk 1", "Disk 2"}));
  ASSERT_EQ(manifest.packages.size(), 2u);
  const ManifestPackage& spelling = manifest.packages[0];
  ASSERT_EQ(spelling.files.size(), 2u);
  EXPECT_EQ(spelling.files[0].name, "SPELLES.DLL");
  EXPECT_EQ(spelling.files[0].aux, 9u);
  ASSERT_EQ(spelling.files[0].parts.size(), 1u);
  EXPECT_EQ(spelling.files[0].parts[0].disk, 2);
  // The relative source must come out joined to the base folder that the helper passes in.
  EXPECT_EQ(spelling.files[0].parts[0].source, std::filesystem::path("/kits/sample/payload/spelles.dll"));
  EXPECT_TRUE(spelling.files[1].IsSplit());
  EXPECT_EQ(spelling.files[1].parts[1].disk, 2);
  ASSERT_EQ(spelling.wordKeys.size(), 1u);
  EXPECT_EQ(spelling.wordKeys[0].key, "HKEY_LOCAL_MACHINE\\Spelling\\3082\\Normal");
  EXPECT_TRUE(manifest.packages[1].files.empty());
}

// Leaves out "value", "disks" and "disk". The parser then gives value 0, one disk and disk 1 for
// the part, and these fit together: a part's disk must lie between 1 and the number of disks, here
// 1 and 1.
TEST(KitManifestTest, DefaultsToOneDiskAndDiskOne) {
  KitManifest manifest;
  std::string error;
  ASSERT_TRUE(Parse(R"({"name": "K", "packages": [{"name": "P", "files": [
      {"name": "A.TXT", "destination": "%WORDDIR%", "source": "a"}]}]})", manifest, error)) << error;
  EXPECT_EQ(manifest.value, 0);
  EXPECT_EQ(manifest.disks.size(), 1u);
  EXPECT_EQ(manifest.packages[0].files[0].parts[0].disk, 1);
}

// The bare name stands in the first package and its description in the second, so this passes only
// if names are resolved after all the packages have been read.
TEST(KitManifestTest, NameInFileListStandsForTheFileDescribedElsewhere) {
  KitManifest manifest;
  std::string error;
  ASSERT_TRUE(Parse(R"({"name": "K", "packages": [
      {"name": "A", "files": ["README.TXT"]},
      {"name": "B", "files": [{"name": "README.TXT", "destination": "%WORDDIR%", "source": "r"}]}]})",
                    manifest, error)) << error;
  // The comparison leaves out where, so it holds for a copy. It also fails for an unfilled
  // placeholder, which has an empty name and no parts.
  EXPECT_TRUE(DescribeSameFile(manifest.packages[0].files[0], manifest.packages[1].files[0]));
}

struct BadManifest {
  // Becomes the test's name once its dashes are replaced, so it must be unique in the table and
  // otherwise hold only letters and digits.
  const char* fault;
  const char* text;
  // The whole message, display name included, since the test compares for equality and not for a
  // part of the text.
  const char* message;
};

class KitManifestErrorTest : public testing::TestWithParam<BadManifest> {};

// The parser keeps only the first error it meets, so a row should hold a single fault, or have the
// expected one checked first.
TEST_P(KitManifestErrorTest, NamesTheEntryAndTheField) {
  KitManifest manifest;
  std::string error;
  EXPECT_FALSE(Parse(GetParam().text, manifest, error));
  EXPECT_EQ(error, GetParam().message);
}

// Builds a file entry that is valid except perhaps for its disk. The # operator turns the argument
// into text, and adjacent literals are joined, so FILE_OF(3) ends in "disk": 3} and can stand
// between two raw strings inside a row.
#define FILE_OF(disk) R"({"name": "X", "destination": "%TOOLDIR%", "source": "x", "disk": )" #disk "}"

// Several rows sit just past a limit: value 65536 against 65535, disk 3 of 2, disk 0, six parts
// where five are allowed. The nested row is an array at the root, yet it reports the depth,
// because that check runs before the root's type is looked at. The "not-json" row holds nlohmann's
// own wording after its tag has been cut off, so it depends on the library's text as well. The
// code page row expects the rejected character back as its UTF-8 bytes E4 B8 AD.
INSTANTIATE_TEST_SUITE_P(
    Faults, KitManifestErrorTest,
    testing::Values(
        BadManifest{"not-json", "{", "manifest.json: parse error at line 1, column 2: syntax error while "
                                     "parsing object key - unexpected end of input; expected string literal"},
        BadManifest{"not-an-object", "[]", "manifest.json: the manifest must be a JSON object"},
        BadManifest{"name-missing", R"({"packages": []})", "manifest.json: \"name\" is missing"},
        BadManifest{"unknown-field", R"({"name": "K", "pakages": []})",
                    "manifest.json: unknown field \"pakages\""},
        BadManifest{"value-too-large", R"({"name": "K", "value": 65536, "packages": []})",
                    "manifest.json: \"value\" 65536 is not between 0 and 65535"},
        BadManifest{"value-negative", R"({"name": "K", "value": -1, "packages": []})",
                    "manifest.json: \"value\" -1 is not between 0 and 65535"},
        BadManifest{"value-fraction", R"({"name": "K", "value": 1.5, "packages": []})",
                    "manifest.json: \"value\" must be a whole number"},
        BadManifest{"no-disks", R"({"name": "K", "disks": [], "packages": []})",
                    "manifest.json: \"disks\" must be a list of 1 to 65535 disk labels"},
        BadManifest{"disk-label-number", R"({"name": "K", "disks": [1], "packages": []})",
                    "manifest.json: disks[0]: \"label\" must be a string"},
        BadManifest{"not-in-code-page", R"({"name": "\u4e2d", "packages": []})",
                    "manifest.json: \"name\" \"\xE4\xB8\xAD\" cannot be written in Windows-1252"},
        BadManifest{"disk-out-of-range",
                    R"({"name": "K", "disks": ["1", "2"], "packages": [{"name": "A"}, {"name": "B"},
                       {"name": "C", "files": [)" FILE_OF(3) "]}]}",
                    "manifest.json: packages[2].files[0]: \"disk\" 3 is not between 1 and 2"},
        BadManifest{"disk-zero", R"({"name": "K", "packages": [{"name": "A", "files": [)" FILE_OF(0) "]}]}",
                    "manifest.json: packages[0].files[0]: \"disk\" 0 is not between 1 and 1"},
        BadManifest{"package-without-name", R"({"name": "K", "packages": [{"files": []}]})",
                    "manifest.json: packages[0]: \"name\" is missing"},
        BadManifest{"destination-is-folder",
                    R"({"name": "K", "packages": [{"name": "A", "files": [
                       {"name": "X", "destination": "%TOOLDIR%SUB\\", "source": "x"}]}]})",
                    "manifest.json: packages[0].files[0]: \"destination\" ends with a backslash: end it "
                    "with a macro such as %TOOLDIR% or with the file name"},
        BadManifest{"name-leaves-source-folder",
                    R"({"name": "K", "packages": [{"name": "A", "files": [
                       {"name": "..\\X", "destination": "%TOOLDIR%", "source": "x"}]}]})",
                    "manifest.json: packages[0].files[0]: \"name\" \"..\\X\" must be a file name inside "
                    "the source folder"},
        BadManifest{"name-with-slash",
                    R"({"name": "K", "packages": [{"name": "A", "files": [
                       {"name": "A/B", "destination": "%TOOLDIR%", "source": "x"}]}]})",
                    "manifest.json: packages[0].files[0]: \"name\" \"A/B\" holds a character Windows "
                    "does not allow in file names"},
        BadManifest{"source-and-parts",
                    R"({"name": "K", "packages": [{"name": "A", "files": [
                       {"name": "X", "destination": "%TOOLDIR%", "source": "x", "parts": []}]}]})",
                    "manifest.json: packages[0].files[0]: give either \"source\" (with \"disk\") or \"parts\""},
        BadManifest{"too-many-parts",
                    R"({"name": "K", "packages": [{"name": "A", "files": [
                       {"name": "X", "destination": "%TOOLDIR%", "parts": [{"source": "1"}, {"source": "2"},
                        {"source": "3"}, {"source": "4"}, {"source": "5"}, {"source": "6"}]}]}]})",
                    "manifest.json: packages[0].files[0]: \"parts\" must be a list of 1 to 5 parts"},
        BadManifest{"part-on-earlier-disk",
                    R"({"name": "K", "disks": ["1", "2"], "packages": [{"name": "A", "files": [
                       {"name": "X", "destination": "%TOOLDIR%", "parts": [{"source": "1", "disk": 2},
                        {"source": "2", "disk": 1}]}]}]})",
                    "manifest.json: packages[0].files[0].parts[1]: \"disk\" 1 comes before the disk of "
                    "the part it follows (2)"},
        BadManifest{"unknown-hive",
                    R"({"name": "K", "packages": [{"name": "A", "wordKeys": [
                       {"key": "HKLM\\Spelling\\3082\\Normal", "engine": "E.DLL", "dictionary": "D.LEX"}]}]})",
                    "manifest.json: packages[0].wordKeys[0]: \"key\" \"HKLM\\Spelling\\3082\\Normal\" must "
                    "start with HKEY_LOCAL_MACHINE\\ or HKEY_CURRENT_USER\\ and name a key below it"},
        BadManifest{"word-key-without-engine",
                    R"({"name": "K", "packages": [{"name": "A", "wordKeys": [
                       {"key": "HKEY_CURRENT_USER\\Spelling\\3082\\Normal", "dictionary": "D.LEX"}]}]})",
                    "manifest.json: packages[0].wordKeys[0]: \"engine\" is missing"},
        BadManifest{"dangling-reference", R"({"name": "K", "packages": [{"name": "A", "files": ["NONE.TXT"]}]})",
                    "manifest.json: packages[0].files[0]: no file named \"NONE.TXT\" is described in the manifest"},
        BadManifest{"ambiguous-reference",
                    R"({"name": "K", "packages": [{"name": "A", "files": ["X",
                       {"name": "X", "destination": "%TOOLDIR%", "source": "x"},
                       {"name": "X", "destination": "%WORDDIR%", "source": "x"}]}]})",
                    "manifest.json: packages[0].files[0]: \"X\" is described more than once "
                    "(packages[0].files[1], packages[0].files[2]); describe the file here"},
        BadManifest{"nested-too-deeply", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
                    "manifest.json: the JSON is nested more than 32 levels deep"}),
    [](const testing::TestParamInfo<BadManifest>& info) {
      std::string name = info.param.fault;
      for (char& c : name) {
        // GoogleTest accepts only letters, digits and underscores in a parameterised test's name,
        // so "disk-zero" is registered as disk_zero.
        c = (c == '-') ? '_' : c;
      }
      return name;
    });

}  // namespace
}  // namespace lexkit
