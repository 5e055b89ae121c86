// The install worker's loop, apart from any thread or dialog: the progress
// dialog runs it on its worker thread, the tests call it directly.
//
// The walk is disk-major: every package of the run for disk 1, then every
// one for disk 2, and so on, so each disk is asked for once. A request to
// cancel is honoured between packages.
#pragma once

#include <atomic>
#include <cstdint>

class CSetupStatus;
struct RunContext;

// Installs the packages of `run` (RunPackageNames) from its kit, from
// status.m_nDisk up to the kit's last disk. Ends with stateFinished (all
// disks done, or a cancel request seen and cleared), or with the failing
// file's state and the failing disk in status.m_nDisk. A failed
// registration sets the run's m_bProofFilesMissing and the run goes on.
void RunInstallWorker(RunContext& run, CSetupStatus& status, std::atomic<bool>& cancelRequested);

// The thread entry: runs the worker on the given context, status and cancel
// flag, all of which outlive the thread.
struct InstallWorkerArgs {
  RunContext* run = nullptr;
  CSetupStatus* status = nullptr;
  std::atomic<bool>* cancelRequested = nullptr;
};
unsigned InstallThreadProc(void* args);

// Bytes the whole run copies: the full sizes of its packages.
std::uint32_t GetRunTotalBytes(const RunContext& run);

// The percentage shown: bytes done x 100 / total (in 64 bits, so a run of
// more than 42 MB does not wrap), 100 for a total of 0.
int ProgressPercent(std::uint32_t bytesDone, std::uint32_t bytesTotal);
