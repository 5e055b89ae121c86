#include "setup/engine/install_worker.h"

#include <string>

#include "platform/registry/registry_transaction.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/run_context.h"
#include "setup/engine/run_packages.h"
#include "setup/kit/setup_kit.h"
#include "setup/kit/setup_status.h"

namespace {

void SetOwnState(CSetupStatus& status, SetupState state) {
  status.m_bBusy = 1;
  status.m_nState = state;
  status.m_bBusy = 0;
}

bool HasWordDir(RunContext& run) {
  std::string wordDir;
  GetWordDir(run, wordDir);
  return wordDir != kNoWordDir;
}

}  // namespace

void RunInstallWorker(RunContext& run, CSetupStatus& status, std::atomic<bool>& cancelRequested) {
  // Each package's registration reaches the hives in one write.
  platform::RegistryTransaction transaction;
  SetOwnState(status, stateRunning);
  const std::size_t diskCount = run.m_pKit != nullptr ? run.m_pKit->GetDiskCount() : 0;
  // Wider than a disk number, so that the last disk of a full kit ends the loop.
  for (std::size_t disk = status.m_nDisk; disk <= diskCount; ++disk) {
    // The manual package goes only where there is a Word folder; it is looked
    // for again on each disk, since the source folder it may fall back on
    // changes between disks.
    for (const std::string& name : RunPackageNames(run, HasWordDir(run))) {
      if (cancelRequested.exchange(false)) {
        SetOwnState(status, stateFinished);
        return;
      }
      if (!run.m_pKit->InstallPackageDisk(name, static_cast<std::uint16_t>(disk), status)) {
        status.m_nDisk = static_cast<std::uint16_t>(disk);
        return;
      }
      if (status.m_nState == stateRegisterFailed) {
        run.m_bProofFilesMissing = true;
        status.m_nState = stateRunning;
      }
    }
  }
  SetOwnState(status, stateFinished);
}

unsigned InstallThreadProc(void* args) {
  auto* worker = static_cast<InstallWorkerArgs*>(args);
  RunInstallWorker(*worker->run, *worker->status, *worker->cancelRequested);
  return 0;
}

std::uint32_t GetRunTotalBytes(const RunContext& run) {
  if (run.m_pKit == nullptr) return 0;
  std::uint32_t total = 0;
  for (const std::string& name : RunPackageNames(run)) total += run.m_pKit->GetPackageSize(name, true);
  return total;
}

int ProgressPercent(std::uint32_t bytesDone, std::uint32_t bytesTotal) {
  if (bytesTotal == 0) return 100;
  return static_cast<int>(std::uint64_t{bytesDone} * 100 / bytesTotal);
}
