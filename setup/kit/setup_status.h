// The record an installation run hands from its starter down to every package
// and file entry it touches: what has been copied, the state of the run, the
// disk the next worker starts at and whether existing files are copied again.
// The worker thread writes it while the user-interface thread reads it, so
// every number is one atomic word and the current-file text is exchanged
// under a lock: a reader never sees a half-replaced text.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <string>
#include <vector>

enum SetupState : std::int32_t {
  stateIdle = 0,            // nothing running (initial, and after a finished run was handled)
  stateRunning = 1,         // copying
  stateFinished = 2,        // the worker has left its loop (also after a cancel request)
  stateNeedDisk = 3,        // a source file cannot be opened
  stateDiskFull = 4,        // a copy failed and the destination drive has no room for it
  stateNoAccess = 5,        // a copy failed for another reason
  stateRegisterFailed = 6,  // a tool registration failed; the worker turns it back into 1
};

class CSetupStatus {
 public:
  CSetupStatus() = default;
  CSetupStatus(const CSetupStatus&) = delete;
  CSetupStatus& operator=(const CSetupStatus&) = delete;

  // The start values of a run: nothing done, idle, not busy, no current file,
  // disk 1, the given recopy flag, no total.
  void Reset(bool recopyFiles);

  void SetCurrentFile(const std::string& path);
  std::string GetCurrentFile() const;

  // Split files within this run. A restart at the failing disk visits that
  // disk's entries again, and a continuation part appended once must not be
  // appended twice; with recopy off, the parts of a file this run has just
  // made are still needed. Destinations compare without regard to case.
  void NoteFileMade(const std::string& dest);
  void NotePartAppended(const std::string& dest, const std::string& part);
  bool WasFileMade(const std::string& dest) const;
  bool WasPartAppended(const std::string& dest, const std::string& part) const;

  std::atomic<std::uint32_t> m_dwBytesDone{0};  // expected sizes of the entries copied
  std::atomic<std::int32_t> m_nState{stateIdle};
  std::atomic<std::uint32_t> m_bBusy{0};        // 1 while the worker sets its own states
  std::atomic<std::uint16_t> m_nDisk{1};        // where the next worker starts; the failing disk
  std::atomic<bool> m_bRecopyFiles{true};       // copy files that already exist
  std::atomic<std::uint32_t> m_dwBytesTotal{0}; // bytes the whole run copies

 private:
  mutable std::mutex m_currentFileLock;
  std::string m_strCurrentFile;  // destination of the file being copied
  // Files made are only listed as they come (most runs have no parts and
  // never ask); they go into the map, in order, at the next part or question.
  void SortInMadeFilesLocked() const;

  mutable std::mutex m_splitFilesLock;
  mutable std::vector<std::string> m_madeUnsorted;                             // destinations, as given
  mutable std::unordered_map<std::string, std::set<std::string>> m_madeFiles;  // destination -> parts appended
};
