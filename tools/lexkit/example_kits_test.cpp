// The sample kits in examples/kits are installed by other tests, so they are
// checked here against their manifests and against what the setup program
// expects of a kit: package names, word keys naming installed files, the
// selector and the manual where the wizard looks for them, and a
// workstation kit for administrative copies that matches its manifest.
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"
#include "tools/lexkit/kit_build.h"
#include "tools/lexkit/kit_dump.h"
#include "tools/lexkit/kit_medium.h"
#include "tools/lexkit/kit_names.h"
#include "tools/lexkit/kit_verify.h"
#include "platform/files/testing/scratch_folder.h"

namespace lexkit {
namespace {

using platform::testing::ScratchFolder;

using Json = nlohmann::ordered_json;

// Without LEX_SOURCE_DIR the path is relative, so the tests must then be started from the source
// root.
std::filesystem::path ExampleFolder(const std::string& kit) {
  const char* source = std::getenv("LEX_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "examples" / "kits" / kit;
}

// A missing or malformed file makes parse throw, which GoogleTest reports as a failure of the
// running test.
Json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return Json::parse(in);
}

// Builds the manifest into `out`, checks the medium and loads the kit back
// as dumped JSON.
Json BuildAndDump(const std::filesystem::path& manifestPath, const std::filesystem::path& out, bool compress) {
  KitPlan plan;
  std::string error;
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a failed
  // build the later steps still run and add their own failures.
  EXPECT_EQ(BuildKitMedium(manifestPath, out, PlanOptions{compress}, plan, error), BuildResult::kBuilt) << error;
  KitVerifyReport report;
  EXPECT_TRUE(VerifyKitMedium(out, report, error)) << error;
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  CSetupKit kit;
  // The kit file lies on disk 1, whose folder depends on the number of disks, hence the plan
  // filled in by the build.
  EXPECT_TRUE(kit.Load(DiskFolder(out, plan.disks.size(), 1) / kKitFileName));
  return DumpKitJson(kit);
}

// The kit entries a manifest file stands for, worked out from the manifest
// text alone: {stored name, installed path, size, disk} per part.
std::vector<Json> EntriesOf(const Json& file, const std::filesystem::path& folder) {
  std::vector<Json> entries;
  const std::string name = file["name"];
  // Name and destination are joined in the Windows code page and turned back into UTF-8 for the
  // JSON comparison. All parts of a split file share this one installed path.
  const std::string installed = platform::Utf8FromAnsi(
      DestinationWithName(platform::AnsiFromUtf8(file["destination"].get<std::string>()), platform::AnsiFromUtf8(name)));
  // A file without parts serves as its own single part, since it then carries "source" and "disk"
  // itself.
  const Json parts = file.contains("parts") ? file["parts"] : Json::array({file});
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Part numbers start at 1: a file in two parts is stored under SplitPartName(name, 1) and
    // SplitPartName(name, 2), while an unsplit file keeps its plain name.
    const std::string stored = parts.size() == 1 ? name : SplitPartName(name, static_cast<int>(i) + 1);
    // The size is that of the payload on the host, not a figure from the manifest, and a part that
    // names no disk belongs to disk 1.
    entries.push_back({{"name", stored},
                       {"installed", installed},
                       {"size", std::filesystem::file_size(folder / parts[i]["source"].get<std::string>())},
                       {"disk", parts[i].value("disk", 1)}});
  }
  return entries;
}

class ExampleKitTest : public testing::TestWithParam<std::string> {
 protected:
  std::filesystem::path Folder() const { return ExampleFolder(GetParam()); }
  ScratchFolder out_;
};

TEST_P(ExampleKitTest, DumpShowsTheManifestContent) {
  const Json manifest = ReadJson(Folder() / "kit.json");
  const Json dumped = BuildAndDump(Folder() / "kit.json", out_.path(), false);
  EXPECT_EQ(dumped["name"], manifest["name"]);
  EXPECT_EQ(dumped["value"], manifest["value"]);
  EXPECT_EQ(dumped["disks"], manifest["disks"]);
  // Fatal, because the loop below uses the manifest's indexes on the dumped packages.
  ASSERT_EQ(dumped["packages"].size(), manifest["packages"].size());
  for (std::size_t p = 0; p < manifest["packages"].size(); ++p) {
    const Json& described = manifest["packages"][p];
    const Json& package = dumped["packages"][p];
    EXPECT_EQ(package["name"], described["name"]);
    // Parts are laid out one after another in manifest order, so a package of one plain file and
    // one file in two parts expects three entries.
    std::vector<Json> expected;
    for (const Json& file : described.value("files", Json::array())) {
      for (Json& entry : EntriesOf(file, Folder())) {
        expected.push_back(std::move(entry));
      }
    }
    ASSERT_EQ(package["files"].size(), expected.size()) << described["name"];
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // A package lists indexes into the kit's common file table. With the list [3, 4],
      // expected[0] is compared with table entry 3 and expected[1] with entry 4.
      const Json& entry = dumped["files"][package["files"][i].get<std::size_t>()];
      EXPECT_EQ(entry["name"], expected[i]["name"]);
      // For a split file each part must lead to the same installed path, although the stored names
      // differ.
      EXPECT_EQ(DestinationWithName(entry["destination"].get<std::string>(), entry["name"].get<std::string>()),
                expected[i]["installed"]);
      EXPECT_EQ(entry["size"], expected[i]["size"]);
      EXPECT_EQ(entry["disk"], expected[i]["disk"]);
    }
    // ordered_json compares objects with their keys in order, so the manifest has to write the
    // fields of a word key in the order of the dump.
    EXPECT_EQ(package["wordKeys"], described.value("wordKeys", Json::array())) << described["name"];
  }
}

TEST_P(ExampleKitTest, CompressedBuildInstallsTheSameFiles) {
  // Each build gets its own subfolder, so files of one medium cannot be taken for the other's.
  const Json plain = BuildAndDump(Folder() / "kit.json", out_.path() / "plain", false);
  const Json compressed = BuildAndDump(Folder() / "kit.json", out_.path() / "compressed", true);
  ASSERT_EQ(plain["files"].size(), compressed["files"].size());
  for (std::size_t i = 0; i < plain["files"].size(); ++i) {
    const Json& a = plain["files"][i];
    const Json& b = compressed["files"][i];
    // Stored names are left out of the comparison; what must agree is the path a file is installed
    // under.
    EXPECT_EQ(DestinationWithName(a["destination"].get<std::string>(), a["name"].get<std::string>()),
              DestinationWithName(b["destination"].get<std::string>(), b["name"].get<std::string>()));
    // The kit has to state the unpacked size even when the payload is stored compressed.
    EXPECT_EQ(a["size"], b["size"]);
    EXPECT_EQ(a["disk"], b["disk"]);
  }
}

// A tool entry's engine and dictionary are files its package installs into
// the shared proofing folder; a named-value entry's data is a literal or such a file.
TEST_P(ExampleKitTest, WordKeysNameFilesTheirPackageInstalls) {
  const Json dumped = BuildAndDump(Folder() / "kit.json", out_.path(), false);
  for (const Json& package : dumped["packages"]) {
    std::set<std::string> installed;
    for (const Json& index : package["files"]) {
      const Json& file = dumped["files"][index.get<std::size_t>()];
      // Paths are put in upper case here and at each lookup below, because Windows file names do
      // not depend on case.
      installed.insert(platform::AnsiToUpper(
          DestinationWithName(file["destination"].get<std::string>(), file["name"].get<std::string>())));
    }
    for (const Json& key : package["wordKeys"]) {
      const std::string path = platform::AnsiToUpper(key["key"].get<std::string>());
      // A key path holding either word marks a named value; every other entry is treated as a tool
      // with an engine and a dictionary.
      const bool namedValue = path.find("MORPHOLOGIC") != std::string::npos || path.find("LANGUAGE") != std::string::npos;
      const std::string dictionary = key["dictionary"];
      const bool literal = dictionary == "0xffffffff" || dictionary == "0x0000000f" || dictionary == "HM" ||
                           dictionary == "CEEWIN";
      if (!namedValue) {
        EXPECT_TRUE(installed.count("%TOOLDIR%" + platform::AnsiToUpper(key["engine"].get<std::string>())))
            << package["name"] << ": " << key["engine"];
      }
      // Only a literal in a named value is exempt. A tool entry whose dictionary were "HM" would
      // still need an installed file %TOOLDIR%HM.
      if (!(namedValue && literal)) {
        EXPECT_TRUE(installed.count("%TOOLDIR%" + platform::AnsiToUpper(dictionary))) << package["name"] << ": "
                                                                                     << dictionary;
      }
    }
  }
}

// An administrative copy gets a kit without "Network", so workstations
// install from it; the stored one must be what its manifest builds.
TEST_P(ExampleKitTest, WorkstationKitIsWhatItsManifestBuilds) {
  const Json built = BuildAndDump(Folder() / "workstation.json", out_.path(), false);
  CSetupKit stored;
  ASSERT_TRUE(stored.Load((Folder() / "payload" / "workstation.kit").string()));
  // The two kits are compared as dumps rather than byte by byte, so a difference shows up as
  // readable JSON.
  EXPECT_EQ(DumpKitJson(stored), built) << "rebuild payload/workstation.kit from workstation.json";
  for (const Json& package : built["packages"]) {
    EXPECT_NE(package["name"], "Network");
  }
  const Json kit = ReadJson(Folder() / "kit.json");
  // The main kit must also deliver the workstation kit: some file of its "Network" package has to
  // be installed as SETUP.KIT in the template folder. One match is enough.
  bool copiesIt = false;
  for (const Json& package : kit["packages"]) {
    for (const Json& file : package.value("files", Json::array())) {
      copiesIt = copiesIt || (package["name"] == "Network" && file["destination"] == "%TEMPLATEDIR%SETUP.KIT");
    }
  }
  EXPECT_TRUE(copiesIt);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleKitTest, testing::Values("spanish", "english"));

// Collected as a set, so the order of the packages in the kit does not matter.
std::set<std::string> PackageNames(const Json& dumped) {
  std::set<std::string> names;
  for (const Json& package : dumped["packages"]) {
    names.insert(package["name"]);
  }
  return names;
}

TEST(ExampleKitsTest, SpanishKitIsLocalizedAndCarriesEveryPackage) {
  ScratchFolder out;
  const Json dumped = BuildAndDump(ExampleFolder("spanish") / "kit.json", out.path(), false);
  EXPECT_EQ(PackageNames(dumped),
            (std::set<std::string>{"Foreign", "Spanish", "Spelling", "Thesaurus", "Hyphenation", "Grammar",
                                   "OtherSpanish", "LexTool", "Network"}));
  EXPECT_EQ(dumped["disks"].size(), 1u);
  bool selector = false;
  bool manual = false;
  for (const Json& file : dumped["files"]) {
    // The full installed path is compared, so a file of the right name in another folder does not
    // count.
    const std::string installed = platform::AnsiToUpper(
        DestinationWithName(file["destination"].get<std::string>(), file["name"].get<std::string>()));
    selector = selector || installed == "%WORDDIR%LEXIPICKER.EXE";
    manual = manual || installed == "%WORDDIR%SPANISH.DOC";
  }
  EXPECT_TRUE(selector);
  EXPECT_TRUE(manual);
}

TEST(ExampleKitsTest, EnglishKitSpansTwoDisksWithASplitFile) {
  ScratchFolder out;
  const Json dumped = BuildAndDump(ExampleFolder("english") / "kit.json", out.path(), false);
  EXPECT_EQ(dumped["disks"].size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(out.path() / "DISK2" / "ENSPELL.TA2"));
  // The build is uncompressed, so the two stored parts joined in order must give back the payload
  // byte for byte.
  EXPECT_EQ(ScratchFolder::Read(out.path() / "DISK1" / "ENSPELL.TA1") +
                ScratchFolder::Read(out.path() / "DISK2" / "ENSPELL.TA2"),
            ScratchFolder::Read(ExampleFolder("english") / "payload" / "enspell.lex"));
  bool onBothDisks = false;
  for (const Json& package : dumped["packages"]) {
    // The set gathers the different disks of one package: files on disks 1, 1 and 2 give {1, 2},
    // whose size of 2 meets the check below.
    std::set<int> disks;
    for (const Json& index : package["files"]) {
      disks.insert(dumped["files"][index.get<std::size_t>()]["disk"].get<int>());
    }
    onBothDisks = onBothDisks || disks.size() == 2;
  }
  EXPECT_TRUE(onBothDisks);
}

}  // namespace
}  // namespace lexkit
