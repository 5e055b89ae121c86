// lexkit: builds kits (SETUP.KIT and the files of every disk) from a JSON
// manifest, dumps and verifies them, and compresses or expands single files
// in SZDD form. This file only wires the command line to the library.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/lz/host_file.h"
#include "platform/lz/lz_error.h"
#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"
#include "tools/lexkit/exit_codes.h"
#include "tools/lexkit/kit_build.h"
#include "tools/lexkit/kit_dump.h"
#include "tools/lexkit/kit_verify.h"

namespace {

using namespace lexkit;

int Fail(int code, const std::string& message) {
  std::cerr << "lexkit: " << message << "\n";
  return code;
}

int RunDump(const std::string& kitPath, bool asJson) {
  CSetupKit kit;
  std::error_code failure;
  if (!std::filesystem::is_regular_file(kitPath, failure) || !kit.Load(kitPath)) {
    return Fail(kExitInputError, kitPath + ": not a readable kit file");
  }
  std::cout.flush();
  if (!WriteKitDump(kit, asJson, stdout)) return Fail(kExitOutputError, "cannot write the dump");
  return kExitOk;
}

int RunBuild(const std::string& manifestPath, const std::string& outDir, bool compress) {
  KitPlan plan;
  std::string error;
  switch (BuildKitMedium(manifestPath, outDir, PlanOptions{compress}, plan, error)) {
    case BuildResult::kInputError:
      return Fail(kExitInputError, error);
    case BuildResult::kOutputError:
      return Fail(kExitOutputError, error);
    case BuildResult::kBuilt:
      break;
  }
  std::cout << "built kit \"" << platform::Utf8FromAnsi(plan.name) << "\" in " << outDir << ": " << plan.packages.size()
            << " packages, " << plan.entries.size() << " file entries, " << plan.disks.size() << " disk"
            << (plan.disks.size() == 1 ? "" : "s") << "\n";
  return kExitOk;
}

int LzResult(long result, const std::string& in, const std::string& out, const char* verb) {
  if (result >= 0) {
    return kExitOk;
  }
  const bool outputFault = result == platform::LZERROR_BADOUTHANDLE || result == platform::LZERROR_WRITE;
  return Fail(outputFault ? kExitOutputError : kExitInputError,
              std::string("cannot ") + verb + " " + in + " into " + out + " (LZ error " +
                  std::to_string(result) + ")");
}

int RunVerify(const std::string& kitDir) {
  KitVerifyReport report;
  std::string error;
  if (!VerifyKitMedium(kitDir, report, error)) {
    return Fail(kExitInputError, error);
  }
  for (const std::string& problem : report.problems) {
    std::cout << problem << "\n";
  }
  std::cout << report.kitFile.string() << ": " << report.entriesChecked << " file entries checked, "
            << report.problems.size() << " problem" << (report.problems.size() == 1 ? "" : "s") << "\n";
  return report.problems.empty() ? kExitOk : kExitVerifyProblems;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"lexkit - build, inspect and check proofing-tool setup kits (SETUP.KIT and its disks)"};
  app.footer(kExitCodesHelp);
  app.require_subcommand(1);

  std::string kitPath;
  bool asJson = false;
  CLI::App* dump = app.add_subcommand("dump", "Show a kit file: name, value, packages, files, disks");
  dump->add_option("kit", kitPath, "the kit file (SETUP.KIT)")->required();
  dump->add_flag("--json", asJson, "print JSON instead of text");

  std::string manifestPath;
  std::string outDir;
  bool compress = false;
  CLI::App* build = app.add_subcommand("build", "Make a kit and its disks from a JSON manifest");
  build->add_option("manifest", manifestPath, "the manifest (JSON)")->required();
  build->add_option("-o,--output", outDir, "folder to lay the medium out in (DISK1 ... DISKn for several disks)")
      ->required();
  build->add_flag("--compress", compress, "store payloads SZDD-compressed under their compressed names");

  std::string in;
  std::string out;
  CLI::App* compressCmd = app.add_subcommand("compress", "SZDD-compress one file");
  compressCmd->add_option("in", in, "file to compress")->required();
  compressCmd->add_option("out", out, "compressed file to write")->required();
  CLI::App* expandCmd = app.add_subcommand("expand", "Expand one SZDD file (other files are copied)");
  expandCmd->add_option("in", in, "file to expand")->required();
  expandCmd->add_option("out", out, "expanded file to write")->required();

  std::string kitDir;
  CLI::App* verify = app.add_subcommand("verify", "Check that every file of a kit is on its disk with its size");
  verify->add_option("kitdir", kitDir, "folder holding SETUP.KIT, or the folder above DISK1")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kExitUsage;
  }

  if (*dump) {
    return RunDump(kitPath, asJson);
  }
  if (*build) {
    return RunBuild(manifestPath, outDir, compress);
  }
  if (*compressCmd) {
    return LzResult(platform::CompressFile(in, out), in, out, "compress");
  }
  if (*expandCmd) {
    return LzResult(platform::ExpandFile(in, out), in, out, "expand");
  }
  return RunVerify(kitDir);
}
