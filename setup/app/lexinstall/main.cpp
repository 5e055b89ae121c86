// lexinstall: the proofing tools' setup program. This file turns the
// program's arguments into the starter's command line, opens the machine
// image and runs the application object: the unattended run without any
// window (the program "lexinstall" links no Qt), or the wizard
// under Qt (in the front end "lexinstall-wizard", built from this file too).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/host_path_map.h"
#include "platform/files/windows_path.h"
#include "platform/machine/machine_image.h"
#include "platform/res/module.h"
#include "platform/text/ansi.h"
#include "resources/embedded_resources.h"
#include "setup/app/kit_source_folder.h"
#include "setup/app/kit_verification.h"
#include "setup/app/launch_arguments.h"
#include "setup/app/run_report.h"
#include "setup/app/lexinstall/wizard_start.h"
#include "setup/app/unattended_app.h"
#include "setup/shell/desktop_entry.h"

namespace {

constexpr int kExitUsage = 1;
constexpr int kExitImageUnusable = 2;
constexpr int kExitNoDisplay = 3;
constexpr int kExitImageDiffers = 4;

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "lexinstall: %s\n", message.c_str());
  return code;
}

std::filesystem::path ProgramFolder() {
  std::error_code failure;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
  return failure ? std::filesystem::path() : self.parent_path();
}

// Beside the program, or in PREFIX/share/lexinstall/modules of an installed
// PREFIX/bin/lexinstall, else the build's own module folder.
std::string DefaultModuleFolder() {
  const std::filesystem::path beside = ProgramFolder();
  std::error_code failure;
  for (const std::filesystem::path& folder :
       {beside, (beside.parent_path() / "share/lexinstall/modules").lexically_normal()}) {
    if (!beside.empty() && std::filesystem::exists(folder / "1040.DLL", failure)) return folder.string();
  }
  return LEX_BUILT_MODULES_DIR;
}

// The module folder as the program loads it: a Windows path on the image.
std::string ModuleFolderOnImage(const LaunchArguments& arguments) {
  const std::string folder = arguments.modules.value_or(DefaultModuleFolder());
  const std::string ansi = platform::AnsiFromUtf8(folder);
  if (platform::LooksLikeWindowsPath(ansi)) return ansi;
  std::string windows;
  std::string error;
  return platform::WindowsPathFromHost(folder, windows, error) ? windows : ansi;
}

// --verify's end: the differences (or the result object) on stdout; 0
// only when there are none.
int ReportVerification(const LaunchArguments& arguments, UnattendedResult result, const std::string& cause,
                       const std::vector<std::string>& differences, const std::string& image) {
  const int code = result != kUnattendedDone ? static_cast<int>(result)
                                             : differences.empty() ? 0 : kExitImageDiffers;
  if (arguments.json) {
    nlohmann::ordered_json json;
    json["exitCode"] = code;
    json["cause"] = result == kUnattendedDone ? std::string() : cause;
    json["matches"] = code == 0;
    json["image"] = image;
    json["differences"] = differences;
    std::fputs((json.dump(2) + "\n").c_str(), stdout);
  } else {
    for (const std::string& line : differences) std::printf("%s\n", line.c_str());
  }
  if (result != kUnattendedDone) return Fail(result, cause);
  if (!arguments.quiet) {
    std::fprintf(stderr, "lexinstall: %s\n",
                 differences.empty() ? ("the image " + image + " holds what the kit installs").c_str()
                                     : (std::to_string(differences.size()) + " differences in " + image).c_str());
  }
  return code;
}

// The unattended run with what it tells: the summary line, the progress
// line, the --log file, the --json result, or with --dry-run the plan.
int RunUnattended(const LaunchArguments& arguments, const StartRequest& request, const std::string& image) {
  std::FILE* log = nullptr;
  if (arguments.log) {
    log = std::fopen(arguments.log->c_str(), "w");
    if (!log) return Fail(kExitUsage, "cannot write the log file " + *arguments.log);
  }
  RunReport::Options options;
  options.dryRun = arguments.dryRun;
  options.log = log;
  options.judgeChanges = arguments.json;
  if (arguments.progress.value_or(!arguments.quiet && !arguments.dryRun && ::isatty(STDERR_FILENO) == 1)) {
    options.progress = stderr;
  }
  const bool install = !WantsUnattendedRemoval(request.options);
  const std::string source = platform::Utf8FromAnsi(request.sourceDir);
  // Never destroyed: freeing a large kit entry by entry at exit costs more
  // than loading it did, and the system takes the memory back anyway.
  CUnattendedApp& app = *new CUnattendedApp;
  UnattendedResult result;
  std::vector<std::string> differences;
  std::string summary;
  std::string plan;
  nlohmann::ordered_json json;
  {
    RunReport report(options);
    result = app.Run(request, &report);
    // The check reads the image itself, not the dry run's held writes.
    report.Finish();
    summary = report.Summary(install, source, image);
    if (arguments.verify && result == kUnattendedDone) differences = VerifyPlanAgainstImage(report, install);
    if (arguments.dryRun) plan = report.PlanText();
    if (arguments.json) {
      json["exitCode"] = static_cast<int>(result);
      json["cause"] = result == kUnattendedDone ? std::string() : app.DescribeOutcome(result);
      json["action"] = install ? "install" : "remove";
      json["dryRun"] = arguments.dryRun;
      json["changed"] = report.Changed();
      json["files"] = install ? report.FilesWritten() : report.FilesDeleted();
      json["bytes"] = report.BytesWritten();
      json["registrations"] = report.Registrations(install);
      json["image"] = image;
      json["source"] = source;
      if (arguments.dryRun) json.update(report.ActionsJson());
    }
  }
  if (log) std::fclose(log);
  if (arguments.verify) return ReportVerification(arguments, result, app.DescribeOutcome(result), differences, image);
  if (arguments.json) {
    std::fputs((json.dump(2) + "\n").c_str(), stdout);
  } else if (arguments.dryRun) {
    std::fputs(plan.c_str(), stdout);
  }
  if (result != kUnattendedDone) return Fail(result, app.DescribeOutcome(result));
  if (!arguments.quiet) std::fprintf(stderr, "lexinstall: %s\n", summary.c_str());
  return result;
}

bool HaveDisplay() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
         std::getenv("QT_QPA_PLATFORM") != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  LaunchArguments arguments;
  std::string error;
  if (!ParseLaunchArguments(args, arguments, error)) {
    return Fail(kExitUsage, error + " (see lexinstall --help)");
  }
  if (arguments.help) {
    std::fputs(LaunchUsage().c_str(), stdout);
    return 0;
  }
  if (arguments.version) {
    std::printf("lexinstall %s\n", LEX_VERSION);
    return 0;
  }

  const std::string root = platform::MachineImage::ChooseRoot(arguments.machine);
  std::optional<platform::MachineImage> image = platform::MachineImage::Open(root, error);
  if (!image) return Fail(kExitImageUnusable, error);
  platform::MachineImage::SetCurrent(std::move(image));
  if (arguments.source) arguments.source = KitSourceFolder(*arguments.source);
  SetDesktopEntriesEnabled(!arguments.noDesktopEntry);

  const auto resources = resources::LexinstallResourceData();
  platform::SetProgramResources(resources.data(), resources.size());

  // The folders and options are read once, into the form the run keeps
  // (ANSI text, as the program's folders and names are).
  const std::string moduleDir = ModuleFolderOnImage(arguments);
  StartRequest request = StartRequestOf(arguments, moduleDir);
  // A dry run is an unattended run that changes nothing.
  if (arguments.dryRun && !WantsUnattendedRun(request.options)) request.options += " /s";
  if (WantsUnattendedRun(request.options)) {
    // Named in full: a fleet's log shows which image a line is about.
    std::error_code ignored;
    std::string image = std::filesystem::absolute(root, ignored).lexically_normal().string();
    if (image.size() > 1 && image.back() == '/') image.pop_back();
    return RunUnattended(arguments, request, image);
  }
  if (!HaveDisplay()) {
    return Fail(kExitNoDisplay, "the setup wizard needs a display (DISPLAY is not set); "
                                "use --unattended to install without one");
  }
  // The wizard's program reads the starter's line itself.
  return StartWizard(platform::AnsiFromUtf8(StarterCommandLine(arguments, moduleDir)), argc, argv);
}
