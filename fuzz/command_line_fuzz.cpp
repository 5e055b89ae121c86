// lexinstall's two command-line readers on arbitrary input: the bytes split
// at zero bytes are the arguments; their starter's line, and the input taken
// whole as a line, go through the marker search, the field split and the
// option tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "setup/app/command_line.h"
#include "setup/app/launch_arguments.h"

namespace {

void ParseLine(const std::string& line) {
  std::string source, modules, options;
  ParseCommandLineText(CommandLineAfterMarker(line), source, modules, options);
  if (source.size() > line.size() || modules.size() > line.size() || options.size() > line.size()) __builtin_trap();
  WantsUnattendedRun(options);
  WantsUnattendedRemoval(options);
  WantsAdminMode(options, true);
  NamesLanguage(options);
  RequestedResourceLanguage(options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  ParseLine(input);
  std::vector<std::string> args;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= input.size(); ++i) {
    if (i == input.size() || input[i] == '\0') {
      args.push_back(input.substr(start, i - start));
      start = i + 1;
    }
  }
  LaunchArguments arguments;
  std::string error;
  if (ParseLaunchArguments(args, arguments, error)) ParseLine(StarterCommandLine(arguments, "C:\\LEX\\"));
  return 0;
}
