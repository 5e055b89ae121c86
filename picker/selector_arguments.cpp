/*
 * Turns the argument words into a SelectorArguments in one pass from left to right, and holds the
 * help text. For an option with a value, Names recognises the word and TakeValue then fetches the
 * value from that word or the next one, moving the loop's index when it uses the next. The pass
 * ends at the first problem with one line in the error string. A language number is checked at
 * once by ReadLcid, while the APP=LANG texts are only collected.
 */
#include "picker/selector_arguments.h"

#include <algorithm>
#include <cstdint>

namespace {

// Matches the bare option or the option followed by '='. Comparing one character past the name
// keeps longer words out: "--language" has 'u' where "--lang" needs '=', so it ends as an unknown
// option.
bool Names(const std::string& arg, const std::string& name) {
  return arg == name || arg.compare(0, name.size() + 1, name + "=") == 0;
}

// "--name=value" or "--name value".
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value,
               std::string& error) {
  const std::string& arg = args[i];
  // Relies on Names having matched, so a word longer than the name has '=' right after it: for
  // "--lang=1040" the name is 6 long and substr(7) gives "1040". "--lang=" gives an empty value
  // and still returns true.
  if (arg.size() > name.size()) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  if (i + 1 >= args.size()) {
    error = name + " needs a value";
    return false;
  }
  // Moves the caller's index, so the loop does not read the value again as an option.
  value = args[++i];
  return true;
}

// The limit of five digits, tested first, keeps std::stoul from throwing. The accepted range is 1
// to 65535: 70000 passes the digit test but fails the last line with `lcid` already set, so `lcid`
// counts only when this returns true.
bool ReadLcid(const std::string& text, std::uint32_t& lcid) {
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    return false;
  }
  lcid = static_cast<std::uint32_t>(std::stoul(text));
  return lcid != 0 && lcid <= 0xFFFF;
}

}  // namespace

bool ParseSelectorArguments(const std::vector<std::string>& args, SelectorArguments& out, std::string& error) {
  // Clears what an earlier parse left; after a failure `out` keeps the options read before the
  // problem.
  out = SelectorArguments();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--list") {
      out.list = true;
    } else if (arg == "--json") {
      out.json = true;
    } else if (Names(arg, "--machine")) {
      if (!TakeValue(args, i, "--machine", value, error)) return false;
      out.machine = value;
    } else if (Names(arg, "--modules")) {
      if (!TakeValue(args, i, "--modules", value, error)) return false;
      out.modules = value;
    } else if (Names(arg, "--lang")) {
      if (!TakeValue(args, i, "--lang", value, error)) return false;
      std::uint32_t lcid = 0;
      if (!ReadLcid(value, lcid)) {
        error = "--lang takes a language number (LCID) such as 1040, not " + value;
        return false;
      }
      out.lang = lcid;
    } else if (Names(arg, "--set")) {
      if (!TakeValue(args, i, "--set", value, error)) return false;
      out.sets.push_back(value);
    } else if (arg.compare(0, 1, "-") == 0) {
      // "--list=x" lands here too, because options without a value are matched as whole words.
      error = "unknown option " + arg;
      return false;
    } else {
      error = "unexpected argument " + arg + " (dictpick takes options only)";
      return false;
    }
  }
  // Checked after the loop so that --json may come before --list.
  if (out.json && !out.list) {
    error = "--json goes with --list";
    return false;
  }
  return true;
}

// Each printed backslash is doubled in these literals: the example with four prints two, which a
// shell reduces to the one in 1033\Legal.
std::string SelectorUsage() {
  return "dictpick (Lexipicker): sets the default proofing language of Zivuduvad Excel, PowerPoint,\n"
         "Access and Outlook on a Windows machine image, among the installed spelling tools.\n"
         "\n"
         "Usage:\n"
         "  dictpick [--machine DIR] [--lang LCID]            the Lexipicker dialog (needs a display)\n"
         "  dictpick [--machine DIR] --list [--json]          each application's language and choices\n"
         "  dictpick [--machine DIR] --set APP=LANG [--set APP=LANG ...] [--list [--json]]\n"
         "\n"
         "Options:\n"
         "  --machine DIR  the machine image (default: $WINEPREFIX, else ~/.wine)\n"
         "  --list         for Excel, PowerPoint, Access and Outlook: whether it is available, its\n"
         "                 current language, and the languages it may choose (after any --set)\n"
         "  --json         --list as one JSON object on standard output\n"
         "  --set APP=LANG a new default language, written as the dialog's OK writes it:\n"
         "                 APP is excel, powerpoint, access or outlook; LANG is an LCID with an\n"
         "                 optional variant (1034, 1033\\Legal, 1033/Legal) or a display name as\n"
         "                 --list shows it (\"German (Standard) Legal\"). Excel and Outlook may\n"
         "                 choose any installed variant, PowerPoint and Access Normal ones only.\n"
         "                 When any --set is refused, nothing at all is written.\n"
         "  --lang LCID    texts of that language: 1040 Italian, 1046 Brazilian or 2070 European\n"
         "                 Portuguese (default for the dialog: the user's language when dictpick\n"
         "                 has a module for it; --list and --set speak English unless given)\n"
         "  --modules DIR  the folder of dictpick's language modules (default: lexipicker/ beside\n"
         "                 the program)\n"
         "  --help         this text\n"
         "  --version      the program's version\n"
         "\n"
         "Examples:\n"
         "  dictpick --machine ~/images/office\n"
         "  dictpick --machine ~/images/office --list\n"
         "  dictpick --machine ~/images/office --set excel=1033\\\\Legal --set access=1034\n"
         "  dictpick --set 'outlook=Spanish (Modern Sort)'\n"
         "\n"
         "Exit codes:\n"
         "  0   done: the dialog ended with OK or Cancel, or --list and --set did their work\n"
         "  1   usage error\n"
         "  2   the machine image is missing or unusable\n"
         "  3   the dialog needs a display (DISPLAY is not set); --list and --set need none\n"
         "  4   a --set was refused (application not available, language not installed or not\n"
         "       offered to that application); nothing was written\n"
         "  5   a setting could not be written to the registry (for instance while Wine runs\n"
         "       for the image)\n";
}
