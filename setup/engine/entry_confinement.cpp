#include "setup/engine/entry_confinement.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/files/host_path_map.h"
#include "platform/files/windows_path.h"
#include "platform/text/ansi.h"
#include "platform/win_types.h"
#include "proofreg/named_value.h"
#include "setup/engine/folder_name_index.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/kit_confinement.h"
#include "setup/engine/run_context.h"
#include "setup/engine/source_lookup.h"
#include "setup/kit/path_text.h"
#include "setup/kit/setup_file.h"
#include "setup/kit/setup_word_key.h"

namespace {

std::string Utf8(const std::string& ansi) { return platform::Utf8FromAnsi(ansi); }

EntryVerdict Refused(std::string reason) { return {EntryCheck::kRefused, std::move(reason)}; }
EntryVerdict Invalid(std::string reason) { return {EntryCheck::kInvalidDestination, std::move(reason)}; }

std::string WhyNotMapped(long error) {
  switch (error) {
    case platform::ERROR_INVALID_NAME:
      return "a name holds a character that Windows forbids";
    case platform::ERROR_PATH_NOT_FOUND:
      return "the machine has no such drive";
    case platform::ERROR_NOT_READY:
      return "the drive's link leads nowhere";
    case platform::ERROR_BAD_NETPATH:
      return "the network server is not there";
    case platform::ERROR_BAD_NET_NAME:
      return "the network share is not there";
    default:
      return "it cannot be found on the machine (error " + std::to_string(error) + ")";
  }
}

std::string FolderOf(RunContext& run, const std::string& macro) {
  std::string folder;
  if (macro == "TOOLDIR") {
    GetToolDir(run, folder);
  } else if (macro == "WORDDIR") {
    GetWordDir(run, folder);
  } else {
    GetTemplateDir(run, folder);
  }
  return folder;
}

// The host path of a destination whose folder exists, found as the copy
// finds it: through the folder name index, which reads a folder of
// thousands of installed files once rather than once per entry.
bool LocateThroughIndex(const platform::WindowsPath& dest, std::string& host) {
  if (dest.components.empty()) return false;
  const std::string& name = dest.components.back();
  std::string folder;
  std::string onDisk;
  if (!FolderNameIndex::Destinations().Locate(FolderWithBackslash(dest.Full()), name, folder, onDisk)) return false;
  host = folder + "/" + (onDisk.empty() ? Utf8(name) : onDisk);
  return true;
}

std::string EnsureTrailingBackslashCopy(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

// The folder of a macro, looked up once for a run of entries into it (a
// kit's entries nearly all name one or two folders), within one pass over
// the kit: the next pass (after an installation made the folder) looks again.
long MapFolder(const std::string& folder, platform::HostPath& mapped) {
  thread_local std::string lastFolder;
  thread_local platform::HostPath lastMapped;
  thread_local long lastError = -1;
  thread_local std::uint64_t lastPass = 0;
  const std::uint64_t pass = CurrentConfinementPass();
  if (folder != lastFolder || lastError < 0 || pass == 0 || pass != lastPass) {
    lastError = platform::MapWindowsPath(folder, lastMapped);
    lastFolder = folder;
    lastPass = pass;
  }
  mapped = lastMapped;
  return lastError;
}

// A name that stays one level in its folder whatever the checks look at:
// not empty, "." or "..", no separator, no macro sign, nothing Windows
// forbids in names, plain ASCII.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    switch (c) {
      case ':': case '*': case '?': case '"': case '<': case '>': case '|': case '\\': case '/': case '%':
        return false;
      default:
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 0x80) return false;
    }
  }
  return true;
}

// A destination that is a folder macro alone ("%TOOLDIR%", the entry's name
// going into the folder) which one pass has judged fine for a plain name:
// every other plain name into it is judged the same way, except for what
// lies at the name itself, and folders do not change while a pass runs.
struct JudgedMacroFolder {
  std::string pattern;
  std::string folder;        // its Windows folder
  bool folderThere = false;  // when judged; a folder not there has no names
};

std::vector<JudgedMacroFolder>& JudgedFolders() {
  thread_local std::vector<JudgedMacroFolder> judged;
  thread_local std::uint64_t judgedInPass = 0;
  if (judgedInPass != CurrentConfinementPass()) {
    judged.clear();
    judgedInPass = CurrentConfinementPass();
  }
  return judged;
}

// True when the entry is fine by what the pass judged before: a plain name
// into a judged folder, not there or a regular file itself.
bool FineLikeJudged(const CSetupFile& file) {
  if (CurrentConfinementPass() == 0 || !IsPlainFileName(file.GetName())) return false;
  for (const JudgedMacroFolder& judged : JudgedFolders()) {
    if (judged.pattern != file.GetDestination()) continue;
    if (!judged.folderThere) return true;
    LocatedName found;
    return FolderNameIndex::Destinations().Locate(judged.folder, file.GetName(), found) &&
           (found.onDisk.empty() || found.plainFile);
  }
  return false;
}

void RememberJudged(const CSetupFile& file, const std::string& macro, const std::string& folder, bool folderThere) {
  if (CurrentConfinementPass() == 0 || !IsPlainFileName(file.GetName())) return;
  if (file.GetDestination() != "%" + macro + "%") return;
  for (const JudgedMacroFolder& judged : JudgedFolders()) {
    if (judged.pattern == file.GetDestination()) return;
  }
  JudgedFolders().push_back({file.GetDestination(), folder, folderThere});
}

}  // namespace

EntryVerdict CheckEntryDestination(RunContext& run, const CSetupFile& file) {
  const std::string& pattern = file.GetDestination();
  if (pattern.empty()) return Invalid("has no destination");
  if (FineLikeJudged(file)) return {};
  std::string dest;
  file.GetDestPath(dest);
  const std::string macro = DestinationFolderMacro(pattern);
  if (macro.empty()) {
    return Refused("destination \"" + Utf8(pattern) + "\" " + DestinationPatternProblem(pattern, file.GetName()));
  }
  platform::WindowsPath parsed;
  const long parseError = platform::ParseWindowsPath(dest, "", parsed);
  if (parseError != platform::ERROR_SUCCESS) {
    return Invalid("destination " + Utf8(dest) + " is not a valid path: " + WhyNotMapped(parseError));
  }
  const std::string problem = DestinationPatternProblem(pattern, file.GetName());
  if (!problem.empty()) return Refused("destination \"" + Utf8(pattern) + "\" " + problem);
  const std::string folder = FolderOf(run, macro);
  platform::HostPath hostFolder;
  long error = MapFolder(folder, hostFolder);
  if (error != platform::ERROR_SUCCESS) {
    return Invalid("the folder %" + macro + "% (" + Utf8(folder) + ") is not on this machine: " +
                   WhyNotMapped(error));
  }
  platform::HostPath hostDest;
  // Into a folder that is not there yet: the name is not there either.
  const bool directlyInMissingFolder =
      !hostFolder.exists && parsed.components.size() == hostFolder.windows.components.size() + 1 &&
      platform::AnsiEqualNoCase(FolderWithBackslash(parsed.Full()),
                                EnsureTrailingBackslashCopy(hostFolder.windows.Full()));
  if (directlyInMissingFolder) {
    hostDest.host = hostFolder.host + "/" + Utf8(parsed.components.back());
  } else if (!LocateThroughIndex(parsed, hostDest.host)) {
    error = platform::MapWindowsPath(dest, hostDest);
    if (error != platform::ERROR_SUCCESS) {
      return Invalid("destination " + Utf8(dest) + " is not on this machine: " + WhyNotMapped(error));
    }
  }
  switch (DestinationConfinement(hostDest.host, hostFolder.host)) {
    case ConfinementVerdict::kInside:
      RememberJudged(file, macro, folder, hostFolder.exists);
      return {};
    case ConfinementVerdict::kOutside:
      return Refused("destination " + Utf8(dest) + " leaves its folder %" + macro + "% (" + Utf8(folder) +
                     "): on the host it is " + hostDest.host + ", outside " + hostFolder.host);
    case ConfinementVerdict::kUnresolvable:
      break;
  }
  return Invalid("destination " + Utf8(dest) + " cannot be followed on the host (" + hostDest.host +
                 "): a link on the way leads nowhere or loops");
}

EntryVerdict CheckEntrySourceName(const CSetupFile& file) {
  const std::string problem = SourceNameCheck(file.GetName());
  return problem.empty() ? EntryVerdict{} : Refused(problem);
}

EntryVerdict CheckEntrySource(const RunContext& run, const CSetupFile& file) {
  EntryVerdict name = CheckEntrySourceName(file);
  if (!name.Fine()) return name;
  std::string sourceDir;
  GetSourceDir(run, sourceDir);
  // A plain file of a plain name in the source folder itself is found
  // there as the copy finds it, without making its path.
  LocatedName found;
  if (IsPlainFileName(file.GetName()) &&
      FolderNameIndex::Sources().Locate(EnsureTrailingBackslashCopy(sourceDir), file.GetName(), found) &&
      found.plainFile) {
    return {};
  }
  std::string source;
  file.GetSourcePath(source);
  // The file the copy opens: the plain name, else the compressed one
  // (README.TX_).
  std::string foundAs;
  if (!LocateHostSource(source, found, &foundAs)) return {};
  // A regular file that is no link, listed in the source folder itself, is
  // on the medium: the listing has told what looking at it would.
  if (found.plainFile && FolderWithBackslash(source) == EnsureTrailingBackslashCopy(sourceDir)) return {};
  std::string medium;
  if (!FindHostSourceFolder(sourceDir, medium)) return {};
  const std::string problem = SourceFileCheck(found.folder->Host() + "/" + found.onDisk, medium);
  if (!problem.empty()) return Refused("source " + Utf8(foundAs) + " " + problem);
  return {};
}

EntryVerdict CheckWordKey(const CSetupWordKey& key) {
  // Upper-cased once for both checks, into a buffer kept for the next key
  // (a kit may hold thousands).
  thread_local std::string upper;
  platform::AnsiToUpperInto(key.GetKey(), upper);
  std::string problem = WordKeyConfinementOfUpper(upper);
  if (problem.empty()) {
    // Whether the key names a value (its engine field naming no file)
    // matters only when the names do not pass as file names.
    problem = WordKeyFileNames(key.GetEngine(), key.GetDictionary(), false);
    if (!problem.empty() && IsNamedValueKey(upper)) {
      problem = WordKeyFileNames(key.GetEngine(), key.GetDictionary(), true);
    }
  }
  if (problem.empty()) return {};
  return Refused("registry key " + Utf8(key.GetKey()) + " " + Utf8(problem));
}
