// lexkit reports what lexinstall would refuse: `verify` on a hostile medium
// written by hand, `build` on a manifest that names a destination outside
// its folder.
#include "tools/lexkit/kit_confinement_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/testing/scratch_folder.h"
#include "tools/lexkit/hand_written_kit.h"
#include "tools/lexkit/kit_build.h"
#include "tools/lexkit/kit_verify.h"

namespace lexkit {
namespace {

namespace fs = std::filesystem;
using platform::testing::ScratchFolder;
using testing::HandWrittenKit;

bool HasProblem(const std::vector<std::string>& problems, const std::string& entry, const std::string& cause) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
    return line.rfind(entry + ":", 0) == 0 && line.find(cause) != std::string::npos;
  });
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(KitConfinementReportTest, VerifyNamesEveryHostileEntryByPackageAndPosition) {
  ScratchFolder scratch;
  const fs::path medium = scratch.path() / "medium";
  scratch.Write("secret/id_key", "private");
  HandWrittenKit kit = HandWrittenKit::Spelling(
      {{"GOOD.LEX", "%TOOLDIR%", "good"},
       {"PASSWD", "Z:\\etc\\passwd", "owned\n"},
       {"UP.LEX", "%TOOLDIR%..\\..\\UP.LEX", "up"},
       {"..\\secret\\id_key", "%TOOLDIR%ID.LEX", "private"},
       {"LINK.LEX", "%TOOLDIR%", "private"},
       {"PIPE.LEX", "%TOOLDIR%", "pipe"}},
      {{"HKEY_LOCAL_MACHINE\\Spelling\\1034\\Normal", "X.DLL", "GOOD.LEX"},
       {"HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives", "X.DLL", "GOOD.LEX"}});
  scratch.Write("medium/SETUP.KIT", kit.Bytes());
  for (const char* name : {"GOOD.LEX", "PASSWD", "UP.LEX"}) {
    const auto& file = *std::find_if(kit.files.begin(), kit.files.end(), [&](const auto& f) { return f.name == name; });
    scratch.Write(fs::path("medium") / name, file.contents);
  }
  fs::create_symlink(scratch.path() / "secret/id_key", medium / "LINK.LEX");
  ASSERT_EQ(::mkfifo((medium / "PIPE.LEX").c_str(), 0600), 0);

  KitVerifyReport report;
  std::string error;
  ASSERT_TRUE(VerifyKitMedium(medium, report, error)) << error;  // and returns: the pipe is never opened
  const std::string all = Joined(report.problems);
  EXPECT_TRUE(HasProblem(report.problems, "package \"Spelling\" file 1 (files[1] \"PASSWD\")", "does not begin"))
      << all;
  EXPECT_TRUE(HasProblem(report.problems, "package \"Spelling\" file 2 (files[2] \"UP.LEX\")", "\"..\"")) << all;
  EXPECT_TRUE(HasProblem(report.problems, "package \"Spelling\" file 3 (files[3] \"..\\secret\\id_key\")",
                         "climbs out of the source folder"))
      << all;
  EXPECT_TRUE(HasProblem(report.problems, "package \"Spelling\" file 4 (files[4] \"LINK.LEX\")", "leaves the medium"))
      << all;
  EXPECT_TRUE(HasProblem(report.problems, "package \"Spelling\" file 5 (files[5] \"PIPE.LEX\")", "named pipe"))
      << all;
  EXPECT_TRUE(HasProblem(report.problems, "package \"Spelling\" word key 1", "platform's own configuration")) << all;
  EXPECT_EQ(all.find("GOOD.LEX\")"), std::string::npos) << all;
  EXPECT_EQ(all.find("word key 0"), std::string::npos) << all;
}

TEST(KitConfinementReportTest, BuildRefusesWhatInstallWouldRefuse) {
  ScratchFolder scratch;
  scratch.Write("payload/a.lex", "a");
  const struct {
    const char* entry;
    const char* cause;
  } rows[] = {
      {R"("files": [{"name": "A.LEX", "destination": "Z:\\etc\\passwd", "source": "payload/a.lex"}])",
       "does not begin"},
      {R"("files": [{"name": "A.LEX", "destination": "%TOOLDIR%..\\A.LEX", "source": "payload/a.lex"}])", "\"..\""},
      {R"("wordKeys": [{"key": "HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives", "engine": "X.DLL", "dictionary": "A"}])",
       "platform's own configuration"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.entry);
    scratch.Write("kit.json", std::string(R"({"name": "K", "disks": ["1"], "packages": [{"name": "Spelling", )") +
                                  row.entry + "}]}");
    KitPlan plan;
    std::string error;
    EXPECT_EQ(BuildKitMedium(scratch.path() / "kit.json", scratch.path() / "out", PlanOptions{}, plan, error),
              BuildResult::kInputError);
    EXPECT_NE(error.find("package \"Spelling\""), std::string::npos) << error;
    EXPECT_NE(error.find(row.cause), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(scratch.path() / "out" / "SETUP.KIT"));
  }
}

}  // namespace
}  // namespace lexkit
