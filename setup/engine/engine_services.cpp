/*
 * Passes the kit's entry work on to the engine's functions, adding what each needs from the run:
 * the context for folders, the inventory for removal and the observer for changes.
 */
#include "setup/engine/engine_services.h"

#include "setup/engine/file_entry.h"
#include "setup/engine/install_locations.h"

// Names are matched exactly, case included; one outside these four gives an empty string.
std::string EngineServices::MacroFolder(const std::string& name) const {
  std::string value;
  if (name == "SRCDIR") {
    GetSourceDir(m_run, value);
  } else if (name == "TOOLDIR") {
    GetToolDir(m_run, value);
  } else if (name == "WORDDIR") {
    GetWordDir(m_run, value);
  } else if (name == "TEMPLATEDIR") {
    GetTemplateDir(m_run, value);
  }
  return value;
}

std::string EngineServices::ProofFolder() const {
  std::string folder;
  GetToolDir(m_run, folder);
  return folder;
}

bool EngineServices::CopyFile(const CSetupFile& entry, const std::string& source, const std::string& dest) const {
  return CopyEntryFile(entry, source, dest);
}

bool EngineServices::Install(const CSetupFile& entry, std::uint16_t disk, CSetupStatus& status) const {
  // The observer is read from the run at each call, so one set after this object was attached
  // still takes effect.
  return InstallEntry(entry, disk, status, m_run.m_pObserver);
}

std::uint32_t EngineServices::SpaceNeeded(const CSetupFile& entry, bool full) const {
  return EntrySpaceNeeded(entry, full);
}

bool EngineServices::IsPresent(const CSetupFile& entry) const { return IsEntryPresent(entry); }

bool EngineServices::Remove(const CSetupFile& entry) const {
  return RemoveEntry(m_run.m_inventory, entry, m_run.m_pObserver);
}
