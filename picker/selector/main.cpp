// dictpick ("Lexipicker"): sets the default proofing language of the Zezivi
// applications on a machine image. This file reads the arguments, opens the
// image, picks the language of the texts, and either runs the command-line
// forms (--list, --set), which need no window and no Qt application, or
// shows the dialog.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "picker/exit_codes.h"
#include "picker/selector/selector_app.h"
#include "picker/selector_arguments.h"
#include "picker/selector_commands.h"
#include "picker/selector_modules.h"
#include "platform/machine/machine_image.h"
#include "platform/res/module.h"
#include "resources/embedded_resources.h"

namespace {

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "dictpick: %s\n", message.c_str());
  return code;
}

// Each line of `lines` on standard error, after the program's name.
void PrintLines(const std::string& lines) {
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    std::fprintf(stderr, "dictpick: %s\n", lines.substr(start, end - start).c_str());
    start = end + 1;
  }
}

bool HaveDisplay() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
         std::getenv("QT_QPA_PLATFORM") != nullptr;
}

int RunCommandLineForms(const SelectorArguments& arguments) {
  int code = kExitDone;
  if (!arguments.sets.empty()) {
    std::string errors;
    code = SetLanguages(arguments.sets, errors);
    PrintLines(errors);
  }
  if (code == kExitDone && arguments.list) std::fputs(ListLanguages(arguments.json).c_str(), stdout);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  SelectorArguments arguments;
  std::string error;
  if (!ParseSelectorArguments(args, arguments, error)) return Fail(kExitUsage, error + " (see dictpick --help)");
  if (arguments.help) {
    std::fputs(SelectorUsage().c_str(), stdout);
    return kExitDone;
  }
  if (arguments.version) {
    std::printf("dictpick (Lexipicker) %s\n", LEX_SELECTOR_VERSION);
    return kExitDone;
  }

  const std::string root = platform::MachineImage::ChooseRoot(arguments.machine);
  std::optional<platform::MachineImage> image = platform::MachineImage::Open(root, error);
  if (!image) return Fail(kExitImageUnusable, error);
  platform::MachineImage::SetCurrent(std::move(image));

  const auto resources = resources::DictpickResourceData();
  platform::SetProgramResources(resources.data(), resources.size());
  const std::string moduleFolder = SelectorModuleFolder(arguments.modules, LEX_BUILT_PICKER_MODULES_DIR);

  const bool dialog = !arguments.UsesCommandLineForms();
  if (dialog && !HaveDisplay()) {
    return Fail(kExitNoDisplay, "the Lexipicker dialog needs a display (DISPLAY is not set); "
                                "use --list and --set without one");
  }
  platform::HMODULE module = LoadSelectorModule(moduleFolder, SelectorLanguage(arguments.lang, dialog));
  int code = kExitDone;
  if (dialog) {
    CSelectorApp app;
    code = app.Run(argc, argv);
  } else {
    code = RunCommandLineForms(arguments);
  }
  if (module != nullptr) platform::FreeLibrary(module);
  return code;
}
