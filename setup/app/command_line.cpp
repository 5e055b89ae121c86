/*
 * Cuts a starter's line into source folder, module folder and options by plain searches, with no
 * error result. StartRequestFromCommandLine drops the text up to the marker and hands the rest to
 * ParseCommandLineText, which consumes it quote by quote through the small helpers. The option
 * functions then search the option text on demand.
 */
#include "setup/app/command_line.h"

#include <string_view>

namespace {

constexpr std::string_view kMarker = "WEXO";

// The framework's string rules: a search that finds nothing is position -1,
// the text from a position below 0 is the whole text, and the first n
// characters for n below 0 are none.
std::ptrdiff_t Find(const std::string& text, char c) {
  const std::size_t at = text.find(c);
  return at == std::string::npos ? -1 : static_cast<std::ptrdiff_t>(at);
}

std::string From(const std::string& text, std::ptrdiff_t position) {
  if (position < 0) return text;
  // A position past the end would make substr throw, and a short line reaches it: "WEX" asks for
  // position 4 of 3 characters.
  if (static_cast<std::size_t>(position) >= text.size()) return std::string();
  return text.substr(static_cast<std::size_t>(position));
}

std::string FirstChars(const std::string& text, std::ptrdiff_t count) {
  if (count < 0) return std::string();
  return text.substr(0, static_cast<std::size_t>(count));
}

// A failed search gives -1 + 1 = 0, so a missing quote leaves the whole text unconsumed for the
// next step.
std::string AfterNext(const std::string& text, char c) { return From(text, Find(text, c) + 1); }
std::string UpToNext(const std::string& text, char c) { return FirstChars(text, Find(text, c)); }

std::string FolderPart(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string CommandLineAfterMarker(const std::string& commandLine) {
  const std::size_t at = commandLine.find(kMarker);
  const std::ptrdiff_t marker = at == std::string::npos ? -1 : static_cast<std::ptrdiff_t>(at);
  // Without a marker this is -1 + 4 + 1 = 4, the fifth character; a marker at 0 gives 5, just past
  // the separator.
  return From(commandLine, marker + static_cast<std::ptrdiff_t>(kMarker.size()) + 1);
}

void ParseCommandLineText(const std::string& text, std::string& sourceDir, std::string& moduleDir,
                          std::string& options) {
  // For "A" "B\C" /s the rest becomes A" "B\C" /s, then a blank and "B\C" /s, then B\C" /s, and
  // last a blank and /s.
  std::string rest = AfterNext(text, '"');
  sourceDir = UpToNext(rest, '"');
  rest = AfterNext(rest, '"');
  rest = AfterNext(rest, '"');
  moduleDir = FolderPart(UpToNext(rest, '"'));
  rest = AfterNext(rest, '"');
  if (!rest.empty()) options = From(rest, Find(rest, '/'));
}

StartRequest StartRequestFromCommandLine(const std::string& commandLine) {
  StartRequest request;
  ParseCommandLineText(CommandLineAfterMarker(commandLine), request.sourceDir, request.moduleDir, request.options);
  return request;
}

bool HasOption(const std::string& options, const char* text) {
  return options.find(text) != std::string::npos;
}

bool WantsUnattendedRun(const std::string& options) {
  return HasOption(options, "/s") || HasOption(options, "/S");
}

bool WantsUnattendedRemoval(const std::string& options) {
  return HasOption(options, "/u") || HasOption(options, "/U");
}

bool WantsAdminMode(const std::string& options, bool unattended) {
  return HasOption(options, "/a") || (!unattended && HasOption(options, "/A"));
}

bool NamesLanguage(const std::string& options) { return HasOption(options, "/L:"); }

std::uint32_t RequestedResourceLanguage(const std::string& options) {
  if (HasOption(options, "/L:2070")) return 2070;
  if (HasOption(options, "/L:1046")) return 1046;
  if (HasOption(options, "/L:1040")) return 1040;
  return 0;
}
