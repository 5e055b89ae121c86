/*
 * Runs ParseKitManifest and PlanKit over small payloads in a scratch folder and checks the planned
 * entries, the index lists of the packages and the exact error texts. A test hands its manifest as
 * JSON to the fixture's Plan, which parses it with the scratch folder as the base of the payload
 * paths and leaves the outcome in plan_ and error_. Tests of good manifests read plan_, while the
 * parameterised ones expect planning to fail and compare error_. The last test carries a plan on
 * through FillKit and reads it back from a CSetupKit.
 */
#include "tools/lexkit/kit_plan.h"

#include <gtest/gtest.h>

#include "setup/kit/setup_kit.h"
#include "platform/files/testing/scratch_folder.h"

namespace lexkit {
namespace {

using platform::testing::ScratchFolder;

// GoogleTest builds a new fixture object for each test, so plan_ and error_ start empty and no
// payload of one test is seen by another.
class KitPlanTest : public testing::Test {
 protected:
  // The payload sizes all differ (300, 200, 9 and 0 bytes), so the size of a planned entry tells
  // which payload it came from.
  void SetUp() override {
    folder_.Write("a.lex", std::string(300, 'a'));
    folder_.Write("b.lex", std::string(200, 'b'));
    // Seven characters plus CR and LF make the 9 bytes that the size checks below count on.
    folder_.Write("readme.txt", "read me\r\n");
    folder_.Write("empty.dat", "");
  }

  bool Plan(const std::string& json, bool compress = false) {
    KitManifest manifest;
    // A manifest that does not parse fails the test here. Otherwise a typing error in a bad-plan
    // case would also return false, and EXPECT_FALSE would accept it although PlanKit never ran.
    if (!ParseKitManifest(json, "m.json", folder_.path(), manifest, error_)) {
      ADD_FAILURE() << error_;
      return false;
    }
    // A planning fault is only returned, not reported as a test failure, because the error tests
    // want it.
    return PlanKit(manifest, "m.json", PlanOptions{compress}, plan_, error_);
  }

  ScratchFolder folder_;
  KitPlan plan_;
  std::string error_;
};

// Four file mentions give three entries. The bare string in Thesaurus refers back to the
// README.TXT that Spelling describes in full, so both packages share index 1.
TEST_F(KitPlanTest, FileSharedByTwoPackagesIsOneEntryNamedTwice) {
  ASSERT_TRUE(Plan(R"({"name": "K", "packages": [
      {"name": "Spelling", "files": [{"name": "A.LEX", "destination": "%TOOLDIR%", "source": "a.lex"},
                                     {"name": "README.TXT", "destination": "%WORDDIR%", "source": "readme.txt"}]},
      {"name": "Thesaurus", "files": ["README.TXT"]},
      {"name": "Grammar", "files": [{"name": "readme.txt", "destination": "%WORDDIR%", "source": "readme.txt"}]}]})"))
      << error_;
  ASSERT_EQ(plan_.entries.size(), 3u);
  EXPECT_EQ(plan_.entries[0].size, 300u);
  EXPECT_EQ(plan_.entries[1].size, 9u);
  EXPECT_EQ(plan_.packages[0].fileIndexes, (std::vector<std::uint16_t>{0, 1}));
  EXPECT_EQ(plan_.packages[1].fileIndexes, (std::vector<std::uint16_t>{1}));
  // Same payload under a name that differs in case only: a separate entry,
  // but nothing else claims the stored name.
  EXPECT_EQ(plan_.packages[2].fileIndexes, (std::vector<std::uint16_t>{2}));
}

// The parts lie on different disks, and each becomes an entry of its own with a stored name made
// from the installed one: MSSPES.LEX gives MSSPES.TA1 and MSSPES.TA2.
TEST_F(KitPlanTest, SplitFileBecomesFirstPartAndContinuations) {
  ASSERT_TRUE(Plan(R"({"name": "K", "disks": ["1", "2"], "packages": [{"name": "Spelling", "files": [
      {"name": "MSSPES.LEX", "destination": "%TOOLDIR%",
       "parts": [{"source": "a.lex", "disk": 1}, {"source": "b.lex", "disk": 2}]}]}]})"))
      << error_;
  ASSERT_EQ(plan_.entries.size(), 2u);
  EXPECT_EQ(plan_.entries[0].storedName, "MSSPES.TA1");
  EXPECT_EQ(plan_.entries[0].kind, EntryKind::kFirstPart);
  EXPECT_EQ(plan_.entries[1].storedName, "MSSPES.TA2");
  EXPECT_EQ(plan_.entries[1].kind, EntryKind::kContinuation);
  for (const PlannedEntry& entry : plan_.entries) {
    // Both parts name the complete installed file, since the continuation is appended to what the
    // first part wrote.
    EXPECT_EQ(entry.destination, "%TOOLDIR%MSSPES.LEX");
  }
  // The sizes are those of the single parts, 300 and 200, not the total repeated in each entry.
  EXPECT_EQ(plan_.entries[0].size + plan_.entries[1].size, 500u);
  EXPECT_EQ(plan_.entries[1].disk, 2);
}

// Three manifest files give four entries, as X.LEX is split. The checks cover a plain name, a name
// with a folder, and both parts of the split file.
TEST_F(KitPlanTest, CompressionRenamesEveryEntryButContinuations) {
  ASSERT_TRUE(Plan(R"({"name": "K", "disks": ["1", "2"], "packages": [{"name": "Spelling", "files": [
      {"name": "README.TXT", "destination": "%WORDDIR%", "source": "readme.txt"},
      {"name": "SUB\\A.LEX", "destination": "%TOOLDIR%A.LEX", "source": "a.lex"},
      {"name": "X.LEX", "destination": "%TOOLDIR%",
       "parts": [{"source": "a.lex", "disk": 1}, {"source": "b.lex", "disk": 2}]}]}]})",
                   true))
      << error_;
  ASSERT_EQ(plan_.entries.size(), 4u);
  struct Expected {
    const char* name;
    const char* destination;
    bool compressed;
  };
  // Rows follow the order of the entries. Compression puts an underscore in place of the last
  // character of the stored name, so the first part X.TA1 becomes X.TA_, while the continuation
  // stays uncompressed as X.TA2. Destinations keep the installed name, and the folder SUB does not
  // reach a destination that is spelled out.
  const Expected expected[] = {{"README.TX_", "%WORDDIR%README.TXT", true},
                               {"SUB\\A.LE_", "%TOOLDIR%A.LEX", true},
                               {"X.TA_", "%TOOLDIR%X.LEX", true},
                               {"X.TA2", "%TOOLDIR%X.LEX", false}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(plan_.entries[i].storedName, expected[i].name);
    EXPECT_EQ(plan_.entries[i].destination, expected[i].destination);
    EXPECT_EQ(plan_.entries[i].compressed, expected[i].compressed);
  }
  EXPECT_EQ(plan_.entries[0].size, 9u);  // the installed size, not the stored one
}

// One manifest that parses but cannot be planned, with the error it must give.
struct BadPlan {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* fault;
  // Just the JSON array of packages; the test body puts the kit name and two disks around it.
  const char* packages;
  // The whole expected error. PAYLOADS in it stands for the scratch folder, whose path is not
  // known until the test runs.
  const char* message;
};

class KitPlanErrorTest : public KitPlanTest, public testing::WithParamInterface<BadPlan> {};

TEST_P(KitPlanErrorTest, NamesTheEntry) {
  EXPECT_FALSE(Plan(std::string(R"({"name": "K", "disks": ["1", "2"], "packages": )") + GetParam().packages +
                    "}"));
  std::string expected = GetParam().message;
  // The 8 is the length of PAYLOADS. Messages without that word are compared as they stand.
  if (std::size_t at = expected.find("PAYLOADS"); at != std::string::npos) {
    expected.replace(at, 8, folder_.path().string());
  }
  EXPECT_EQ(error_, expected);
}

// Names clash regardless of case: A.LEX and a.lex collide here because their payloads differ,
// while the shared-file test above lets two spellings of one payload stand. Files without a "disk"
// are reported on disk 1. A.TA3 is refused because it installs as A.LEX, so its extension would
// mark it as a later part.
INSTANTIATE_TEST_SUITE_P(
    Faults, KitPlanErrorTest,
    testing::Values(
        BadPlan{"payload_missing", R"([{"name": "P", "files": [{"name": "A", "destination": "%TOOLDIR%", "source": "none"}]}])",
                "m.json: packages[0].files[0]: payload \"PAYLOADS/none\" cannot be read"},
        BadPlan{"payload_is_folder", R"([{"name": "P", "files": [{"name": "A", "destination": "%TOOLDIR%", "source": "."}]}])",
                "m.json: packages[0].files[0]: payload \"PAYLOADS/.\" cannot be read"},
        BadPlan{"two_payloads_one_name",
                R"([{"name": "P", "files": [{"name": "A.LEX", "destination": "%TOOLDIR%", "source": "a.lex"}]},
                    {"name": "Q", "files": [{"name": "a.lex", "destination": "%WORDDIR%", "source": "b.lex"}]}])",
                "m.json: packages[1].files[0]: \"a.lex\" on disk 1 is also stored for packages[0].files[0] "
                "from another payload"},
        BadPlan{"payload_named_like_kit_file",
                R"([{"name": "P", "files": [{"name": "setup.kit", "destination": "%TOOLDIR%", "source": "a.lex"}]}])",
                "m.json: packages[0].files[0]: \"setup.kit\" on disk 1 is the kit file's own name"},
        BadPlan{"all_files_empty",
                R"([{"name": "P", "files": [{"name": "E.DAT", "destination": "%TOOLDIR%", "source": "empty.dat"}]}])",
                "m.json: packages[0]: every file of package \"P\" is empty, so the setup program would take "
                "the package as missing"},
        BadPlan{"plain_file_appended",
                R"([{"name": "P", "files": [{"name": "A.TA3", "destination": "%TOOLDIR%A.LEX", "source": "a.lex"}]}])",
                "m.json: packages[0].files[0]: \"A.TA3\" would be appended to its destination like a later "
                "part of a split file; give it another name"},
        BadPlan{"split_file_named_like_part",
                R"([{"name": "P", "files": [{"name": "A.TA2", "destination": "%TOOLDIR%",
                    "parts": [{"source": "a.lex"}, {"source": "b.lex"}]}]}])",
                "m.json: packages[0].files[0].parts[1]: a split file cannot be installed under a name ending in .TA2"}),
    [](const testing::TestParamInfo<BadPlan>& info) { return std::string(info.param.fault); });

// Uses values that differ from the defaults (value 3, aux 5, disk 2) so that a field FillKit
// failed to copy would show.
TEST_F(KitPlanTest, FillKitCarriesEverythingIncludingWordKeyNames) {
  ASSERT_TRUE(Plan(R"({"name": "K", "value": 3, "disks": ["One", "Two"], "packages": [
      {"name": "Spelling", "files": [{"name": "A.LEX", "destination": "%TOOLDIR%", "source": "a.lex", "disk": 2, "aux": 5}],
       "wordKeys": [{"name": "speller", "key": "HKEY_LOCAL_MACHINE\\Spelling\\3082\\Normal",
                     "engine": "SPELLES.DLL", "dictionary": "A.LEX"}]}]})"))
      << error_;
  CSetupKit kit;
  FillKit(plan_, kit);
  EXPECT_EQ(kit.GetKitName(), "K");
  EXPECT_EQ(kit.GetKitValue(), 3);
  ASSERT_EQ(kit.GetPackageCount(), 1u);
  CSetupPackage* package = kit.GetPackage(0);
  ASSERT_EQ(package->GetFileIndexCount(), 1u);
  ASSERT_EQ(package->GetWordKeyCount(), 1u);
  EXPECT_EQ(package->GetWordKey(0)->GetName(), "speller");
  EXPECT_EQ(package->GetWordKey(0)->GetEngine(), "SPELLES.DLL");
  ASSERT_EQ(kit.GetFiles().size(), 1u);
  // Refers to an element inside kit, which therefore has to outlive these checks.
  const CSetupFile& file = kit.GetFiles()[0];
  EXPECT_EQ(file.GetName(), "A.LEX");
  EXPECT_EQ(file.GetSize(), 300u);
  EXPECT_EQ(file.GetAux(), 5u);
  EXPECT_EQ(file.GetDisk(), 2);
  ASSERT_EQ(kit.GetDiskCount(), 2u);
  // The disk list counts from zero while a file's disk number counts from one, so disk 2 is
  // element 1.
  EXPECT_EQ(kit.GetDisks()[1].GetName(), "Two");
}

}  // namespace
}  // namespace lexkit
