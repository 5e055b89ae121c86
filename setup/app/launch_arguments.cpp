#include "setup/app/launch_arguments.h"

#include <algorithm>

#include "platform/text/ansi.h"
#include "setup/app/unattended_result.h"

namespace {

bool IsDecimal(const std::string& text) {
  return !text.empty() && text.size() <= 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "--name=value" or "--name value".
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               std::optional<std::string>& value, std::string& error) {
  const std::string& arg = args[i];
  if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  if (i + 1 >= args.size()) {
    error = name + " needs a value";
    return false;
  }
  value = args[++i];
  return true;
}

bool Names(const std::string& arg, const std::string& name) {
  return arg == name || arg.compare(0, name.size() + 1, name + "=") == 0;
}

// Whether the starter's words so far hold its marker: what follows belongs
// to that line, whatever it looks like.
bool StartsStarterLine(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (word.find("WEXO") != std::string::npos) return true;
  }
  return false;
}

std::string WithBackslash(const std::string& folder) {
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder;
  return folder + "\\";
}

}  // namespace

bool ParseLaunchArguments(const std::vector<std::string>& args, LaunchArguments& out, std::string& error) {
  out = LaunchArguments();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--unattended") {
      out.unattended = true;
    } else if (arg == "--remove") {
      out.remove = true;
    } else if (arg == "--admin") {
      out.admin = true;
    } else if (arg == "--no-desktop-entry") {
      out.noDesktopEntry = true;
    } else if (Names(arg, "--source")) {
      ok = TakeValue(args, i, "--source", out.source, error);
    } else if (Names(arg, "--modules")) {
      ok = TakeValue(args, i, "--modules", out.modules, error);
    } else if (Names(arg, "--lang")) {
      ok = TakeValue(args, i, "--lang", out.lang, error);
    } else if (Names(arg, "--machine")) {
      ok = TakeValue(args, i, "--machine", out.machine, error);
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      error = "unknown option " + arg;
      ok = false;
    } else if (arg.size() > 1 && arg[0] == '-' && !StartsStarterLine(out.commandWords)) {
      // A word such as -x or -V before any starter's line is a mistyped
      // option, not a command line to open the wizard with.
      error = "unknown option " + arg + "; the options are long (--source, --unattended ...), or give the "
              "starter's line WEXO ...";
      ok = false;
    } else {
      out.commandWords.push_back(arg);
    }
    if (!ok) return false;
  }
  if (out.lang && !IsDecimal(*out.lang)) {
    error = "--lang takes a language number (LCID) such as 1040, not " + *out.lang;
    return false;
  }
  for (const std::optional<std::string>* folder : {&out.source, &out.modules}) {
    if (*folder && (*folder)->find('"') != std::string::npos) {
      error = "a folder name cannot hold a double quote: " + **folder;
      return false;
    }
  }
  if (out.UsesLongForm() && !out.commandWords.empty()) {
    error = "give either the command line (WEXO ...) or --source and the other long options, not both";
    return false;
  }
  // The starter's /u means removal only in an unattended run; the wizard
  // asks on its first page instead.
  if (out.remove && !out.unattended) {
    error = "--remove works only with --unattended; the wizard offers removal on its first page";
    return false;
  }
  if (out.UsesLongForm() && !out.source) {
    error = "--source DIR is needed: the folder holding SETUP.KIT (or DISK1, DISK2 ...)";
    return false;
  }
  return true;
}

namespace {

// The long options in the starter's letters: "/s /u /a /L:LCID", as many as
// were given.
std::string StarterOptions(const LaunchArguments& arguments) {
  std::string options;
  if (arguments.unattended) options += " /s";
  if (arguments.remove) options += " /u";
  if (arguments.admin) options += " /a";
  if (arguments.lang) options += " /L:" + *arguments.lang;
  return options.empty() ? options : options.substr(1);
}

}  // namespace

std::string StarterCommandLine(const LaunchArguments& arguments, const std::string& moduleDir) {
  if (!arguments.UsesLongForm()) {
    std::string line;
    for (const std::string& word : arguments.commandWords) {
      if (!line.empty()) line += ' ';
      line += word;
    }
    return line;
  }
  std::string line = "WEXO \"" + arguments.source.value_or("") + "\" \"" + WithBackslash(moduleDir) +
                     "LEXINSTALL.EXE\"";
  const std::string options = StarterOptions(arguments);
  if (!options.empty()) line += " " + options;
  return line;
}

StartRequest StartRequestOf(const LaunchArguments& arguments, const std::string& moduleDir) {
  if (!arguments.UsesLongForm()) {
    return StartRequestFromCommandLine(platform::AnsiFromUtf8(StarterCommandLine(arguments, moduleDir)));
  }
  StartRequest request;
  request.sourceDir = platform::AnsiFromUtf8(arguments.source.value_or(""));
  request.moduleDir = platform::AnsiFromUtf8(WithBackslash(moduleDir));
  request.options = StarterOptions(arguments);
  return request;
}

std::string LaunchUsage() {
  return std::string(
             "lexinstall: installs, registers and removes the proofing tools of a kit (SETUP.KIT)\n"
             "on a Windows machine image, as a wizard or unattended.\n"
             "\n"
             "Usage:\n"
             "  lexinstall [--machine DIR] --source DIR [--modules DIR] [--unattended [--remove]]\n"
             "             [--admin] [--lang LCID] [--no-desktop-entry]\n"
             "  lexinstall [--machine DIR] 'WEXO \"SOURCE\" \"MODULES\\PROGRAM\" [/s] [/u] [/a] [/L:LCID]'\n"
             "\n"
             "Options:\n"
             "  --source DIR   the folder holding SETUP.KIT and disk 1, or the kit's top folder\n"
             "                 holding DISK1, DISK2 ...: a Windows path on the image (D:\\,\n"
             "                 \\\\SERVER\\SHARE\\PROOF) or a host folder the image's drives show\n"
             "  --modules DIR  the folder of the resource-language modules 1040.DLL, 1046.DLL, 2070.DLL\n"
             "                 (default: beside the program)\n"
             "  --unattended   install every package without any window (/s); later disks are\n"
             "                 read from the source folder or the DISKn folder beside it\n"
             "  --remove       with --unattended: remove every package of the kit instead (/u);\n"
             "                 the wizard offers removal on its first page\n"
             "  --admin        administrative installation into a shared folder (/a); the kit\n"
             "                 must have a \"Network\" package\n"
             "  --lang LCID    the instructions language is given: 1040 Italian, 1046 Brazilian or\n"
             "                 2070 European Portuguese texts for a localized kit (/L:LCID)\n"
             "  --machine DIR  the machine image (default: $WINEPREFIX, else ~/.wine)\n"
             "  --no-desktop-entry\n"
             "                 make no Lexipicker entry in the Linux desktop's menu\n"
             "                 ($XDG_DATA_HOME/applications) beside the Start-menu shortcut\n"
             "  --help         this text\n"
             "  --version      the program's version\n"
             "\n"
             "The starter's form is the command line the arguments make when joined with blanks;\n"
             "quote it as one argument so that its double quotes reach the program.\n"
             "\n"
             "Examples:\n"
             "  lexinstall --machine ~/images/office --source /media/cdrom\n"
             "  lexinstall --machine ~/images/office --source 'D:\\' --unattended\n"
             "  lexinstall --source 'D:\\' --unattended --remove\n"
             "  lexinstall 'WEXO \"D:\\\" \"D:\\SETUP.EXE\" /s /u'\n"
             "\n"
             "Exit codes:\n"
             "  0   done: the unattended run installed or removed everything; the\n"
             "       interactive run always ends with 0\n"
             "  1   usage error\n"
             "  2   the machine image is missing or unusable\n"
             "  3   the wizard needs a display (DISPLAY is not set)\n"
             "An unattended run that could not do its work:\n") +
         kUnattendedExitCodesHelp;
}
