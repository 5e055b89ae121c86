// What a kit may touch. A kit is data from a medium or a server; its file
// entries name destinations through the folder macros and its word keys name
// registry keys, and nothing in the kit itself keeps those inside the folders
// and keys they are meant for: z: shows the whole host, ".." climbs, a
// symbolic link on the medium points anywhere. These checks are pure
// functions of the texts and host paths they are given, so the run, the
// removal and `lexkit verify` judge a kit the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Where a resolved destination lies relative to its resolved folder.
enum class ConfinementVerdict {
  kInside,        // strictly below the folder
  kOutside,       // anywhere else (the folder itself included)
  kUnresolvable,  // a link that points nowhere or loops, or a level that cannot be looked at
};

// While one is alive on a thread, the checks there remember what each host
// folder resolved to, so that a kit's thousands of entries into one folder
// look at its levels once and each entry at its own last level only. For
// one pass over a kit, during which its folders do not change; passes nest
// (the outermost one keeps the memory).
class ConfinementPass {
 public:
  ConfinementPass();
  ~ConfinementPass();
  ConfinementPass(const ConfinementPass&) = delete;
  ConfinementPass& operator=(const ConfinementPass&) = delete;

 private:
  bool owner_ = false;
};

// The pass open on this thread, as a number no earlier pass had; 0 when none
// is open. What a check remembers for the length of one pass is keyed by it.
std::uint64_t CurrentConfinementPass();

// Judges the host path `hostDest` against the host folder `hostFolder`, both
// absolute, after following every symbolic link of the parts that exist; the
// levels that do not exist yet compare without regard to letter case, as the
// image's names do. The folder need not exist (installation makes it).
ConfinementVerdict DestinationConfinement(const std::string& hostDest, const std::string& hostFolder);

// The folder macro that a destination pattern installs into: "TOOLDIR",
// "WORDDIR" or "TEMPLATEDIR" when the pattern begins with it (marker macros
// such as %HELPDIR%, which expand to nothing, may come first); empty
// otherwise, also for %SRCDIR%, which is the medium.
std::string DestinationFolderMacro(const std::string& pattern);

// Why the destination pattern of the entry `name` cannot stay in its folder,
// judged on the text alone: no folder macro, a ".." level, a second drive or
// folder macro, a character Windows forbids in names. Empty when the text is
// fine.
std::string DestinationPatternProblem(const std::string& pattern, const std::string& name);

// Why a source name does not stay inside the source folder or cannot be a
// file name there: empty, absolute, with a drive, a ".." level, a control
// character. Empty when the name is fine.
std::string SourceNameCheck(const std::string& name);

// Why the host file `hostSource` cannot be read as a source of the medium at
// the host folder `hostMedium`: it resolves outside the medium (a symbolic
// link leaving it) or is not a regular file (a named pipe, a device, a
// folder). Empty when it is fine or does not exist (a missing file is a
// missing disk, not a hostile one). Never opens the file, so a named pipe
// cannot block.
std::string SourceFileCheck(const std::string& hostSource, const std::string& hostMedium);

// Why a word key's path (hive name first, as the kit stores it) addresses
// something other than a key below SOFTWARE of HKEY_LOCAL_MACHINE or
// HKEY_CURRENT_USER that a proofing tool may own: another hive, a path with
// "SOFTWARE" further down (HKEY_LOCAL_MACHINE\SYSTEM\...\SOFTWARE), the
// platform's own configuration (SOFTWARE\Wine and the views that lead to it,
// SOFTWARE\Microsoft, where Windows and Wine keep theirs, such as the
// programs started at every logon),
// empty levels. A path without "SOFTWARE" is relative to the proofing-tools
// root and fine. Empty when the path is fine.
std::string WordKeyConfinement(const std::string& keyPath);
// The same for a path already upper-cased with the code page (a caller that
// needs the upper-cased path too makes it once).
std::string WordKeyConfinementOfUpper(std::string_view upper);

// Why a word key's engine or dictionary name, which registration puts after
// the shared proofing folder, would name a file outside that folder: a ".."
// level, an absolute path, a drive. `namedValue` says the key is a
// Morphologic or language key, whose engine field names a value, not a file.
// Empty names are fine. Empty when both are fine.
std::string WordKeyFileNames(const std::string& engine, const std::string& dictionary, bool namedValue);
