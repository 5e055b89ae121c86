// lexinstall: the proofing tools' setup program. This file turns the
// program's arguments into the starter's command line, opens the machine
// image and runs the application object: the unattended run without any
// window (the program "lexinstall" links no Qt), or the wizard
// under Qt (in the front end "lexinstall-wizard", built from this file too).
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
#include "setup/app/launch_arguments.h"
#include "setup/app/lexinstall/wizard_start.h"
#include "setup/app/unattended_app.h"
#include "setup/shell/desktop_entry.h"

namespace {

constexpr int kExitUsage = 1;
constexpr int kExitImageUnusable = 2;
constexpr int kExitNoDisplay = 3;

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
  const StartRequest request = StartRequestOf(arguments, moduleDir);
  if (WantsUnattendedRun(request.options)) {
    // Never destroyed: freeing a large kit entry by entry at exit costs more
    // than loading it did, and the system takes the memory back anyway.
    CUnattendedApp& app = *new CUnattendedApp;
    const UnattendedResult result = app.Run(request);
    if (result != kUnattendedDone) Fail(result, app.DescribeOutcome(result));
    return result;
  }
  if (!HaveDisplay()) {
    return Fail(kExitNoDisplay, "the setup wizard needs a display (DISPLAY is not set); "
                                "use --unattended to install without one");
  }
  // The wizard's program reads the starter's line itself.
  return StartWizard(platform::AnsiFromUtf8(StarterCommandLine(arguments, moduleDir)), argc, argv);
}
