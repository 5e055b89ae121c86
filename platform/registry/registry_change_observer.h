// Registry changes told as they are made, and writes held back: what a
// setup run's log, summary and dry run need of the registry, without every
// caller of the registry calls reporting its own changes.
//
// Only successful changes are told. While writes are held, changes are made
// in memory only: reads see them, no hive file is written or locked, and
// ending the hold forgets them (the next read loads the files again). A dry
// run holds the writes so that the calls it makes answer as in a real run.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct RegistryChange {
  enum class Kind { kKeyCreated, kValueSet, kValueDeleted, kKeyDeleted };
  Kind kind = Kind::kValueSet;
  std::string key;    // "HKLM\SOFTWARE\..." or "HKCU\..."
  std::string value;  // the value's name; empty for the default value and for keys
  std::string data;   // the value as text: a string, a decimal DWORD, else hex bytes
  // False for a value written over the same type and data.
  bool changed = true;
};

class RegistryChangeObserver {
 public:
  virtual ~RegistryChangeObserver() = default;
  // Called under the registry's lock: it must not call the registry. The
  // change is the observer's to keep.
  virtual void OnRegistryChange(RegistryChange&& change) = 0;
  // Whether the changes are to name their key, value and data; without
  // them a change tells only its kind and whether it changed anything. (The
  // text of a change costs more than the change itself.)
  virtual bool WantsChangeText() const { return true; }
};

// One observer for the process at a time; nullptr for none. Not owned.
void SetRegistryChangeObserver(RegistryChangeObserver* observer);

// Holds the writes from now on (true) or ends the hold, forgetting the
// changes held (false).
void HoldRegistryWrites(bool hold);

}  // namespace platform
