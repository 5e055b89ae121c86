// What a kit's file entries and word keys ask of the installation run they
// serve: the folders their path macros name, the file work (copy, install,
// size, presence, removal) and the shared proofing folder a registration
// points at. The kit only describes; the installation engine does the work,
// so it implements this interface (setup/engine/engine_services.h) and the
// owner of a kit attaches it with CSetupKit::SetEntryServices. The kit's
// walks hand it on to every package, entry and word key copy they make.
//
// An entry without services is one that belongs to no run: its macros name
// no folder, it installs nothing (Install and CopyFile answer false), it
// needs its full size, it is never present and removing it does nothing.
#pragma once

#include <cstdint>
#include <string>

class CSetupFile;
class CSetupStatus;

class KitEntryServices {
 public:
  virtual ~KitEntryServices() = default;

  // The folder that macro `name` ("SRCDIR", "TOOLDIR", "WORDDIR",
  // "TEMPLATEDIR") stands for, ending in a backslash; empty for any other name.
  virtual std::string MacroFolder(const std::string& name) const = 0;
  // The shared proofing folder, ending in a backslash.
  virtual std::string ProofFolder() const = 0;

  // The file entry's operations, as CSetupFile declares them.
  virtual bool CopyFile(const CSetupFile& entry, const std::string& source, const std::string& dest) const = 0;
  virtual bool Install(const CSetupFile& entry, std::uint16_t disk, CSetupStatus& status) const = 0;
  virtual std::uint32_t SpaceNeeded(const CSetupFile& entry, bool full) const = 0;
  virtual bool IsPresent(const CSetupFile& entry) const = 0;
  virtual bool Remove(const CSetupFile& entry) const = 0;
};
