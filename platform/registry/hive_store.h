// The hives of the current machine image as this process sees them: each is
// read once and read again only when its file changed on disk. Changes are
// made under the hive's file lock on a freshly checked copy and written back
// before the call returns, or, inside a transaction, when it commits: the
// transaction keeps the lock of each hive it changed until then, so the file
// cannot change under it. The caller serialises calls (one lock for all).
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry/hive.h"

namespace platform {

enum class HiveId { kMachine, kUser };

// The hive, up to date with its file; null (with `error` set to a Windows
// code) when there is no current machine image. A missing file reads as a
// hive without keys.
Hive* CurrentHive(HiveId id, long& error);

// For a process that runs for a moment (one tool command): a hive read once
// is not looked at on disk again before each call, only before a change
// (which always reads the file anew when it changed, under the lock).
void ReadHivesOnce(bool once);

// A change for ChangeHive: any callable `long(Hive&)`, referred to rather
// than held (it must outlive the call), so that passing one costs nothing.
class HiveChange {
 public:
  template <typename Change>
  HiveChange(const Change& change)  // NOLINT(google-explicit-constructor): made where a change is passed
      : change_(&change),
        run_([](const void* change, Hive& hive) -> long { return (*static_cast<const Change*>(change))(hive); }) {}

  long operator()(Hive& hive) const { return run_(change_, hive); }

 private:
  const void* change_;
  long (*run_)(const void*, Hive&);
};

// Runs `change` on the up-to-date hive while holding its file lock and, when
// the hive was modified, writes it back. Fails, leaving file and hive as they
// were, when the hive is damaged (ERROR_BADDB), when a Wine server runs for
// the image (ERROR_BUSY) or when the file cannot be written.
long ChangeHive(HiveId id, HiveChange change);

// Transactions nest; the outermost end commits.
void BeginHiveTransaction();
// Writes each hive the open transaction changed, once, and lets go of the
// locks; the first failure's code (the changes of a hive that fails are
// dropped, as a write-through change's would be).
long CommitHives();
long EndHiveTransaction();

// Commits what is pending, then forgets every hive.
void ForgetHives();

// While held, ChangeHive changes the hives in memory only; ending the hold
// forgets them (registry_change_observer.h).
void HoldHiveWrites(bool hold);

// Moved by every change, load and drop of a hive (RegistryChangeCount).
std::uint64_t HiveChangeCount();

// The current time as a FILETIME, for key write times.
std::uint64_t HiveClock();

// The thread's last failure message (see RegistryLastError).
std::string& LastHiveProblem();

}  // namespace platform
