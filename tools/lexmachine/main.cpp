// lexmachine: makes Windows machine images in Wine's prefix layout and
// changes them: drives, network shares and the registry hives. This file
// only wires the command line to the library.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/registry/hive_store.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"
#include "platform/text/ansi.h"
#include "tools/cli/program_command_line.h"
#include "tools/lexmachine/drive_commands.h"
#include "tools/lexmachine/outcome.h"
#include "tools/lexmachine/image_selection.h"
#include "tools/lexmachine/machine_init.h"
#include "tools/lexmachine/registry_commands.h"
#include "tools/lexmachine/registry_data.h"
#include "tools/lexmachine/registry_path.h"
#include "tools/lexmachine/registry_reader.h"
#include "tools/lexmachine/tools_command.h"

namespace {

using namespace lexmachine;

int Report(const Outcome& outcome) {
  // Flushed before the error is written, so the two keep this order when both streams go to the
  // same place.
  std::cout << outcome.output << std::flush;
  if (!outcome.error.empty()) std::cerr << "lexmachine: " << outcome.error << "\n";
  return outcome.exitCode;
}

// A command's registry changes reach the hives in one write each, when it
// is done; a failed write fails the command.
Outcome Committed(platform::RegistryTransaction& run, Outcome outcome) {
  // The command has already run as an argument of this call, so its changes are waiting in the
  // transaction. Commit is called even when the command failed.
  const long written = run.Commit();
  // A command's own failure came first and keeps its message and code, whatever Commit returned.
  if (written == platform::ERROR_SUCCESS || outcome.exitCode != kExitOk) return outcome;
  outcome.exitCode = kExitSystemError;
  // The output tells of a change that did not reach the hives, so it is dropped.
  outcome.output.clear();
  outcome.error = "cannot write the registry: " + RegistryErrorText(written);
  return outcome;
}

int Fail(int code, const std::string& message) {
  Outcome outcome;
  outcome.exitCode = code;
  outcome.error = message;
  return Report(outcome);
}

std::optional<std::string> Given(const CLI::Option* option, const std::string& value) {
  // The text alone cannot show whether the option was left out or given as an empty text; count()
  // can. The commands treat the two differently: reg query without VALUE shows the whole key.
  return option->count() > 0 ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> AnsiGiven(const CLI::Option* option, const std::string& value) {
  return option->count() > 0 ? std::optional<std::string>(platform::AnsiFromUtf8(value)) : std::nullopt;
}

// The command-line texts are UTF-8; the registry's names and data are ANSI.
bool ParseKey(const std::string& text, RegistryPath& path, int& code) {
  std::string error;
  if (ParseRegistryPath(platform::AnsiFromUtf8(text), path, error)) return true;
  // The parser worked on ANSI text, so its message is turned back into UTF-8 for the terminal.
  // Fail prints it at once, and the caller has only to return the code.
  code = Fail(kExitUsage, platform::Utf8FromAnsi(error));
  return false;
}

CLI::App* Subcommand(CLI::App& parent, const std::string& name, const std::string& description) {
  CLI::App* command = parent.add_subcommand(name, description);
  // Options that the subcommand does not know go up to its parent. So --machine and --view64 may
  // also stand after the command, as in lexmachine drive list --machine DIR.
  command->fallthrough();
  command->footer(kExitCodesHelp);
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"lexmachine: makes Windows machine images in Wine's prefix layout and changes their drives, "
               "network shares and registry.",
               "lexmachine"};
  lexcli::AddFullHelpFlag(app);
  app.footer(kExitCodesHelp);
  // Exactly one subcommand must be given. The chain of tests at the end relies on this: whatever
  // none of them has claimed is reg set.
  app.require_subcommand(1);
  std::string machine;
  // The option itself is kept, because UseChosenImage has to know whether --machine was given at
  // all before a default can apply.
  CLI::Option* machineOption = app.add_option(
      "--machine", machine, "the machine image folder (default: $WINEPREFIX, else ~/.wine)");
  bool view64 = false;
  app.add_flag("--view64", view64,
               "on a 64-bit image, see HKLM\\Software itself rather than the 32-bit programs' Wow6432Node view");

  // init
  CLI::App* init = Subcommand(app, "init", "make a fresh machine image in DIR (a new or empty folder)");
  std::string initFolder;
  MachineInitOptions initOptions;
  // Set before parsing, so $USER is only the default and --user replaces it. When USER is unset or
  // empty the name stays "user".
  if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') initOptions.userName = user;
  init->add_option("DIR", initFolder, "the folder to make the image in")->required();
  // A wrong value is refused while parsing. PlanMachineLayout tests it again for callers that do
  // not come through the command line.
  init->add_option("--arch", initOptions.arch, "win32 or win64 (default win32)")->check(CLI::IsMember({"win32", "win64"}));
  // No list of names is checked here, so an unknown one gets as far as PlanMachineLayout, which
  // refuses it before the folder is made.
  init->add_option("--windows-version", initOptions.version,
                   "the Windows version: win95, win98, nt351, nt40, win2k, winxp, win7, win10 (default: Wine's, win10)");
  init->add_flag("--zezivi", initOptions.zezivi, "install Zezivi 97: presence key, program folder, spelling clients, "
                                                  "application language settings");
  // Without --zezivi this number is neither checked nor written.
  init->add_option("--zezivi-language", initOptions.zeziviLanguage,
                   "LCID of the Zezivi applications' default proofing language (default 1033)");
  init->add_option("--user", initOptions.userName, "the user's name for C:\\users\\NAME (default $USER)");

  // drive
  CLI::App* drive = Subcommand(app, "drive", "the drives of the image");
  // drive does nothing alone, so add or list must follow; share and reg are set up the same way.
  drive->require_subcommand(1);
  CLI::App* driveAdd = Subcommand(*drive, "add", "link a drive letter to a host folder (an installation medium)");
  std::string driveLetter;
  std::string driveHost;
  std::string driveType;
  bool driveReplace = false;
  driveAdd->add_option("LETTER", driveLetter, "the drive letter, D or D:")->required();
  driveAdd->add_option("HOSTPATH", driveHost, "the host folder the drive shows")->required();
  // When the option is left out driveType stays empty, and that empty text is what AddDrive
  // receives.
  driveAdd->add_option("--type", driveType, "hd, cdrom, floppy or network (default: keep the drive's type)")
      ->check(CLI::IsMember({"hd", "cdrom", "floppy", "network"}));
  driveAdd->add_flag("--force", driveReplace, "replace the drive's link (change the medium)");
  CLI::App* driveList = Subcommand(*drive, "list", "list the drives with their types and targets");
  bool driveJson = false;
  driveList->add_flag("--json", driveJson, "print the drives as JSON");

  // share
  CLI::App* share = Subcommand(app, "share", "the network shares of the image");
  share->require_subcommand(1);
  CLI::App* shareAdd = Subcommand(*share, "add", "make \\\\SERVER\\SHARE a host folder, optionally mapped to a drive");
  std::string shareName;
  std::string shareHost;
  std::string shareDrive;
  bool shareReplace = false;
  shareAdd->add_option("SHARE", shareName, "the share, \\\\SERVER\\SHARE")->required();
  shareAdd->add_option("HOSTPATH", shareHost, "the host folder the share shows")->required();
  CLI::Option* shareDriveOption =
      shareAdd->add_option("--drive", shareDrive, "also map this drive (N:) to the share, remembered in HKCU\\Network");
  shareAdd->add_flag("--force", shareReplace, "replace the share's link");

  // reg
  CLI::App* reg = Subcommand(app, "reg", "read and change the registry (KEY as HKLM\\..., HKCU\\..., "
                                         "HKEY_LOCAL_MACHINE\\... or HKEY_CURRENT_USER\\...; VALUE @ is the default value)");
  reg->require_subcommand(1);
  // The reg commands share these two texts. Only one of the commands is parsed in a run, so they
  // cannot overwrite each other's input.
  std::string regKey;
  std::string regValue;
  CLI::App* regQuery = Subcommand(*reg, "query", "show a key's values and subkeys, or one value");
  regQuery->add_option("KEY", regKey, "the key")->required();
  CLI::Option* queryValue = regQuery->add_option("VALUE", regValue, "only this value");
  CLI::App* regSet = Subcommand(*reg, "set", "set a value, creating the key when needed");
  std::string setType = "sz";
  std::vector<std::string> setData;
  regSet->add_option("KEY", regKey, "the key")->required();
  regSet->add_option("VALUE", regValue, "the value's name")->required();
  // DATA is not marked as required, so setData may stay empty. Several texts become several
  // entries, as multi_sz needs.
  regSet->add_option("DATA", setData,
                     "the data: text (sz, expand_sz; several texts for multi_sz), a number (dword, qword; "
                     "decimal or 0x...), hexadecimal bytes (binary, none: 01,ab,ff)");
  // Not checked while parsing; ParseValueType judges the name further down.
  regSet->add_option("--type", setType, "sz, expand_sz, multi_sz, dword, qword, binary or none (default sz)");
  CLI::App* regDelete = Subcommand(*reg, "delete", "delete a value, or a key that has no subkeys");
  regDelete->add_option("KEY", regKey, "the key")->required();
  // Leaving VALUE out means that the key itself is to go, so the option is kept to tell the two
  // requests apart.
  CLI::Option* deleteValue = regDelete->add_option("VALUE", regValue, "only this value");
  CLI::App* regExport = Subcommand(*reg, "export", "write a key and its subkeys in regedit's REGEDIT4 format");
  std::string exportFile;
  regExport->add_option("KEY", regKey, "the key")->required();
  CLI::Option* exportFileOption = regExport->add_option("-o,--output", exportFile, "the file (default: standard output)");

  // tools
  CLI::App* tools = Subcommand(app, "tools", "list the proofing tools registered on the image");
  bool toolsWide = false;
  // --json is stored straight into the listing, while its width can be set only after parsing,
  // from toolsWide.
  ToolsListing toolsListing;
  tools->add_flag("--wide", toolsWide, "one row per tool with the full paths, however wide");
  tools->add_flag("--json", toolsListing.json, "print the tools as JSON");

  lexcli::AddVersionFlags(app, "lexmachine");
  int exitCode = kExitOk;
  // This call fills the variables bound above, so nothing may rely on them earlier. When it
  // returns false the run is over, and exitCode holds the result.
  if (!lexcli::ParseProgramArguments(app, "lexmachine", argc, argv, kExitUsage, exitCode)) return exitCode;

  // init comes before an image is chosen: it makes its own, commits its own transaction and takes
  // no notice of --machine.
  if (init->parsed()) return Report(InitMachine(initFolder, initOptions));

  std::string imageError;
  // The commands below are handed no image and work on the one chosen here, so without it none of
  // them may run.
  if (!UseChosenImage(Given(machineOption, machine), imageError)) return Fail(kExitImageUnusable, imageError);
  // One command is a moment: each hive is read once (a change still looks
  // at the file first).
  platform::ReadHivesOnce(true);
  // 0 keeps the default view, in which HKLM\Software on a 64-bit image means the 32-bit programs'
  // part.
  const std::uint32_t viewAccess = view64 ? platform::KEY_WOW64_64KEY : 0;
  // Begun after the image is chosen and before a command runs, so that the command's registry
  // changes gather here until Committed writes them.
  platform::RegistryTransaction run;

  if (driveAdd->parsed()) return Report(Committed(run, AddDrive(driveLetter, driveHost, driveType, driveReplace)));
  // Listings, queries and exports go straight to Report, as they have nothing to commit.
  if (driveList->parsed()) return Report(ListDrives(driveJson));
  if (shareAdd->parsed()) {
    // Without --drive the last command-line text is passed as no value, and the share gets no
    // drive mapping.
    return Report(Committed(run, AddShare(shareName, shareHost, Given(shareDriveOption, shareDrive), shareReplace)));
  }
  // 80 columns whatever the terminal: the listing goes into logs and mails.
  toolsListing.width = toolsWide ? 0 : 80;
  // The last command without a KEY. Those below belong to reg and need the path parsed first.
  if (tools->parsed()) return Report(ListProofingTools(toolsListing));

  RegistryPath path;
  int code = kExitOk;
  // ParseKey has already printed the reason, so only the code is left to return.
  if (!ParseKey(regKey, path, code)) return code;
  if (regQuery->parsed()) return Report(QueryRegistry(path, AnsiGiven(queryValue, regValue), viewAccess));
  if (regDelete->parsed()) {
    return Report(Committed(run, DeleteRegistry(path, AnsiGiven(deleteValue, regValue), viewAccess)));
  }
  // The file name stays UTF-8, unlike the value names above, because it names a file on the host.
  if (regExport->parsed()) return Report(ExportRegistry(path, Given(exportFileOption, exportFile), viewAccess));
  std::uint32_t type = 0;
  // Only reg set gets this far. An unknown type ends it before any value is written.
  if (!ParseValueType(setType, type)) return Fail(kExitUsage, "unknown value type \"" + setType + "\"");
  std::vector<std::string> ansiData;
  // Each text is converted by itself, so the items of a multi_sz stay apart.
  for (const std::string& item : setData) ansiData.push_back(platform::AnsiFromUtf8(item));
  // VALUE is required for set, so the name is passed as plain text and not as an optional one.
  return Report(Committed(run, SetRegistryValue(path, platform::AnsiFromUtf8(regValue), type, ansiData, viewAccess)));
}
