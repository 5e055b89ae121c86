// The engine's side of the kit's entry services: a kit whose entries should
// install into, size against or remove from a run's folders gets this
// object attached (CSetupKit::SetEntryServices), and every entry and word key
// copy its walks make then resolves its macros from the run's context and
// does its file work here.
#pragma once

#include "setup/engine/run_context.h"
#include "setup/kit/kit_entry_services.h"

class EngineServices final : public KitEntryServices {
 public:
  explicit EngineServices(RunContext& run) : m_run(run) {}

  std::string MacroFolder(const std::string& name) const override;
  std::string ProofFolder() const override;
  bool CopyFile(const CSetupFile& entry, const std::string& source, const std::string& dest) const override;
  bool Install(const CSetupFile& entry, std::uint16_t disk, CSetupStatus& status) const override;
  std::uint32_t SpaceNeeded(const CSetupFile& entry, bool full) const override;
  bool IsPresent(const CSetupFile& entry) const override;
  bool Remove(const CSetupFile& entry) const override;

  RunContext& Run() const { return m_run; }

 private:
  RunContext& m_run;
};
