/*
 * Gathers what a run does to files, shortcuts and the registry, and turns it into a summary, a
 * plan, JSON, log lines and a progress line. The engine asks WillChangeFile before an effect and
 * reports to DidChangeFile after it, while registry changes arrive through OnRegistryChange from
 * construction until Finish. Both paths feed the same counters and lists, from which the report
 * methods read. In a dry run the Will methods answer false, and m_seen remembers what the refused
 * effects would have left, so that SeesFile can answer later questions consistently.
 */
#include "setup/app/run_report.h"

#include <time.h>

#include <fstream>
#include <iterator>

#include "platform/files/host_path_map.h"
#include "platform/text/ansi.h"
#include "platform/win_types.h"
#include "setup/engine/install_space.h"

namespace {

// Redrawn at most ten times a second.
constexpr std::uint64_t kProgressIntervalNanos = 100'000'000;

// The monotonic clock is not moved by changes to the time of day, so the unsigned differences
// taken in ShowProgress cannot wrap.
std::uint64_t NowNanos() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
}

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// new kind; the final return covers a value outside the enum.
const char* ActionName(FileAction::Kind kind) {
  switch (kind) {
    case FileAction::Kind::kCopy: return "copy";
    case FileAction::Kind::kAppend: return "append";
    case FileAction::Kind::kMoveAside: return "move-aside";
    case FileAction::Kind::kRestore: return "restore";
    case FileAction::Kind::kDelete: return "delete";
  }
  return "copy";
}

const char* ChangeName(platform::RegistryChange::Kind kind) {
  switch (kind) {
    case platform::RegistryChange::Kind::kKeyCreated: return "create-key";
    case platform::RegistryChange::Kind::kValueSet: return "set";
    case platform::RegistryChange::Kind::kValueDeleted: return "delete-value";
    case platform::RegistryChange::Kind::kKeyDeleted: return "delete-key";
  }
  return "set";
}

std::string Utf8(const std::string& ansi) { return platform::Utf8FromAnsi(ansi); }

// The bytes of the file a Windows path names on the image; empty when it
// names none.
std::string HostFileContent(const std::string& windowsPath) {
  platform::HostPath mapped;
  if (platform::MapWindowsPath(windowsPath, mapped) != platform::ERROR_SUCCESS || !mapped.exists) return {};
  std::ifstream in(mapped.host, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A copy that replaces a file reads "copy D:\A.DLL -> C:\A.DLL (1200 bytes, replaces a file)".
// Deletions and restores carry no size, and an empty source drops the arrow.
std::string FileLine(const FileAction& action) {
  std::string line = ActionName(action.kind);
  if (!action.source.empty()) line += " " + Utf8(action.source) + " ->";
  line += " " + Utf8(action.dest);
  if (action.kind != FileAction::Kind::kDelete && action.kind != FileAction::Kind::kRestore) {
    line += " (" + std::to_string(action.size) + " bytes" + (action.replaces ? ", replaces a file" : "") + ")";
  }
  return line;
}

// A value set reads: set KEY "name" = data. A deleted value stops after the quoted name, and
// actions on whole keys stop after the key.
std::string KeyLine(const platform::RegistryChange& change) {
  std::string line = std::string(ChangeName(change.kind)) + " " + Utf8(change.key);
  if (change.kind == platform::RegistryChange::Kind::kValueSet ||
      change.kind == platform::RegistryChange::Kind::kValueDeleted) {
    line += " \"" + Utf8(change.value) + "\"";
  }
  if (change.kind == platform::RegistryChange::Kind::kValueSet) line += " = " + Utf8(change.data);
  return line;
}

// A unit is used only from ten of it upwards, which keeps at least two digits despite the
// truncating division: 10239 gives "10239 B", 10240 gives "10 KiB" and 10485760 gives "10 MiB".
std::string Bytes(std::uint64_t bytes) {
  if (bytes < 10 * 1024) return std::to_string(bytes) + " B";
  if (bytes < 10 * 1024 * 1024) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

}  // namespace

RunReport::RunReport(const Options& options) : m_options(options), m_startNanos(NowNanos()) {
  if (m_options.dryRun) platform::HoldRegistryWrites(true);
  platform::SetRegistryChangeObserver(this);
}

RunReport::~RunReport() { Finish(); }

void RunReport::Finish() {
  EndProgress();
  // Finish may run by hand and again from the destructor. Without this flag the second run would
  // detach an observer that another report had attached in the meantime.
  if (m_finished) return;
  m_finished = true;
  platform::SetRegistryChangeObserver(nullptr);
  if (m_options.dryRun) platform::HoldRegistryWrites(false);
}

// The old bytes have to be read here, since after the copy they are gone; DidChangeFile compares
// them with the new ones. The answer tells the engine whether to carry out the effect.
bool RunReport::WillChangeFile(const FileAction& action) {
  m_replacedContent.clear();
  if (m_options.judgeChanges && action.replaces && action.kind == FileAction::Kind::kCopy) {
    m_replacedContent = HostFileContent(action.dest);
  }
  return !m_options.dryRun;
}

void RunReport::DidChangeFile(const FileAction& action, bool done) {
  if (!done) return;
  // Once a change is known the files are not read again. Otherwise an action counts as a change
  // unless it is a judged copy over an existing file that left the same bytes; an append or a
  // deletion counts without any comparison.
  if (!m_options.dryRun && !m_changed) {
    m_changed = !(m_options.judgeChanges && action.replaces && action.kind == FileAction::Kind::kCopy &&
                  HostFileContent(action.dest) == m_replacedContent);
  }
  // Kept only in a dry run, as SeesFile takes an empty map to mean that the disk itself has the
  // answer.
  if (m_options.dryRun) NoteSeen(action);
  m_files.push_back(action);
  if (action.kind == FileAction::Kind::kCopy || action.kind == FileAction::Kind::kAppend) {
    ++m_written;
    m_bytes += action.size;
  } else if (action.kind == FileAction::Kind::kDelete) {
    ++m_deleted;
  }
  if (m_options.log) Log("file " + FileLine(action));  // a line per file is made only to be written
  ShowProgress(action.dest, false);
}

bool RunReport::SeesFile(const std::string& dest, bool onDisk) const {
  if (m_seen.empty()) return onDisk;  // a real run sees what is on disk
  // Paths are looked up in upper case because Windows paths ignore case: after a planned deletion
  // of C:\A.DLL, asking for c:\a.dll gives false even if the file is on disk. A path without an
  // entry keeps the caller's answer.
  const auto seen = m_seen.find(platform::AnsiToUpper(dest));
  return seen == m_seen.end() ? onDisk : seen->second;
}

void RunReport::NoteSeen(const FileAction& action) {
  switch (action.kind) {
    case FileAction::Kind::kCopy:
    case FileAction::Kind::kAppend:
      m_seen[platform::AnsiToUpper(action.dest)] = true;
      break;
    // A move touches two paths, so both are noted: the source is gone and the destination exists.
    case FileAction::Kind::kMoveAside:
    case FileAction::Kind::kRestore:
      m_seen[platform::AnsiToUpper(action.source)] = false;
      m_seen[platform::AnsiToUpper(action.dest)] = true;
      break;
    case FileAction::Kind::kDelete:
      m_seen[platform::AnsiToUpper(action.dest)] = false;
      break;
  }
}

bool RunReport::WillChangeShortcut(const std::string& target, bool remove) {
  // The shortcut is made again over itself by every installation; only its
  // removal changes the image.
  if (!m_options.dryRun && remove) m_changed = true;
  // The target is converted to UTF-8 here, so PlanText and ActionsJson can use the stored line as
  // it is.
  m_shortcuts.push_back(std::string(remove ? "remove " : "make ") + Utf8(target));
  Log("shortcut " + m_shortcuts.back());
  return !m_options.dryRun;
}

void RunReport::OnRegistryChange(platform::RegistryChange&& change) {
  if (!m_options.dryRun && change.changed) m_changed = true;
  // A created key is counted in neither total; it appears only in the log and in a dry run's list.
  if (change.kind == platform::RegistryChange::Kind::kValueSet) ++m_valuesSet;
  if (change.kind == platform::RegistryChange::Kind::kValueDeleted ||
      change.kind == platform::RegistryChange::Kind::kKeyDeleted) {
    ++m_registryDeleted;
  }
  // The log line has to be made before the change is moved into m_keys, which empties its strings.
  if (m_options.log) Log("key " + KeyLine(change));
  if (m_options.dryRun) m_keys.push_back(std::move(change));
}

bool RunReport::WantsChangeText() const { return m_options.dryRun || m_options.log != nullptr; }

std::size_t RunReport::Registrations(bool install) const { return install ? m_valuesSet : m_registryDeleted; }

std::string RunReport::Summary(bool install, const std::string& source, const std::string& image) const {
  std::string line = std::string(m_options.dryRun ? (install ? "would install" : "would remove")
                                                  : (install ? "installed" : "removed")) +
                     (install ? " the kit from " + source + " into " : " the kit of " + source + " from ") + image +
                     ": ";
  if (install) {
    line += std::to_string(m_written) + (m_written == 1 ? " file (" : " files (") + Bytes(m_bytes) + ")";
  } else {
    line += std::to_string(m_deleted) + (m_deleted == 1 ? " file" : " files") + " deleted";
  }
  const std::size_t registrations = Registrations(install);
  line += ", " + std::to_string(registrations) + (registrations == 1 ? " registration" : " registrations");
  return line;
}

std::vector<RunReport::DriveSpace> RunReport::SpaceByDrive() const {
  std::map<std::string, std::uint64_t> needed;
  for (const FileAction& action : m_files) {
    if (action.kind != FileAction::Kind::kCopy && action.kind != FileAction::Kind::kAppend) continue;
    // A destination without a drive letter, such as \\server\share, has no drive to be charged to
    // and is left out.
    if (action.dest.size() < 3 || action.dest[1] != ':') continue;
    needed[platform::AnsiToUpper(action.dest.substr(0, 3))] += action.size;
  }
  std::vector<DriveSpace> drives;
  for (const auto& [drive, bytes] : needed) drives.push_back({drive, bytes, GetDriveFreeSpace(drive)});
  return drives;
}

std::string RunReport::PlanText() const {
  std::string text;
  for (const DriveSpace& drive : SpaceByDrive()) {
    text += "space " + drive.drive + " needs " + std::to_string(drive.needed) + " bytes, " +
            std::to_string(drive.free) + " free" + (drive.needed > drive.free ? " (not enough)" : "") + "\n";
  }
  for (const FileAction& action : m_files) text += "file " + FileLine(action) + "\n";
  // m_keys is filled only in a dry run, so after a real run the text has no key lines.
  for (const platform::RegistryChange& change : m_keys) text += "key " + KeyLine(change) + "\n";
  for (const std::string& shortcut : m_shortcuts) text += "shortcut " + shortcut + "\n";
  return text;
}

// The ordered type keeps the fields in the order they are set here. Each list starts as array(),
// so an empty one is written as [] and not as null. Texts are converted with Utf8 because the
// library rejects invalid UTF-8 when it writes the result.
nlohmann::ordered_json RunReport::ActionsJson() const {
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const FileAction& action : m_files) {
    nlohmann::ordered_json file;
    file["action"] = ActionName(action.kind);
    if (!action.source.empty()) file["source"] = Utf8(action.source);
    file["destination"] = Utf8(action.dest);
    file["size"] = action.size;
    file["replaces"] = action.replaces;
    files.push_back(std::move(file));
  }
  nlohmann::ordered_json keys = nlohmann::ordered_json::array();
  for (const platform::RegistryChange& change : m_keys) {
    nlohmann::ordered_json key;
    key["action"] = ChangeName(change.kind);
    key["key"] = Utf8(change.key);
    if (change.kind == platform::RegistryChange::Kind::kValueSet ||
        change.kind == platform::RegistryChange::Kind::kValueDeleted) {
      key["value"] = Utf8(change.value);
    }
    if (change.kind == platform::RegistryChange::Kind::kValueSet) key["data"] = Utf8(change.data);
    keys.push_back(std::move(key));
  }
  nlohmann::ordered_json space = nlohmann::ordered_json::array();
  for (const DriveSpace& drive : SpaceByDrive()) {
    space.push_back({{"drive", drive.drive}, {"needed", drive.needed}, {"free", drive.free}});
  }
  nlohmann::ordered_json result;
  result["space"] = std::move(space);
  result["fileActions"] = std::move(files);
  result["registryActions"] = std::move(keys);
  result["shortcuts"] = m_shortcuts;
  return result;
}

void RunReport::Log(const std::string& line) {
  if (!m_options.log) return;
  std::fputs((line + "\n").c_str(), m_options.log);
}

void RunReport::ShowProgress(const std::string& current, bool force) {
  if (!m_options.progress) return;
  const std::uint64_t now = NowNanos();
  // The first line is drawn at once, later ones only after the interval: with a draw at 0 ms, a
  // call at 60 ms is dropped and one at 100 ms is drawn.
  if (!force && m_progressShown && now - m_lastDrawNanos < kProgressIntervalNanos) return;
  m_lastDrawNanos = now;
  const double seconds = static_cast<double>(now - m_startNanos) / 1e9;
  // In the first 10 ms the rate is given as 0, since dividing by a tiny time would show a
  // meaningless peak. Later it is the average since the start: 5 MiB after 2 seconds is 2621440
  // bytes, shown as "2560 KiB/s".
  const auto rate = static_cast<std::uint64_t>(seconds > 0.01 ? static_cast<double>(m_bytes) / seconds : 0.0);
  std::string name = Utf8(current);
  const std::size_t slash = name.find_last_of('\\');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  // The carriage return and the erase sequence clear the previous text in place. No newline
  // follows, so the flush is needed to make the line appear.
  std::fprintf(m_options.progress, "\r\033[K%s, %zu files, %s/s, %s", Bytes(m_bytes).c_str(), m_written,
               Bytes(rate).c_str(), name.c_str());
  std::fflush(m_options.progress);
  m_progressShown = true;
}

void RunReport::EndProgress() {
  if (!m_options.progress || !m_progressShown) return;
  std::fputs("\r\033[K", m_options.progress);
  std::fflush(m_options.progress);
  // With the flag cleared, the next ShowProgress draws at once instead of waiting for the
  // interval.
  m_progressShown = false;
}
