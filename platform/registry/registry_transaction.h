// A run of registry changes (an installation, a removal, one tool command)
// that reaches the hive files at its commit points instead of with every
// call: each hive is changed in memory and written once per commit,
// atomically and under its file lock, which the run holds from its first
// change of that hive to the commit. The calls keep their results; a failure
// that would have stopped a call's own write is the result of the run's first
// change of that hive, and a write that fails at the commit (Wine started for
// the image meanwhile, a full disk) is the commit's result. A crash
// before a commit leaves the files as the last commit wrote them.
//
// Outside a transaction every call writes at once.
#pragma once

namespace platform {

// Transactions nest: the outermost end commits. Process-wide, shared by all
// threads.
void BeginRegistryTransaction();
// Writes what the open transaction changed so far and lets go of the hive
// locks; the transaction stays open. ERROR_SUCCESS when there was nothing
// to write (and outside a transaction).
long CommitRegistryChanges();
// Ends the innermost transaction; the outermost commits.
long EndRegistryTransaction();

// A transaction as a scope: begins on construction, commits at the end of
// the scope unless Commit() was the last thing done.
class RegistryTransaction {
 public:
  RegistryTransaction() { BeginRegistryTransaction(); }
  ~RegistryTransaction() { EndRegistryTransaction(); }
  RegistryTransaction(const RegistryTransaction&) = delete;
  RegistryTransaction& operator=(const RegistryTransaction&) = delete;

  // Writes the changes so far; the scope goes on.
  long Commit() { return CommitRegistryChanges(); }
};

}  // namespace platform
