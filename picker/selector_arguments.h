// dictpick's arguments on Linux. Without any, or with only --machine,
// --modules and --lang, it shows its dialog; --list and --set do the
// dialog's work from the command line, without a window or a display:
//
//   dictpick [--machine DIR] [--lang LCID]                     the dialog
//   dictpick [--machine DIR] --list [--json]                   each application's language and choices
//   dictpick [--machine DIR] --set excel=1031\Legal [--set ...]  new defaults, all or nothing
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SelectorArguments {
  bool help = false;
  bool version = false;
  std::optional<std::string> machine;  // --machine DIR
  std::optional<std::string> modules;  // --modules DIR: the folder of dictpick's language modules
  std::optional<std::uint32_t> lang;   // --lang LCID
  bool list = false;
  bool json = false;
  std::vector<std::string> sets;  // each --set's APP=LANG, as given

  bool UsesCommandLineForms() const { return list || !sets.empty(); }
};

// Reads `args` (without the program name). False, with one line in
// `error`, for an unknown option or a word that is no option, a missing
// value, an LCID that is not a decimal number, or --json without --list.
bool ParseSelectorArguments(const std::vector<std::string>& args, SelectorArguments& out, std::string& error);

// The --help text.
std::string SelectorUsage();
