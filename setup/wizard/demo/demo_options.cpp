/*
 * Reads the command line into DemoOptions in one pass from left to right and stops at the first
 * error. Flags stand alone, while the other options take the next word, kept as text for the
 * directory and picture file and converted by ParseNumber for the rest. A repeated option
 * overwrites the earlier value, and options read before an error stay set.
 */
#include "setup/wizard/demo/demo_options.h"

#include <cerrno>
#include <cstdlib>

const char* const kDemoUsage =
    "usage: lexwizard-demo [--message STYLE [--text ID] [--caption ID]] [--about] [--end]\n"
    "                      [--module LCID [--module-dir DIR]] [--screenshot FILE.png]\n"
    "  --message STYLE   show the message box with these MB_* bits (e.g. 0x34, 16)\n"
    "  --text ID         its text string (default 108 with Yes/No, else 115)\n"
    "  --caption ID      its caption string (default 109)\n"
    "  --about           show the About box\n"
    "  --end             show the interruption dialog in the frame\n"
    "  --module LCID     take the texts from resource-language module LCID.DLL\n"
    "  --module-dir DIR  where the modules are (default: the build's modules)\n"
    "  --screenshot FILE save a PNG of what is shown and exit\n";

namespace {

bool ParseNumber(const std::string& text, std::uint32_t& value) {
  // strtoul accepts a minus sign and negates the result as unsigned, so "-1" is refused before it
  // gets that far.
  if (text.empty() || text[0] == '-') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long parsed = std::strtoul(text.c_str(), &end, 0);
  // `*end` catches trailing characters, as in "12x". 4294967296 fails through errno where unsigned
  // long has 32 bits and through the comparison where it has 64.
  if (errno != 0 || end == text.c_str() || *end != '\0' || parsed > 0xFFFFFFFFul) return false;
  value = static_cast<std::uint32_t>(parsed);
  return true;
}

}  // namespace

bool ParseDemoOptions(const std::vector<std::string>& args, DemoOptions& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue = arg == "--message" || arg == "--text" || arg == "--caption" || arg == "--module" ||
                            arg == "--module-dir" || arg == "--screenshot";
    if (arg == "--about") {
      options.about = true;
      continue;
    }
    if (arg == "--end") {
      options.end = true;
      continue;
    }
    if (!takesValue) {
      error = "unknown option " + arg;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return false;
    }
    // The next word is the value whatever it looks like: "--text --about" is reported as not a
    // number and does not set the flag.
    const std::string& value = args[++i];
    if (arg == "--module-dir") {
      options.moduleDir = value;
      continue;
    }
    if (arg == "--screenshot") {
      options.screenshot = value;
      continue;
    }
    std::uint32_t number = 0;
    if (!ParseNumber(value, number)) {
      error = arg + ": not a number: " + value;
      return false;
    }
    if (arg == "--message") options.messageStyle = number;
    if (arg == "--text") options.textId = number;
    if (arg == "--caption") options.captionId = number;
    if (arg == "--module") options.module = number;
  }
  return true;
}
