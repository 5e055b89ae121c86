// The progress page (138): runs the installation on one worker thread,
// shows the file being copied and a percentage bar, and moves the wizard on
// when the worker stops: to the next DISKn folder or the disk prompt, to a
// message and the interruption page, or to the success page. Cancel waits
// for the worker's current package, then asks; declining restarts at disk 1.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/core/worker_thread.h"
#include "setup/engine/install_worker.h"
#include "setup/kit/setup_status.h"
#include "setup/wizard/setup_dlg.h"

class QPainter;

// The owner-drawn bar: a frame and a highlight-coloured fill of the
// percentage, with a 4-pixel stub at 0 %.
class CProgressBar {
 public:
  void Attach(platform::Control* control);
  // Repaints at once when the percentage changed.
  void SetPos(int percent);
  int GetPos() const { return m_nPercent; }
  static void DrawItem(QPainter& painter, const platform::Rect& item, int percent);

 private:
  platform::Control* m_pControl = nullptr;
  std::int16_t m_nPercent = 0;
};

class CProgressDlg : public CSetupDlg {
 public:
  explicit CProgressDlg(platform::Window* pParentWnd = nullptr);
  ~CProgressDlg() override;

  bool OnInitDialog() override;
  void InitControls() override {}
  void OnCancel() override;
  // A new worker from m_nDisk on, with polling on.
  virtual void StartWorker();
  // Moves the source from the folder of the previous disk to that of the missing one.
  virtual bool TryNextDiskFolder();
  // The idle poll of the worker's state.
  void OnIdleWork() override;

  // Ends this page without a worker (the disk prompt's Cancel): destroys
  // the window and deletes the object.
  void Abandon();

  const CSetupStatus& Status() const { return m_status; }
  int Percent() const { return m_bar.GetPos(); }

 private:
  // The start values, the caption and the total of a run from disk 1.
  void ResetRun();
  void StopWorker();
  void EndWithMessage(std::uint32_t textId);
  void Succeed();

  CProgressBar m_bar;
  std::atomic<bool> m_bCancel{false};
  CSetupStatus m_status;
  InstallWorkerArgs m_workerArgs;
  std::unique_ptr<platform::WorkerThread> m_pThread;
  std::string m_strSavedSourceDir;
  std::string m_strCaption;
  std::uint32_t m_nRefusalId = 0;  // the message of a run refused before its first file
  std::chrono::steady_clock::time_point m_lastRefresh{};  // the last redraw of the file and the bar
};
