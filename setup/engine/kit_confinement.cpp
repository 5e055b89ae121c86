#include "setup/engine/kit_confinement.h"

#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/ansi.h"

namespace {

constexpr const char* kFolderMacros[] = {"TOOLDIR", "WORDDIR", "TEMPLATEDIR"};

bool IsFolderMacro(const std::string& name) {
  for (const char* macro : kFolderMacros) {
    if (name == macro) return true;
  }
  return false;
}

bool IsKnownMacro(const std::string& name) { return name == "SRCDIR" || IsFolderMacro(name); }

std::vector<std::string> SplitOn(const std::string& text, const char* separators) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (std::string_view(separators).find(c) != std::string_view::npos) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// A host path that exists up to some level, with the rest not there yet.
struct ResolvedHostPath {
  std::string existing;           // after realpath
  std::vector<std::string> tail;  // levels below `existing` that do not exist
};

bool RealPath(const std::string& path, std::string& real) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) return false;
  real = buffer;
  return true;
}

// What one level of a host path is, once the levels above it are resolved.
enum class LevelState { kThere, kMissing, kBroken };

struct ResolvedLevel {
  LevelState state = LevelState::kMissing;
  std::string real;  // the level after following its link, when there
};

// `level` below the resolved folder `parentReal`: looked at without following
// it, and followed (all the way, by realpath) only when it is a link.
ResolvedLevel ResolveLevel(const std::string& parentReal, const std::string& level) {
  ResolvedLevel resolved;
  const std::string candidate = (parentReal == "/" ? "" : parentReal) + "/" + level;
  struct stat info {};
  if (::lstat(candidate.c_str(), &info) != 0) {
    resolved.state = errno == ENOENT || errno == ENOTDIR ? LevelState::kMissing : LevelState::kBroken;
    return resolved;
  }
  if (!S_ISLNK(info.st_mode)) {
    resolved.state = LevelState::kThere;
    resolved.real = candidate;
    return resolved;
  }
  resolved.state = RealPath(candidate, resolved.real) ? LevelState::kThere : LevelState::kBroken;
  return resolved;
}

// Follows the links of the longest part of `path` that exists, level by
// level from the root (each level looked at once, not the whole prefix again
// for every missing level). False when a level exists but cannot be resolved
// (a dangling or looping link, a folder that cannot be searched), or when the
// path climbs with "..".
bool ResolveLevels(const std::string& path, ResolvedHostPath& resolved) {
  if (path.empty() || path.front() != '/') return false;
  std::vector<std::string> levels;
  for (const std::string& level : SplitOn(path, "/")) {
    if (level == "..") return false;
    if (!level.empty() && level != ".") levels.push_back(level);
  }
  resolved.existing = "/";
  resolved.tail.clear();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const ResolvedLevel level = ResolveLevel(resolved.existing, levels[i]);
    if (level.state == LevelState::kBroken) return false;
    if (level.state == LevelState::kMissing) {
      resolved.tail.assign(levels.begin() + static_cast<std::ptrdiff_t>(i), levels.end());
      return true;
    }
    resolved.existing = level.real;
  }
  return true;
}

// A folder as ResolveLevels found it.
struct ResolvedFolder {
  bool ok = false;
  ResolvedHostPath path;
};

// The folders resolved while a ConfinementPass is open on this thread, by
// their host path as given.
thread_local std::unordered_map<std::string, ResolvedFolder>* t_passFolders = nullptr;
thread_local std::uint64_t t_passNumber = 0;
std::atomic<std::uint64_t> g_passesOpened{0};

const ResolvedFolder& PassFolder(const std::string& folder) {
  const auto known = t_passFolders->find(folder);
  if (known != t_passFolders->end()) return known->second;
  ResolvedFolder resolved;
  resolved.ok = ResolveLevels(folder, resolved.path);
  return t_passFolders->emplace(folder, std::move(resolved)).first->second;
}

// `path` split into its folder and a last level that is a plain name.
bool SplitLastLevel(const std::string& path, std::string& folder, std::string& last) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  last = path.substr(slash + 1);
  if (last.empty() || last == "." || last == "..") return false;
  folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  return true;
}

// ResolveLevels; while a pass is open, the folder part comes from the pass
// and only the last level is looked at.
bool ResolveHostPath(const std::string& path, ResolvedHostPath& resolved) {
  std::string folder;
  std::string last;
  if (t_passFolders == nullptr || path.empty() || path.front() != '/' || !SplitLastLevel(path, folder, last)) {
    return ResolveLevels(path, resolved);
  }
  const ResolvedFolder& parent = PassFolder(folder);
  if (!parent.ok) return false;
  resolved = parent.path;
  if (!resolved.tail.empty()) {
    resolved.tail.push_back(last);
    return true;
  }
  const ResolvedLevel level = ResolveLevel(resolved.existing, last);
  if (level.state == LevelState::kBroken) return false;
  if (level.state == LevelState::kMissing) {
    resolved.tail.push_back(last);
  } else {
    resolved.existing = level.real;
  }
  return true;
}

// The whole of `path` with its links followed; false when a level is missing
// or leads nowhere.
bool ResolveExisting(const std::string& path, std::string& real) {
  ResolvedHostPath resolved;
  if (!ResolveHostPath(path, resolved) || !resolved.tail.empty()) return false;
  real = resolved.existing;
  return true;
}

bool IsBelow(const std::string& path, const std::string& folder) {
  if (folder == "/") return path.size() > 1;
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
  return platform::AnsiEqualNoCase(platform::AnsiFromUtf8(a), platform::AnsiFromUtf8(b));
}

bool HasForbiddenCharacter(std::string_view level) {
  for (const unsigned char c : level) {
    switch (c) {
      case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return true;
      default:
        if (c < 32) return true;
    }
  }
  return false;
}

// The problem of one level of a path below its folder, or empty.
std::string LevelProblem(const std::string& level) {
  if (level == "..") return "climbs out of its folder with \"..\"";
  if (HasForbiddenCharacter(level)) return "holds a character that Windows forbids in names";
  return std::string();
}

// The pattern's macro spans, as the expansion finds them: '%' up to the next
// '%', or a lone '%'.
struct MacroSpan {
  std::size_t start = 0;
  std::size_t end = 0;  // index of the closing '%', or `start` for a lone one
  std::string name;
};

bool NextMacro(const std::string& text, std::size_t from, MacroSpan& span) {
  const std::size_t first = text.find('%', from);
  if (first == std::string::npos) return false;
  const std::size_t second = text.find('%', first + 1);
  span.start = first;
  span.end = second == std::string::npos ? first : second;
  span.name = span.end > span.start ? text.substr(first + 1, span.end - first - 1) : std::string();
  return true;
}

}  // namespace

ConfinementPass::ConfinementPass() {
  if (t_passFolders == nullptr) {
    t_passFolders = new std::unordered_map<std::string, ResolvedFolder>();
    t_passNumber = ++g_passesOpened;
    owner_ = true;
  }
}

ConfinementPass::~ConfinementPass() {
  if (!owner_) return;
  delete t_passFolders;
  t_passFolders = nullptr;
  t_passNumber = 0;
}

std::uint64_t CurrentConfinementPass() { return t_passNumber; }

ConfinementVerdict DestinationConfinement(const std::string& hostDest, const std::string& hostFolder) {
  ResolvedHostPath dest;
  ResolvedHostPath folder;
  if (!ResolveHostPath(hostDest, dest) || !ResolveHostPath(hostFolder, folder)) {
    return ConfinementVerdict::kUnresolvable;
  }
  if (folder.tail.empty()) {
    const bool inside = (dest.existing == folder.existing && !dest.tail.empty()) ||
                        IsBelow(dest.existing, folder.existing);
    return inside ? ConfinementVerdict::kInside : ConfinementVerdict::kOutside;
  }
  // The folder is not made yet: the destination must lead through the same
  // existing level and then through the folder's missing levels.
  if (dest.existing != folder.existing || dest.tail.size() <= folder.tail.size()) {
    return ConfinementVerdict::kOutside;
  }
  for (std::size_t i = 0; i < folder.tail.size(); ++i) {
    if (!SameNameNoCase(dest.tail[i], folder.tail[i])) return ConfinementVerdict::kOutside;
  }
  return ConfinementVerdict::kInside;
}

std::string DestinationFolderMacro(const std::string& pattern) {
  std::size_t from = 0;
  MacroSpan span;
  while (NextMacro(pattern, from, span)) {
    if (span.start != from) return std::string();  // text before the folder
    if (IsFolderMacro(span.name)) return span.name;
    if (span.name == "SRCDIR") return std::string();
    from = span.end + 1;  // a marker that expands to nothing
  }
  return std::string();
}

std::string DestinationPatternProblem(const std::string& pattern, const std::string& name) {
  if (pattern.empty()) return "has no destination";
  if (DestinationFolderMacro(pattern).empty()) {
    return "does not begin with one of the folders %TOOLDIR%, %WORDDIR% or %TEMPLATEDIR%";
  }
  // The text after the folder macro, as the expansion leaves it.
  std::string rest = pattern;
  if (rest.back() == '%') rest += name;
  MacroSpan span;
  std::size_t from = 0;
  while (NextMacro(rest, from, span) && !IsFolderMacro(span.name)) from = span.end + 1;
  std::string below;
  from = span.end + 1;
  while (NextMacro(rest, from, span)) {
    if (IsKnownMacro(span.name)) return "names a second folder (%" + span.name + "%) after its first";
    below += rest.substr(from, span.start - from);
    from = span.end + 1;
  }
  below += rest.substr(from);
  for (const std::string& level : SplitOn(below, "\\/")) {
    const std::string problem = LevelProblem(level);
    if (!problem.empty()) return problem;
  }
  return std::string();
}

// The bytes that end a fine level: the separators, what Windows forbids in
// names, the control characters.
constexpr std::array<bool, 256> kNotInOneFineLevel = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 32; ++c) table[c] = true;
  for (const unsigned char c : std::string_view(":*?\"<>|\\/")) table[c] = true;
  return table;
}();

// A name of one level with nothing the checks below refuse: the common case,
// told without splitting the name.
bool IsOneFineLevel(const std::string& name) {
  if (name.empty() || (name.size() == 2 && name[0] == '.' && name[1] == '.')) return false;
  for (const char c : name) {
    if (kNotInOneFineLevel[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

std::string SourceNameCheck(const std::string& name) {
  if (IsOneFineLevel(name)) return std::string();
  if (name.empty()) return "has no source name";
  if (name.front() == '\\' || name.front() == '/') return "has an absolute source name";
  if (name.find(':') != std::string::npos) return "has a source name with a drive or a colon";
  // Level by level, looked at in place (every file entry and word key has one).
  for (std::string_view rest = name;;) {
    const std::size_t next = rest.find_first_of("\\/");
    const std::string_view level = rest.substr(0, next);
    if (level == "..") return "has a source name that climbs out of the source folder with \"..\"";
    if (HasForbiddenCharacter(level)) return "has a source name with a character that Windows forbids in names";
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + 1);
  }
  return std::string();
}

std::string SourceFileCheck(const std::string& hostSource, const std::string& hostMedium) {
  struct stat info {};
  if (::lstat(hostSource.c_str(), &info) != 0) return std::string();  // missing: another disk
  std::string real;
  std::string medium;
  if (!ResolveExisting(hostSource, real)) return "is a link on the medium that leads nowhere";
  if (!ResolveExisting(hostMedium, medium)) return "cannot be looked up on the medium";
  if (!IsBelow(real, medium)) return "is a link that leaves the medium (to " + real + ")";
  if (::stat(real.c_str(), &info) != 0) return "cannot be looked up on the medium";
  if (S_ISREG(info.st_mode)) return std::string();
  if (S_ISFIFO(info.st_mode)) return "is a named pipe, not a file";
  if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is a device, not a file";
  return "is not a regular file";
}

std::string WordKeyConfinement(const std::string& keyPath) {
  return WordKeyConfinementOfUpper(platform::AnsiToUpper(keyPath));
}

std::string WordKeyConfinementOfUpper(std::string_view upper) {
  const std::size_t backslash = upper.find('\\');
  const std::string_view hive = upper.substr(0, backslash);
  if (hive != "HKEY_LOCAL_MACHINE" && hive != "HKEY_CURRENT_USER") {
    return "is not below HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER";
  }
  if (backslash == std::string::npos) return "names the hive itself";
  // The levels below the hive, looked at in place in one pass (a kit may
  // hold thousands of keys): only the first two matter beyond being there.
  std::string_view first;
  std::string_view second;
  std::size_t levels = 0;
  for (std::size_t start = backslash + 1, at = start;; ++at) {
    if (at < upper.size() && upper[at] != '\\') continue;
    if (at == start) return "has an empty level";
    if (levels == 0) first = upper.substr(start, at - start);
    if (levels == 1) second = upper.substr(start, at - start);
    ++levels;
    if (at == upper.size()) break;
    start = at + 1;
  }
  // Below the proofing root unless SOFTWARE is named (as the first level,
  // most often).
  if (first != "SOFTWARE" && upper.find("SOFTWARE", backslash) == std::string::npos) return std::string();
  if (first != "SOFTWARE") return "names SOFTWARE below another key, not at the top of its hive";
  if (levels < 2) return "names SOFTWARE itself";
  // The platform keeps its own configuration there (drives, versions, the
  // 32-bit view that leads back to it, the classes and policies of every
  // program, the programs run at logon).
  static constexpr std::string_view kPlatformOwn[] = {"WINE", "WOW6432NODE", "CLASSES", "POLICIES", "MICROSOFT"};
  for (const std::string_view own : kPlatformOwn) {
    if (second == own) return "is the platform's own configuration (SOFTWARE\\" + std::string(second) + ")";
  }
  return std::string();
}

std::string WordKeyFileNames(const std::string& engine, const std::string& dictionary, bool namedValue) {
  const std::pair<const char*, const std::string*> names[] = {{"engine", &engine}, {"dictionary", &dictionary}};
  for (const auto& [what, name] : names) {
    if (name->empty() || (namedValue && name == &engine) || IsOneFineLevel(*name)) continue;
    const std::string problem = SourceNameCheck(*name);
    if (problem.empty()) continue;
    // "has a source name ..." reads here as the field's own name.
    return std::string(what[0] == 'e' ? "has an engine" : "has a dictionary") + " name \"" + *name +
           "\" that does not stay in the shared proofing folder";
  }
  return std::string();
}
