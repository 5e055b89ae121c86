#include "setup/engine/install_worker.h"

#include <string>

#include "platform/registry/registry_transaction.h"
#include "setup/app/setup_app_state.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/run_packages.h"
#include "setup/engine/setup_status.h"

namespace {

void SetOwnState(CSetupStatus& status, SetupState state) {
  status.m_bBusy = 1;
  status.m_nState = state;
  status.m_bBusy = 0;
}

bool HasWordDir() {
  std::string wordDir;
  GetWordDir(wordDir);
  return wordDir != kNoWordDir;
}

}  // namespace

void RunInstallWorker(CSetupStatus& status, std::atomic<bool>& cancelRequested) {
  CSetupAppState& app = SetupApp();
  // Each package's registration reaches the hives in one write.
  platform::RegistryTransaction run;
  SetOwnState(status, stateRunning);
  // Wider than a disk number, so that the last disk of a full kit ends the loop.
  for (std::size_t disk = status.m_nDisk; disk <= app.m_kit.GetDiskCount(); ++disk) {
    // The manual package goes only where there is a Word folder; it is looked
    // for again on each disk, since the source folder it may fall back on
    // changes between disks.
    for (const std::string& name : RunPackageNames(app, HasWordDir())) {
      if (cancelRequested.exchange(false)) {
        SetOwnState(status, stateFinished);
        return;
      }
      if (!app.m_kit.InstallPackageDisk(name, static_cast<std::uint16_t>(disk), status)) {
        status.m_nDisk = static_cast<std::uint16_t>(disk);
        return;
      }
      if (status.m_nState == stateRegisterFailed) {
        app.m_bProofFilesMissing = true;
        status.m_nState = stateRunning;
      }
    }
  }
  SetOwnState(status, stateFinished);
}

unsigned InstallThreadProc(void* args) {
  auto* worker = static_cast<InstallWorkerArgs*>(args);
  RunInstallWorker(*worker->status, *worker->cancelRequested);
  return 0;
}

std::uint32_t GetRunTotalBytes() {
  const CSetupAppState& app = SetupApp();
  std::uint32_t total = 0;
  for (const std::string& name : RunPackageNames(app)) total += app.m_kit.GetPackageSize(name, true);
  return total;
}

int ProgressPercent(std::uint32_t bytesDone, std::uint32_t bytesTotal) {
  if (bytesTotal == 0) return 100;
  return static_cast<int>(std::uint64_t{bytesDone} * 100 / bytesTotal);
}
