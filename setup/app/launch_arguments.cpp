/*
 * Turns the program's arguments into LaunchArguments and then into the StartRequest a run starts
 * from. ParseLaunchArguments lets CLI11 take the long options, sorts the words left over into the
 * starter's line or a mistyped option, and then applies the rules on which options go together.
 * StarterCommandLine and StartRequestOf expect arguments that have passed it. The starter's form
 * goes through the command-line parser, while the long form fills the request directly, with its
 * options written in the starter's letters so that both forms are read alike.
 */
#include "setup/app/launch_arguments.h"

#include <algorithm>
#include <utility>

#include <CLI/CLI.hpp>

#include "platform/text/ansi.h"
#include "setup/app/unattended_result.h"
#include "tools/cli/nearest_name.h"

namespace {

// Takes digits only, so an empty text, a sign or a blank is refused. Ten digits are enough for the
// largest 32-bit number, 4294967295.
bool IsDecimal(const std::string& text) {
  return !text.empty() && text.size() <= 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the starter's words so far hold its marker: what follows belongs
// to that line, whatever it looks like.
bool StartsStarterLine(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (word.find("WEXO") != std::string::npos) return true;
  }
  return false;
}

// An empty folder stays empty, since a backslash alone would name the root of a drive. A final
// slash counts as an ending too, for host folders.
std::string WithBackslash(const std::string& folder) {
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder;
  return folder + "\\";
}

// The long options on the command-line library the other tools use. The
// words it does not know stay in order: the starter's line, and mistyped
// options, which the caller names.
void DescribeOptions(CLI::App& app, LaunchArguments& out) {
  // Called without a name, this removes CLI11's built-in help option. Otherwise the -h and --help
  // added below would clash with it, and the parse would throw a help request instead of setting
  // the field.
  app.set_help_flag();
  // Without this CLI11 fails on a word it does not know, and the starter's words would not get as
  // far as TakeStarterWords.
  app.allow_extras();
  // The options write straight into the fields of out, so it has to outlive the parse.
  app.add_flag("-h,--help", out.help);
  app.add_flag("--version", out.version);
  app.add_flag("--unattended", out.unattended);
  app.add_flag("--remove", out.remove);
  app.add_flag("--admin", out.admin);
  app.add_flag("--no-desktop-entry", out.noDesktopEntry);
  app.add_flag("--dry-run", out.dryRun);
  app.add_flag("--verify", out.verify);
  app.add_flag("--json", out.json);
  app.add_flag("-q,--quiet", out.quiet);
  // Progress has three states: unset, on and off. Callbacks set it so that an absent option stays
  // different from --no-progress.
  app.add_flag_callback("--progress", [&out] { out.progress = true; });
  app.add_flag_callback("--no-progress", [&out] { out.progress = false; });
  for (auto [name, value] : {std::pair{"--source", &out.source}, std::pair{"--modules", &out.modules},
                             std::pair{"--lang", &out.lang}, std::pair{"--machine", &out.machine},
                             std::pair{"--log", &out.log}}) {
    // When an option is repeated the last value counts: --lang 1040 --lang 1046 gives 1046. Each
    // use takes one value, so a word of the starter's line after it is not swallowed.
    app.add_option(name, *value)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)->allow_extra_args(false);
  }
}

std::vector<std::string> LongOptionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    // CLI11 gives long names without their dashes; they are put back so that the names compare
    // with what was typed.
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

// The words CLI11 left: the starter's words, or a mistyped option.
bool TakeStarterWords(const CLI::App& app, const std::vector<std::string>& words, LaunchArguments& out,
                      std::string& error) {
  for (const std::string& word : words) {
    if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
      const std::string name = word.substr(0, word.find('='));
      error = "unknown option " + name;
      const std::string nearest = lexcli::NearestName(name, LongOptionNames(app));
      if (!nearest.empty()) error += "; did you mean " + nearest + "?";
      return false;
    }
    if (word.size() > 1 && word[0] == '-' && !StartsStarterLine(out.commandWords)) {
      // A word such as -x or -V before any starter's line is a mistyped
      // option, not a command line to open the wizard with.
      error = "unknown option " + word + "; the options are long (--source, --unattended ...), or give the "
              "starter's line WEXO ...";
      return false;
    }
    out.commandWords.push_back(word);
  }
  return true;
}

// The option a value is missing for, as the arguments show it.
std::string OptionWithoutValue(const std::vector<std::string>& args) {
  // Serves only to word the message after a failed parse. It finds the first value option that is
  // followed by nothing or by another long option: --source --unattended gives "--source needs a
  // value".
  for (std::size_t i = 0; i < args.size(); ++i) {
    for (const char* name : {"--source", "--modules", "--lang", "--machine", "--log"}) {
      if (args[i] == name && (i + 1 >= args.size() || args[i + 1].compare(0, 2, "--") == 0)) return name;
    }
  }
  return {};
}

}  // namespace

bool ParseLaunchArguments(const std::vector<std::string>& args, LaunchArguments& out, std::string& error) {
  // Starts from the defaults, so that nothing from an earlier use of the same object remains.
  out = LaunchArguments();
  CLI::App app("lexinstall", "lexinstall");
  DescribeOptions(app, out);
  // CLI11 reads its argument vector from the back.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& failure) {
    // CLI11's own message is used unless the arguments show an option that lacks its value.
    const std::string option = OptionWithoutValue(args);
    error = option.empty() ? std::string(failure.what()) : option + " needs a value";
    return false;
  }
  if (!TakeStarterWords(app, app.remaining(), out, error)) return false;
  // The text is later pasted behind "/L:", and options are found anywhere in the option text. A
  // value such as "1040 /u" would add a removal, so only digits may pass.
  if (out.lang && !IsDecimal(*out.lang)) {
    error = "--lang takes a language number (LCID) such as 1040, not " + *out.lang;
    return false;
  }
  for (const std::optional<std::string>* folder : {&out.source, &out.modules}) {
    // In the starter's line the folder stands between double quotes, where the next quote ends it,
    // so a quote inside the name would cut it short.
    if (*folder && (*folder)->find('"') != std::string::npos) {
      error = "a folder name cannot hold a double quote: " + **folder;
      return false;
    }
  }
  // The two forms are not merged: StartRequestOf reads either the long options or the words, so
  // one of them would be dropped without notice.
  if (out.UsesLongForm() && !out.commandWords.empty()) {
    error = "give either the command line (WEXO ...) or --source and the other long options, not both";
    return false;
  }
  // The starter's /u means removal only in an unattended run; the wizard
  // asks on its first page instead.
  if (out.verify && out.dryRun) {
    // This test has to come before the assignment below, which sets dryRun for --verify itself;
    // after it, every --verify would be refused.
    error = "--verify changes nothing already; give it without --dry-run";
    return false;
  }
  // A check is a dry run compared with the image.
  if (out.verify) out.dryRun = true;
  // For --verify dryRun is already set here, so --verify --remove passes without --unattended and
  // checks what a removal left.
  if (out.remove && !out.unattended && !out.dryRun) {
    error = "--remove works only with --unattended; the wizard offers removal on its first page";
    return false;
  }
  const bool tells = out.json || out.quiet || out.progress.has_value() || out.log.has_value();
  // A starter's line without long-form options passes, because whether it is unattended stands in
  // its own letters, such as /s, which are not read at this point. Help and version pass too,
  // since they do not start a run.
  if (tells && !out.unattended && !out.dryRun && !out.help && !out.version &&
      (out.UsesLongForm() || out.commandWords.empty())) {
    error = "--json, --quiet, --progress and --log work only with --unattended or --dry-run";
    return false;
  }
  // With --dry-run the words of a starter's line can name the source instead, so their presence is
  // enough here.
  if ((out.UsesLongForm() || out.dryRun) && !out.source && out.commandWords.empty() && !out.help && !out.version) {
    error = "--source DIR is needed: the folder holding SETUP.KIT (or DISK1, DISK2 ...)";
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
  // Each option brings a blank in front and the first blank is cut at the end: an unattended run
  // with language 1040 collects " /s /L:1040" and returns "/s /L:1040". Without options the text
  // is empty, and substr(1) on it would throw, hence the test.
  std::string options;
  if (arguments.unattended) options += " /s";
  if (arguments.remove) options += " /u";
  if (arguments.admin) options += " /a";
  if (arguments.lang) options += " /L:" + *arguments.lang;
  return options.empty() ? options : options.substr(1);
}

}  // namespace

std::string StarterCommandLine(const LaunchArguments& arguments, const std::string& moduleDir) {
  // The words are joined with single blanks, so a line given as one quoted argument comes through
  // unchanged, while blanks between separate arguments are reduced to one.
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
    // The line is converted to ANSI before it is split, so the request's folders are ANSI in both
    // branches.
    return StartRequestFromCommandLine(platform::AnsiFromUtf8(StarterCommandLine(arguments, moduleDir)));
  }
  StartRequest request;
  // Filling the fields directly keeps a module folder that ends in a slash, such as /opt/mods/.
  // The line parser looks for a backslash and would give an empty folder for it.
  request.sourceDir = platform::AnsiFromUtf8(arguments.source.value_or(""));
  request.moduleDir = platform::AnsiFromUtf8(WithBackslash(moduleDir));
  request.options = StarterOptions(arguments);
  return request;
}

// This text is written by hand, apart from DescribeOptions, so an option that is added or changed
// there has to be changed here too. The exit codes of a failed unattended run are appended from
// kUnattendedExitCodesHelp, which is why the text ends with the heading for them.
std::string LaunchUsage() {
  return std::string(
             "lexinstall: installs, registers and removes the proofing tools of a kit (SETUP.KIT)\n"
             "on a Windows machine image, as a wizard or unattended.\n"
             "\n"
             "Usage:\n"
             "  lexinstall [--machine DIR] --source DIR [--modules DIR] [--unattended [--remove]]\n"
             "             [--admin] [--lang LCID] [--no-desktop-entry] [--dry-run]\n"
             "             [--verify] [--json] [--quiet] [--progress | --no-progress] [--log FILE]\n"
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
             "  --dry-run      change nothing: list every file the run would copy, expand or\n"
             "                 delete, every registry key and value it would write or delete,\n"
             "                 and the shortcut (unattended, with or without --unattended)\n"
             "  --verify       change nothing: compare the image with what the kit installs\n"
             "                 (files missing or changed, registrations missing or naming\n"
             "                 missing files, the shortcut) or, with --remove, what a removal\n"
             "                 would still delete; prints the differences, exit code 4 if any\n"
             "  --json         print the result (or with --dry-run the plan) as one JSON\n"
             "                 object on standard output\n"
             "  --quiet, -q    no summary line after a run that did its work\n"
             "  --progress     a progress line on standard error (the default when it is a\n"
             "                 terminal); --no-progress: none\n"
             "  --no-progress  no progress line\n"
             "  --log FILE     write every file and key changed to FILE, one a line\n"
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
             "  lexinstall --machine ~/images/office --source /media/cdrom --dry-run\n"
             "  lexinstall --source 'D:\\' --unattended --json --log /tmp/lexinstall.log\n"
             "  lexinstall 'WEXO \"D:\\\" \"D:\\SETUP.EXE\" /s /u'\n"
             "\n"
             "Exit codes:\n"
             "  0   done: the unattended run installed or removed everything; the\n"
             "       interactive run always ends with 0\n"
             "  1   usage error\n"
             "  2   the machine image is missing or unusable\n"
             "  3   the wizard needs a display (DISPLAY is not set)\n"
             "  4   --verify: the image differs from what the kit installs\n"
             "An unattended run that could not do its work:\n") +
         kUnattendedExitCodesHelp;
}
