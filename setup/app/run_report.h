// What an unattended run did, or with a dry run would do: the engine's file
// and shortcut actions (setup/engine/run_observer.h) and the registry's
// changes, gathered in order. The same object serves lexinstall's summary
// line, its --json result, its --log file, its progress line and its
// --dry-run plan; in a dry run it refuses every file effect and holds the
// registry's writes, so the engine walks exactly as in a real run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/registry/registry_change_observer.h"
#include "setup/engine/run_observer.h"

class RunReport final : public RunObserver, public platform::RegistryChangeObserver {
 public:
  struct Options {
    bool dryRun = false;
    std::FILE* log = nullptr;       // one line per file and key changed
    std::FILE* progress = nullptr;  // the progress line, redrawn in place
    bool judgeChanges = false;      // compare each replaced file's bytes
  };
  explicit RunReport(const Options& options);
  // Attaches itself to the registry until Finish (and with a dry run holds
  // the registry's writes until then).
  ~RunReport() override;
  // Lets go of the registry (a dry run's held writes are forgotten, so that
  // reads see the image again) and ends the progress line. Done by the
  // destructor too.
  void Finish();
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  bool WillChangeFile(const FileAction& action) override;
  void DidChangeFile(const FileAction& action, bool done) override;
  bool SeesFile(const std::string& dest, bool onDisk) const override;
  bool WillChangeShortcut(const std::string& target, bool remove) override;
  void OnRegistryChange(platform::RegistryChange&& change) override;
  // Only a dry run's plan and a log name the keys; a real run counts them.
  bool WantsChangeText() const override;

  const std::vector<FileAction>& Files() const { return m_files; }
  // The registry's changes, kept in a dry run (a real run only counts them).
  const std::deque<platform::RegistryChange>& Keys() const { return m_keys; }
  const std::vector<std::string>& Shortcuts() const { return m_shortcuts; }
  // Files copied or appended, and their bytes.
  std::size_t FilesWritten() const { return m_written; }
  std::uint64_t BytesWritten() const { return m_bytes; }
  std::size_t FilesDeleted() const { return m_deleted; }
  // Whether the run changed the image: a file's content, a registry value,
  // a key. A repeated installation copies its files again, but over the
  // same bytes; that is no change. (Judged only with `judgeChanges`.)
  bool Changed() const { return m_changed; }
  // Registry values written (an installation) or values and keys deleted
  // (a removal).
  std::size_t Registrations(bool install) const;

  // "installed the kit from D:\ into /img: 12 files (3456 bytes), 9 registrations"
  std::string Summary(bool install, const std::string& source, const std::string& image) const;
  // Bytes the files copied need on each drive ("C:\") beside its free
  // bytes: what a dry run reports of the space.
  struct DriveSpace {
    std::string drive;
    std::uint64_t needed = 0;
    std::uint64_t free = 0;
  };
  std::vector<DriveSpace> SpaceByDrive() const;
  // The plan as text, one action a line.
  std::string PlanText() const;
  // Every action, as the --json result's arrays.
  nlohmann::ordered_json ActionsJson() const;

  // Ends the progress line so that later messages start on a line of their own.
  void EndProgress();

 private:
  void Log(const std::string& line);
  void NoteSeen(const FileAction& action);
  void ShowProgress(const std::string& current, bool force);

  Options m_options;
  std::vector<FileAction> m_files;
  // A deque: a run of thousands of keys is not copied as it grows.
  std::deque<platform::RegistryChange> m_keys;
  std::vector<std::string> m_shortcuts;
  std::size_t m_written = 0;
  std::uint64_t m_bytes = 0;
  std::size_t m_deleted = 0;
  std::size_t m_valuesSet = 0;     // registry values written
  std::size_t m_registryDeleted = 0;  // registry values and keys deleted
  std::uint64_t m_startNanos = 0;
  std::uint64_t m_lastDrawNanos = 0;
  bool m_progressShown = false;
  bool m_changed = false;
  bool m_finished = false;
  // A dry run's files as its refused effects left them, by upper-case path.
  std::map<std::string, bool> m_seen;
  std::string m_replacedContent;  // the file the copy under way replaces
};
