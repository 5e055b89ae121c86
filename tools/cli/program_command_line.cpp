/*
 * Adds to a CLI11 program a help text that covers every subcommand, version flags at every level,
 * and usage errors that name the wrong word. ParseProgramArguments runs the parse and turns each
 * way it can end early into an exit code. When the parse fails, DiagnoseWords walks the words
 * again through the same tree of subcommands and options to find the first one that does not fit,
 * and NearestName supplies the suggestion. CLI11's own message is used only when that walk finds
 * nothing.
 */
#include "tools/cli/program_command_line.h"

#include <iostream>

#include "tools/cli/nearest_name.h"

namespace lexcli {
namespace {

// The subcommand path of `app`: "lexmachine drive add".
std::string CommandPath(const CLI::App* app) {
  std::string path;
  for (; app != nullptr; app = app->get_parent()) {
    path = path.empty() ? app->get_name() : app->get_name() + " " + path;
  }
  return path;
}

CLI::App* Subcommand(CLI::App& app, const std::string& name) {
  // The filter that accepts everything is needed: without a filter, CLI11 returns only the
  // subcommands found in the last parse.
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
    if (sub->get_name() == name) return sub;
  }
  return nullptr;
}

std::vector<std::string> SubcommandNames(CLI::App& app) {
  std::vector<std::string> names;
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) names.push_back(sub->get_name());
  return names;
}

// Options reach down through fallthrough subcommands: `lexmachine drive list
// --machine DIR` hands --machine to the program.
const CLI::Option* FindOption(CLI::App* app, const std::string& name) {
  for (; app != nullptr; app = app->get_fallthrough() ? app->get_parent() : nullptr) {
    if (const CLI::Option* option = app->get_option_no_throw(name); option != nullptr) return option;
  }
  return nullptr;
}

std::vector<std::string> OptionNames(CLI::App* app) {
  std::vector<std::string> names;
  // Takes the same way up as FindOption, so a suggestion is always an option that would be
  // accepted at this place.
  for (; app != nullptr; app = app->get_fallthrough() ? app->get_parent() : nullptr) {
    for (const CLI::Option* option : app->get_options()) {
      for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
      for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    }
  }
  return names;
}

std::string Unknown(const std::string& what, const std::string& word, const std::vector<std::string>& names) {
  std::string text = "unknown " + what + " '" + word + "'";
  if (const std::string nearest = NearestName(word, names); !nearest.empty()) {
    text += "; did you mean '" + nearest + "'?";
  }
  return text;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The subcommand the words reach, for the "see ... --help" hint.
CLI::App* DeepestCommand(CLI::App& app, const std::vector<std::string>& args) {
  CLI::App* current = &app;
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (CLI::App* sub = Subcommand(*current, arg); sub != nullptr) current = sub;
  }
  return current;
}

bool IsCommonFlag(const CLI::Option* option) {
  return option->check_name("--help") || option->check_name("--version") || option->check_name("--help-all");
}

std::string OptionLine(const CLI::Option* option) {
  std::string names = option->get_positional() ? option->get_name(true) : option->get_name(false, true);
  // A flag takes no value, so it is listed without a type name.
  if (!option->get_positional() && option->get_items_expected_min() > 0) names += " " + option->get_type_name();
  std::string line = "  " + names;
  // Descriptions start at column 30: a line of 12 characters gets 18 spaces. One of 30 or more
  // gets two, so the names never touch the description.
  line.append(line.size() < 30 ? 30 - line.size() : 2, ' ');
  return line + option->get_description() + "\n";
}

void AddCommandBlocks(CLI::App& app, std::string& text) {
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
    std::string usage = CommandPath(sub);
    std::string arguments;
    std::string options;
    for (const CLI::Option* option : sub->get_options()) {
      if (IsCommonFlag(option)) continue;
      if (option->get_positional()) {
        usage += " " + option->get_name(true);
        arguments += OptionLine(option);
      } else {
        options += OptionLine(option);
      }
    }
    const bool hasSubcommands = !sub->get_subcommands([](CLI::App*) { return true; }).empty();
    // A command that only groups others and has no options of its own gets no block; its
    // subcommands still get theirs from the recursive call below.
    if (!hasSubcommands || !options.empty()) {
      text += "\n" + usage + (options.empty() ? "" : " [OPTIONS]") + ":\n  " + sub->get_description() + "\n";
      if (!arguments.empty() || !options.empty()) text += "\n" + arguments + options;
    }
    AddCommandBlocks(*sub, text);
  }
}

}  // namespace

std::string FullHelp(CLI::App& app) {
  const std::string footer = app.get_footer();
  // The footer is taken out while CLI11 writes the main help, so that it can follow the subcommand
  // blocks, and is put back afterwards.
  app.footer("");
  std::string text = app.help();
  app.footer(footer);
  AddCommandBlocks(app, text);
  if (!footer.empty()) text += "\n" + footer + (footer.back() == '\n' ? "" : "\n");
  return text;
}

void AddFullHelpFlag(CLI::App& app) {
  app.add_flag_callback(
      "--help-all",
      [&app]() {
        std::cout << FullHelp(app);
        // Ends the parse once the text is printed; ParseProgramArguments turns it into exit code 0
        // and prints nothing more. The callback holds a reference to app, which must therefore
        // outlive the parse.
        throw CLI::Success();
      },
      "print the help of every subcommand and end");
}

std::string VersionText(const std::string& program) { return program + " " + LEX_VERSION; }

void AddVersionFlags(CLI::App& app, const std::string& program) {
  app.set_version_flag("--version", VersionText(program), "print the program's name and version and end");
  // Only subcommands that exist at this moment get the flag, so call this after all of them have
  // been added.
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) AddVersionFlags(*sub, program);
}

std::string DiagnoseWords(CLI::App& app, const std::vector<std::string>& args) {
  CLI::App* current = &app;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") break;
    if (arg.size() > 1 && arg[0] == '-') {
      const bool longName = arg.compare(0, 2, "--") == 0;
      const std::size_t equals = arg.find('=');
      // "--machine=DIR" is looked up as "--machine" and "-mDIR" as "-m". Without an equals sign
      // substr takes the whole word.
      const std::string name = longName ? arg.substr(0, equals) : arg.substr(0, 2);
      const CLI::Option* option = FindOption(current, name);
      if (option == nullptr) return Unknown("option", name, OptionNames(current));
      const bool valueAttached = longName ? equals != std::string::npos : arg.size() > 2;
      // The next word is this option's value and must not be judged as a subcommand.
      if (!valueAttached && option->get_items_expected_min() > 0) ++i;
      continue;
    }
    if (CLI::App* sub = Subcommand(*current, arg); sub != nullptr) {
      current = sub;
    } else if (current->get_require_subcommand_min() > 0) {
      return Unknown("subcommand", arg, SubcommandNames(*current));
    }
  }
  // Every word fitted but the command still needs a subcommand, as when a program is started with
  // no words at all.
  if (current->get_require_subcommand_min() > 0) {
    return "a subcommand is required: " + JoinNames(SubcommandNames(*current));
  }
  return {};
}

// Returns true when the program should go on; exitCode is then left untouched. On false it holds
// the code to end with.
bool ParseProgramArguments(CLI::App& app, const std::string& program, int argc, const char* const* argv,
                           int usageCode, int& exitCode) {
  // The help, version and success exceptions are ParseErrors too, so their handlers must stand
  // before the general one, or a request for help would end as a usage error.
  try {
    app.parse(argc, argv);
    return true;
  } catch (const CLI::CallForHelp& e) {
    exitCode = app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    exitCode = app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    exitCode = app.exit(e);
  } catch (const CLI::Success&) {
    exitCode = 0;
  } catch (const CLI::ParseError& e) {
    // The program's own name is dropped; with argc 0 the list is simply empty.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string problem = DiagnoseWords(app, args);
    if (problem.empty()) problem = e.what();
    std::cerr << program << ": " << problem << " (see " << CommandPath(DeepestCommand(app, args))
              << " --help)\n";
    exitCode = usageCode;
  }
  return false;
}

}  // namespace lexcli
