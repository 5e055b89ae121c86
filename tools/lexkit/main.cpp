// lexkit: builds kits (SETUP.KIT and the files of every disk) from a JSON
// manifest, dumps and verifies them, and compresses or expands single files
// in SZDD form. This file only wires the command line to the library.
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/lz/lz_error.h"
#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"
#include "tools/cli/program_command_line.h"
#include "tools/lexkit/exit_codes.h"
#include "tools/lexkit/file_conversion.h"
#include "tools/lexkit/kit_content.h"
#include "tools/lexkit/kit_diff.h"
#include "tools/lexkit/kit_dump.h"
#include "tools/lexkit/kit_lint.h"
#include "tools/lexkit/kit_medium.h"
#include "tools/lexkit/kit_stale.h"
#include "tools/lexkit/kit_starter.h"
#include "tools/lexkit/kit_unbuild.h"
#include "tools/lexkit/kit_verify.h"
#include "tools/lexkit/manifest_schema.h"

namespace {

using namespace lexkit;

// Gives the subcommands one form of error report: the text goes to stderr behind the program's
// name, and the code comes back unchanged so a caller can report and leave in a single return
// statement. It does not end the process; the code becomes the exit status by travelling back
// through main.
int Fail(int code, const std::string& message) {
  std::cerr << "lexkit: " << message << "\n";
  return code;
}

// Tests for a regular file before loading, so a folder or a missing path is turned away without
// kit.Load being called. The overload with an error_code makes a failed lookup return false
// instead of throwing, and both failures share one message.
int RunDump(const std::string& kitPath, bool asJson) {
  CSetupKit kit;
  std::error_code failure;
  if (!std::filesystem::is_regular_file(kitPath, failure) || !kit.Load(kitPath)) {
    return Fail(kExitInputError, kitPath + ": not a readable kit file");
  }
  // The dump is written through the C stream stdout, so whatever std::cout still holds is pushed
  // out first to keep the output in order.
  std::cout.flush();
  if (!WriteKitDump(kit, asJson, stdout)) return Fail(kExitOutputError, "cannot write the dump");
  return kExitOk;
}

// Filled by the option parser through references taken in main, then handed unchanged to RunBuild
// and ClearOlderBuild. A flag that is not given keeps the false set here.
struct BuildRequest {
  std::string manifestPath;
  std::string outDir;
  bool compress = false;
  bool strict = false;
  bool force = false;
};

// The files of an older build in the output folder are removed with
// --force; without it the build is refused, so nothing is deleted unasked.
int ClearOlderBuild(const KitPlan& plan, const BuildRequest& request) {
  // What counts as left over is judged against the finished plan, so this step has to come after
  // PlanKit has succeeded.
  const std::vector<std::filesystem::path> stale = StaleFiles(plan, request.outDir);
  if (stale.empty()) return kExitOk;
  if (!request.force) {
    // The message names the first path and hints at the rest: one leftover reads "1 file ...
    // (path)", three read "3 files ... (path, ...)". Taking front() is valid because an empty list
    // has returned above.
    return Fail(kExitOutputError, request.outDir + " holds " + std::to_string(stale.size()) +
                                      " file" + (stale.size() == 1 ? "" : "s") +
                                      " of an older build that this kit does not write (" +
                                      stale.front().string() + (stale.size() > 1 ? ", ..." : "") +
                                      "); give --force to remove them");
  }
  std::string error;
  return RemoveStaleFiles(stale, request.outDir, error) ? kExitOk : Fail(kExitOutputError, error);
}

// Works from cheap checks to lasting changes: schema, warnings, reading, planning, clearing,
// writing. The output folder is first passed on once the plan is complete, so a bad manifest
// leaves an existing build as it was. Each step returns at once on failure, with a code that tells
// input trouble from output trouble.
int RunBuild(const BuildRequest& request) {
  if (std::string mismatch; !CheckManifestFileAgainstSchema(request.manifestPath, mismatch)) {
    return Fail(kExitInputError, mismatch);
  }
  // Warnings are printed with or without --strict; the flag only decides whether they stop the
  // build. They come before reading and planning, so they are still shown when one of those steps
  // then fails.
  const std::vector<std::string> warnings = LintManifestFile(request.manifestPath);
  for (const std::string& warning : warnings) std::cerr << "lexkit: warning: " << warning << "\n";
  if (request.strict && !warnings.empty()) {
    return Fail(kExitInputError, request.manifestPath + ": " + std::to_string(warnings.size()) + " warning" +
                                     (warnings.size() == 1 ? "" : "s") + " with --strict; nothing is built");
  }
  KitManifest manifest;
  KitPlan plan;
  std::string error;
  // The || stops at a failed read, so PlanKit sees only a manifest that was read successfully, and
  // the shared error string belongs to the step that failed.
  if (!ReadKitManifest(request.manifestPath, manifest, error) ||
      !PlanKit(manifest, request.manifestPath, PlanOptions{request.compress}, plan, error)) {
    return Fail(kExitInputError, error);
  }
  // ClearOlderBuild has already printed its reason, so its code is passed on without a second
  // message. It must run before WriteKitMedium, while the files found in the folder are still
  // those of the earlier build.
  if (const int cleared = ClearOlderBuild(plan, request); cleared != kExitOk) return cleared;
  if (!WriteKitMedium(plan, request.outDir, error)) return Fail(kExitOutputError, error);
  // The plan keeps the kit name in the ANSI code page, so it is converted to UTF-8 for the
  // console. The counts come from the plan, not from a look at what was written.
  std::cout << "built kit \"" << platform::Utf8FromAnsi(plan.name) << "\" in " << request.outDir << ": "
            << plan.packages.size() << " packages, " << plan.entries.size() << " file entries, " << plan.disks.size()
            << " disk" << (plan.disks.size() == 1 ? "" : "s") << "\n";
  return kExitOk;
}

// Turns the result of CompressFileWhole or ExpandFileWhole into an exit code. Zero and positive
// results are success and print nothing; a negative one is an LZ error code, and `verb` fits the
// message to the command that ran.
int LzResult(long result, const std::string& in, const std::string& out, const char* verb) {
  if (result >= 0) {
    return kExitOk;
  }
  // Two codes put the blame on the output file; every other negative code is charged to the input.
  // A result of LZERROR_WRITE thus ends with kExitOutputError, and an error code added to the
  // library later would count as an input error until it is listed here.
  const bool outputFault = result == platform::LZERROR_BADOUTHANDLE || result == platform::LZERROR_WRITE;
  return Fail(outputFault ? kExitOutputError : kExitInputError,
              std::string("cannot ") + verb + " " + in + " into " + out + " (LZ error " +
                  std::to_string(result) + ")");
}

// Bound to the verify options in main. The two flags are independent: checksums adds the installed
// files to either form of the report, text or JSON.
struct VerifyRequest {
  std::string kitDir;
  bool asJson = false;
  bool checksums = false;
};

// A null `files` leaves the "files" key out, while an empty list writes an empty array, so a
// consumer can tell checksums that were not asked for from a kit that installs nothing. The
// ordered JSON type keeps the keys in the order they are assigned.
nlohmann::ordered_json VerifyJson(const KitVerifyReport& report, const std::vector<InstalledFile>* files) {
  nlohmann::ordered_json out;
  out["kit"] = report.kitFile.string();
  out["entriesChecked"] = report.entriesChecked;
  out["problems"] = report.problems;
  // Derived from the problem list by the same test that picks RunVerify's exit code, so the JSON
  // and the exit status agree.
  out["clean"] = report.problems.empty();
  if (files != nullptr) {
    // Set to an array before the loop; otherwise a kit without files would show null here.
    out["files"] = nlohmann::ordered_json::array();
    for (const InstalledFile& file : *files) {
      out["files"].push_back({{"destination", file.destination}, {"size", file.size}, {"sha256", file.sha256},
                              {"parts", file.parts}});
    }
  }
  return out;
}

// Keeps two outcomes apart: when VerifyKitMedium returns false there is no report and the exit
// code is kExitInputError, while problems found in the kit are printed as the result and end in
// kExitVerifyProblems.
int RunVerify(const VerifyRequest& request) {
  KitVerifyReport report;
  std::string error;
  if (!VerifyKitMedium(request.kitDir, report, error)) {
    return Fail(kExitInputError, error);
  }
  std::vector<InstalledFile> files;
  if (request.checksums) {
    // The size checks above already name every stored file that is missing
    // or does not expand; the content walk's own notes would repeat them.
    std::vector<std::string> unread;
    // Uses the kit file path that VerifyKitMedium stored in the report, so the two calls cannot
    // change places. A failure here ends the command before any of the report is printed.
    if (!ReadInstalledFiles(report.kitFile, files, unread, error)) return Fail(kExitInputError, error);
  }
  if (request.asJson) {
    std::cout << VerifyJson(report, request.checksums ? &files : nullptr).dump(2) << "\n";
  } else {
    for (const std::string& problem : report.problems) {
      std::cout << problem << "\n";
    }
    // Without --checksums the list is empty and this loop prints nothing, so it needs no test of
    // the flag.
    for (const InstalledFile& file : files) {
      std::cout << file.sha256 << "  " << file.size << "  " << file.destination << "\n";
    }
    std::cout << report.kitFile.string() << ": " << report.entriesChecked << " file entries checked, "
              << report.problems.size() << " problem" << (report.problems.size() == 1 ? "" : "s") << "\n";
  }
  return report.problems.empty() ? kExitOk : kExitVerifyProblems;
}

// All checks on the target folder are left to WriteStarterKit, which receives the force flag
// inside the options. On success the user gets the build command to run next, with the path to
// kit.json already joined.
int RunInit(const std::string& dir, const StarterOptions& options) {
  std::string error;
  if (!WriteStarterKit(dir, options, error)) return Fail(kExitOutputError, error);
  std::cout << "wrote a starter kit in " << dir << ": kit.json and its payloads; build it with\n"
            << "  lexkit build " << (std::filesystem::path(dir) / "kit.json").string() << " -o OUTDIR\n";
  return kExitOk;
}

int RunManifest(const std::string& kitDir, const std::string& outDir) {
  std::error_code failure;
  // A folder that does not exist yet passes. When is_empty itself fails it returns false, so an
  // existing folder that cannot be listed is refused like one that holds files.
  if (std::filesystem::exists(outDir, failure) && !std::filesystem::is_empty(outDir, failure)) {
    return Fail(kExitOutputError, outDir + ": the folder is not empty");
  }
  UnbuiltKit result;
  std::string error;
  if (!UnbuildKit(kitDir, outDir, result, error)) {
    // UnbuildKit both reads a kit and writes files, so its result says which side failed; the exit
    // code follows that flag, not the message.
    return Fail(result.outputFault ? kExitOutputError : kExitInputError, error);
  }
  // The suggested command carries --compress when the kit was stored compressed, since the
  // manifest command promises a rebuild that is the same byte for byte.
  std::cout << "wrote " << result.manifest.string() << " and " << result.files << " payload"
            << (result.files == 1 ? "" : "s") << "; lexkit build " << result.manifest.string() << " -o OUTDIR"
            << (result.compressed ? " --compress" : "") << " makes the kit again\n";
  return kExitOk;
}

// A difference is an answer, not an error: it goes to stdout and gives kExitKitsDiffer, so a
// script can branch on the exit code alone. kExitInputError is kept for a comparison that DiffKits
// could not make.
int RunDiff(const std::string& a, const std::string& b, bool asJson) {
  std::vector<std::string> differences;
  std::string error;
  if (!DiffKits(a, b, differences, error)) return Fail(kExitInputError, error);
  if (asJson) {
    std::cout << nlohmann::ordered_json{{"same", differences.empty()}, {"differences", differences}}.dump(2) << "\n";
  } else {
    for (const std::string& line : differences) std::cout << line << "\n";
    if (differences.empty()) std::cout << "the kits install the same\n";
  }
  return differences.empty() ? kExitOk : kExitKitsDiffer;
}

}  // namespace

// Declares each subcommand with its options bound by reference to locals, parses once, then calls
// the one Run function that matches and returns its code as the exit status. The locals must stay
// in this scope, because the parser writes through those references.
int main(int argc, char** argv) {
  CLI::App app{"lexkit - build, inspect and check proofing-tool setup kits (SETUP.KIT and its disks)", "lexkit"};
  app.footer(kExitCodesHelp);
  // Exactly one subcommand must be given, which is why the last return in main can run verify
  // without testing for it.
  app.require_subcommand(1);
  lexcli::AddFullHelpFlag(app);

  std::string kitPath;
  bool asJson = false;
  CLI::App* dump = app.add_subcommand("dump", "Show a kit file: name, value, packages, files, disks");
  dump->add_option("KIT", kitPath, "the kit file (SETUP.KIT)")->required();
  dump->add_flag("--json", asJson, "print JSON instead of text");

  BuildRequest buildRequest;
  CLI::App* build = app.add_subcommand("build", "Make a kit and its disks from a JSON manifest");
  build->add_option("MANIFEST", buildRequest.manifestPath, "the manifest (JSON); payload paths are relative to its folder")
      ->required();
  build->add_option("-o,--output", buildRequest.outDir,
                    "folder to lay the medium out in (DISK1 ... DISKn for several disks)")
      ->required();
  build->add_flag("--compress", buildRequest.compress, "store payloads SZDD-compressed under their compressed names");
  build->add_flag("--strict", buildRequest.strict, "build nothing when the manifest draws a warning");
  build->add_flag("--force", buildRequest.force, "remove files an older build left in the output folder");

  // Shared by compress and expand. That works because a single run accepts just one of the two.
  std::string in;
  std::string out;
  CLI::App* compressCmd = app.add_subcommand("compress", "SZDD-compress one file");
  compressCmd->add_option("IN", in, "file to compress")->required();
  compressCmd->add_option("OUT", out, "compressed file to write")->required();
  CLI::App* expandCmd = app.add_subcommand("expand", "Expand one SZDD file (other files are copied)");
  expandCmd->add_option("IN", in, "file to expand")->required();
  expandCmd->add_option("OUT", out, "expanded file to write (not left behind when expanding fails)")->required();

  VerifyRequest verifyRequest;
  CLI::App* verify =
      app.add_subcommand("verify", "Check that every file of a kit is on its disk, expands, and has its size");
  verify->add_option("KITDIR", verifyRequest.kitDir, "folder holding SETUP.KIT, or the folder above DISK1")->required();
  verify->add_flag("--json", verifyRequest.asJson, "print the report as JSON");
  verify->add_flag("--checksums", verifyRequest.checksums,
                   "also print each installed file's SHA-256 and size, after expansion and joining split parts");

  std::string initDir;
  // Options left off the command line do not touch this object, so the defaults of StarterOptions
  // stand.
  StarterOptions starter;
  CLI::App* init = app.add_subcommand("init", "Write a commented starter manifest with placeholder payloads in DIR");
  init->add_option("DIR", initDir, "the folder for kit.json and payload/ (new or empty)")->required();
  init->add_option("--name", starter.name, "the kit's name");
  init->add_option("--lcid", starter.lcid, "the language the word keys register (default 1033)");
  init->add_flag("--force", starter.force, "write into a folder that holds files, replacing a kit.json there");

  std::string unbuildKit;
  std::string unbuildOut;
  CLI::App* manifestCmd =
      app.add_subcommand("manifest", "Turn a built kit back into a manifest and payloads that rebuild it byte for byte");
  manifestCmd->add_option("KITDIR", unbuildKit, "folder holding SETUP.KIT, or the folder above DISK1")->required();
  manifestCmd->add_option("-o,--output", unbuildOut, "new or empty folder for kit.json and payload/")->required();

  std::string diffA;
  std::string diffB;
  bool diffJson = false;
  CLI::App* diff = app.add_subcommand("diff", "Show what changed between two kits: packages, files, word keys, content");
  diff->add_option("A", diffA, "the first kit: SETUP.KIT, its folder, or the folder above DISK1")->required();
  diff->add_option("B", diffB, "the second kit")->required();
  diff->add_flag("--json", diffJson, "print {\"same\", \"differences\"} as JSON");

  // The filter that accepts everything is needed: without one, get_subcommands lists only the
  // commands already parsed, and nothing has been parsed yet. A subcommand added below this line
  // would miss the footer.
  for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) command->footer(kExitCodesHelp);
  lexcli::AddVersionFlags(app, "lexkit");
  int exitCode = kExitOk;
  // When this returns false the run is over and exitCode holds the status to give back. kExitUsage
  // is handed in as the code for a wrong command line.
  if (!lexcli::ParseProgramArguments(app, "lexkit", argc, argv, kExitUsage, exitCode)) return exitCode;

  // The dereference matters: an App converts to true when it was named on the command line,
  // whereas the pointer itself is non-null for every subcommand.
  if (*dump) {
    return RunDump(kitPath, asJson);
  }
  if (*build) {
    return RunBuild(buildRequest);
  }
  if (*compressCmd) {
    return LzResult(CompressFileWhole(in, out), in, out, "compress");
  }
  if (*expandCmd) {
    return LzResult(ExpandFileWhole(in, out), in, out, "expand");
  }
  if (*init) {
    return RunInit(initDir, starter);
  }
  if (*manifestCmd) {
    return RunManifest(unbuildKit, unbuildOut);
  }
  if (*diff) {
    return RunDiff(diffA, diffB, diffJson);
  }
  return RunVerify(verifyRequest);
}
