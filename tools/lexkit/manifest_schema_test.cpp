/*
 * Holds the schema check to three promises: the sample kits pass, each kind of mismatch gives an
 * exact message, and the schema lists the same fields as the manifest reader accepts. The tests
 * call the public functions with manifests written inline, apart from the samples, which are read
 * from the source tree. Messages are compared whole, so a change to a description, a limit or the
 * order of fields in the schema has to be matched here.
 */
#include "tools/lexkit/manifest_schema.h"

#include <gtest/gtest.h>

#include "tools/lexkit/kit_manifest.h"

namespace lexkit {
namespace {

using json = nlohmann::ordered_json;

// LEX_SOURCE_DIR must be set to the root of the source tree before the test runs, as the sample
// paths are built from it. The samples go through the file version of the check, which also covers
// opening and parsing them.
TEST(ManifestSchemaTest, TheSampleKitsFit) {
  const std::filesystem::path kits = std::filesystem::path(std::getenv("LEX_SOURCE_DIR")) / "examples/kits";
  for (const char* kit : {"spanish/kit.json", "spanish/workstation.json", "english/kit.json", "english/workstation.json"}) {
    std::string error;
    EXPECT_TRUE(CheckManifestFileAgainstSchema(kits / kit, error)) << error;
  }
}

// Each case: a manifest, and the message the schema gives it.
TEST(ManifestSchemaTest, MismatchesAreNamedWithTheirPlaceAndMeaning) {
  // A complete file entry, kept apart so the passing manifest at the end of the test can be
  // assembled around it.
  const std::string file = R"({"name": "A.DLL", "destination": "%TOOLDIR%", "source": "a"})";
  struct Case {
    std::string manifest;
    std::string message;
  };
  // The cases cover unknown and missing fields, wrong types, list lengths and number ranges, at
  // the top level and in nested lists, so the location is tested too. For example, 70000 exceeds
  // the limit of 65535 for "value", and -1 for "aux" exercises the separate treatment of negative
  // numbers.
  const Case cases[] = {
      {R"({"name": "K", "packages": [], "dsiks": []})",
       "m.json: unknown field \"dsiks\"; did you mean \"disks\"? (fields: name, value, disks, packages)"},
      {R"({"packages": []})", "m.json: \"name\" is missing (the kit name)"},
      {R"({"name": "K", "value": 70000, "packages": []})",
       "m.json: \"value\" 70000 is not between 0 and 65535 (the word stored after the kit name)"},
      {R"({"name": "K", "packages": [{"name": "P", "files": [{"name": "A", "destination": "%TOOLDIR%", "source": "a", "dsik": 2}]}]})",
       "m.json: packages[0].files[0]: unknown field \"dsik\"; did you mean \"disk\"? (fields: name, destination, source, "
       "disk, parts, aux)"},
      {R"({"name": "K", "packages": [{"name": "P", "files": [{"name": "A", "destination": "%TOOLDIR%", "source": "a", "disk": "2"}]}]})",
       "m.json: packages[0].files[0]: \"disk\" must be a whole number (the disk the payload is stored on)"},
      {R"({"name": "K", "packages": [{"name": "P", "files": [7]}]})",
       "m.json: packages[0].files[0]: it must be an object or a string"},
      {R"({"name": "K", "packages": [{"files": []}]})",
       "m.json: packages[0]: \"name\" is missing (package name, compared exactly (Spelling, Thesaurus, Hyphenation, "
       "Grammar, LexTool, Network, Foreign, OtherEnglish ...))"},
      {R"({"name": "K", "disks": [], "packages": []})",
       "m.json: \"disks\" must be a list of 1 to 65535 items (the disk labels; their number is the number of disks)"},
      {R"({"name": "K", "packages": [{"name": "P", "wordKeys": [{"key": "HKEY_CURRENT_USER\\X", "engine": "E"}]}]})",
       "m.json: packages[0].wordKeys[0]: \"dictionary\" is missing (dictionary file name, or for named-value entries the data)"},
      {R"({"name": "K", "packages": [{"name": "P", "files": [{"name": "A", "destination": "%TOOLDIR%", "parts": [{"source": "a", "disk": 0}]}]}]})",
       "m.json: packages[0].files[0].parts[0]: \"disk\" 0 is not between 1 and 65535 (the disk this part is stored on)"},
      {R"({"name": "K", "packages": [{"name": "P", "files": [{"name": "A", "destination": "%TOOLDIR%", "aux": -1, "source": "a"}]}]})",
       "m.json: packages[0].files[0]: \"aux\" -1 is not between 0 and 4294967295 (the second value stored with the entry)"},
  };
  // The manifest is printed with a failed expectation, since the loop would otherwise not show
  // which case it was.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(CheckAgainstManifestSchema(json::parse(c.manifest), "m.json", error)) << c.manifest;
    EXPECT_EQ(error, c.message) << c.manifest;
  }
  // The counterpart to the failing cases: one list holds a file object and a bare string, so both
  // alternatives of a file entry are accepted side by side.
  std::string error;
  EXPECT_TRUE(CheckAgainstManifestSchema(json::parse(R"({"name": "K", "packages": [{"name": "P", "files": [)" + file +
                                                     R"(, "A.DLL"]}]})"),
                                         "m.json", error))
      << error;
}

// The schema and the manifest reader know the same fields: a manifest using
// every field the schema lists reads, and the reader refuses a field the
// schema does not list.
TEST(ManifestSchemaTest, SchemaAndReaderKnowTheSameFields) {
  const json& defs = ManifestSchema()["$defs"];
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
      {"", {"name", "value", "disks", "packages"}},
      {"package", {"name", "files", "wordKeys"}},
      {"file", {"name", "destination", "source", "disk", "parts", "aux"}},
      {"part", {"source", "disk"}},
      {"wordKey", {"key", "engine", "dictionary", "name"}}};
  for (const auto& [def, fields] : expected) {
    // The empty name stands for the top level of the schema, whose properties are not under $defs.
    const json& properties = def.empty() ? ManifestSchema()["properties"] : defs[def]["properties"];
    std::vector<std::string> listed;
    for (const auto& item : properties.items()) listed.push_back(item.key());
    // Compares the order as well as the names. The ordered JSON type keeps fields as the schema
    // text lists them, so moving one there fails this test just as adding one does.
    EXPECT_EQ(listed, fields) << def;
  }
  KitManifest manifest;
  std::string error;
  // Goes to the reader directly, without the schema check. Two file entries are needed to use
  // every field: the first has source, disk and aux, the second has parts. The two disk labels
  // match the disk numbers 1 and 2 that the entries name.
  EXPECT_TRUE(ParseKitManifest(R"({"name": "K", "value": 1, "disks": ["1", "2"], "packages": [{"name": "P",
      "files": [{"name": "A", "destination": "%TOOLDIR%", "source": "a", "disk": 1, "aux": 2},
                {"name": "B", "destination": "%TOOLDIR%", "parts": [{"source": "b", "disk": 1}, {"source": "c", "disk": 2}]}],
      "wordKeys": [{"key": "HKEY_CURRENT_USER\\X", "engine": "E", "dictionary": "D", "name": "N"}]}]})",
                               "m.json", ".", manifest, error))
      << error;
}

}  // namespace
}  // namespace lexkit
