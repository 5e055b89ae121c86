// What an installation or removal run does, told as it does it: every file
// copied, expanded, moved aside or deleted, and the shortcut made or taken
// away. The run asks its observer before each effect; an observer that
// answers false refuses the effect, and the run goes on as if it had been
// done. So one walk of the engine serves a real run (the observer only
// watches: the log, the progress line, the summary) and a dry run (the
// observer writes the plan down and refuses everything).
//
//   RunContext& run = app.m_run;
//   run.m_pObserver = &plan;   // before the run; the observer outlives it
//
// Registry changes are told by the registry itself
// (platform/registry/registry_change_observer.h).
#pragma once

#include <cstdint>
#include <string>

struct FileAction {
  enum class Kind { kCopy, kAppend, kMoveAside, kRestore, kDelete };
  Kind kind = Kind::kCopy;
  std::string source;  // Windows path; empty for a deletion
  std::string dest;    // Windows path
  std::uint64_t size = 0;
  bool replaces = false;  // a file is at the destination already
};

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // Before the file work: true lets it happen.
  virtual bool WillChangeFile(const FileAction& action) = 0;
  // After it: whether it was done (for a refused effect, whether it would
  // have been: the source opens). A failed copy is tried again from the
  // next disk's folder, so only what was done is what the run did.
  virtual void DidChangeFile(const FileAction& action, bool done) = 0;
  // Whether the file `dest` is there as the run goes: `onDisk`, unless an
  // earlier effect the observer refused would have made or deleted it.
  virtual bool SeesFile(const std::string& dest, bool onDisk) const {
    (void)dest;
    return onDisk;
  }
  // Before the Start-menu shortcut to `target` is made (or, with
  // `remove`, taken away): true lets it happen.
  virtual bool WillChangeShortcut(const std::string& target, bool remove) = 0;
};

// Asks `observer` when there is one; without one every effect happens.
inline bool MayChangeFile(RunObserver* observer, const FileAction& action) {
  return !observer || observer->WillChangeFile(action);
}
inline void TellFileChanged(RunObserver* observer, const FileAction& action, bool done) {
  if (observer) observer->DidChangeFile(action, done);
}
inline bool FileSeen(const RunObserver* observer, const std::string& dest, bool onDisk) {
  return observer ? observer->SeesFile(dest, onDisk) : onDisk;
}
inline bool MayChangeShortcut(RunObserver* observer, const std::string& target, bool remove) {
  return !observer || observer->WillChangeShortcut(target, remove);
}
