#include "setup/wizard/progress_dlg.h"

#include <chrono>

#include <QPainter>
#include <QPalette>
#include <QApplication>

#include "platform/ui/window_styles.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/engine/disk_folders.h"
#include "setup/engine/run_leftovers.h"
#include "setup/wizard/insert_disk_dlg.h"
#include "setup/wizard/message_dlg.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/run_refusal.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/setup_success_dlg.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

// The current-file text is read as a 1024-byte buffer holds it.
constexpr int kFileTextBuffer = 1024;

constexpr std::chrono::milliseconds kRefreshInterval{50};

void SetPolling(bool on) { wizard::State().m_bPollDialog = on; }

}  // namespace

void CProgressBar::Attach(platform::Control* control) {
  m_pControl = control;
  if (m_pControl == nullptr) return;
  m_pControl->SetDrawItem([this](QPainter& painter, const platform::Rect& item) {
    DrawItem(painter, item, m_nPercent);
  });
}

void CProgressBar::SetPos(int percent) {
  const auto value = static_cast<std::int16_t>(percent);
  if (value == m_nPercent) return;
  m_nPercent = value;
  if (m_pControl == nullptr) return;
  m_pControl->Invalidate();
  m_pControl->UpdateWindow();
}

void CProgressBar::DrawItem(QPainter& painter, const platform::Rect& item, int percent) {
  const QPalette& palette = QApplication::palette();
  // Rectangle() with the black pen and the window brush: right and bottom
  // edges are one pixel inside the item, as GDI draws them.
  painter.setPen(Qt::black);
  painter.setBrush(palette.color(QPalette::Base));
  painter.drawRect(item.left, item.top, item.Width() - 1, item.Height() - 1);
  painter.setPen(Qt::white);
  painter.drawLine(item.left + 1, item.bottom - 1, item.right - 1, item.bottom - 1);
  painter.drawLine(item.right - 1, item.bottom - 1, item.right - 1, item.top);
  platform::Rect fill{item.left + 1, item.top + 1, item.right - 1, item.bottom - 1};
  fill.right = fill.left + percent * (fill.right - fill.left - 4) / 100 + 4;
  painter.fillRect(fill.left, fill.top, fill.Width(), fill.Height(), palette.color(QPalette::Highlight));
}

CProgressDlg::CProgressDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_PROGRESS, pParentWnd) {
  m_workerArgs.run = &wizard::State().m_run;
  m_workerArgs.status = &m_status;
  m_workerArgs.cancelRequested = &m_bCancel;
  Create(IDD_PROGRESS, pParentWnd);
}

CProgressDlg::~CProgressDlg() {
  // The thread object waits for a worker still running; the record and
  // the cancel flag it uses live in this object.
  m_bCancel = true;
  m_pThread.reset();
  if (CSetupWizardApp* app = CSetupWizardApp::Current(); app && app->GetCurrentDialog() == this) SetPolling(false);
}

void CProgressDlg::ResetRun() {
  m_bar.SetPos(0);
  m_bCancel = false;
  m_status.Reset(wizard::State().m_bOverwrite);
  SetDlgItemText(IDC_CURRENT_FILE, "");
  SetWindowText(m_strCaption);
  m_status.m_dwBytesTotal = GetRunTotalBytes(wizard::State().m_run);
}

bool CProgressDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  m_bar.Attach(GetDlgItem(IDC_PROGRESS_BAR));
  const std::string caption = GetWindowText();
  m_strCaption = caption.substr(0, caption.find(':'));
  m_strSavedSourceDir = wizard::State().GetSourceDir();
  ResetRun();
  StartWorker();
  return true;
}

void CProgressDlg::StartWorker() {
  m_pThread.reset();  // the previous worker has ended
  SetPolling(true);
  // Judged before each disk's first file, as the unattended run judges it;
  // a refusal is shown by the idle poll, once this page is up.
  m_nRefusalId = wizard::RunRefusalTextId(wizard::State().m_run, wizard::State().m_kit, true, m_status.m_nDisk);
  if (m_nRefusalId != 0) return;
  RemoveRunLeftovers(wizard::State().m_run, wizard::State().m_kit);
  m_status.m_nState = stateRunning;
  m_status.m_bBusy = 0;
  m_pThread = platform::WorkerThread::CreateSuspended(&InstallThreadProc, &m_workerArgs);
  if (m_pThread) m_pThread->ResumeThread();
}

bool CProgressDlg::TryNextDiskFolder() { return ::TryNextDiskFolder(wizard::State().m_run, m_status.m_nDisk); }

void CProgressDlg::StopWorker() {
  if (m_pThread) m_pThread->WaitForSingleObject(platform::INFINITE);
}

void CProgressDlg::OnIdleWork() {
  if (m_nRefusalId != 0) {
    EndWithMessage(m_nRefusalId);
    return;
  }
  switch (m_status.m_nState.load()) {
    case stateNeedDisk:
      SetPolling(false);
      StopWorker();
      if (TryNextDiskFolder()) {
        StartWorker();
      } else {
        // This page stays open behind the prompt.
        wizard::MakeCurrent(new CInsertDiskDlg(m_status.m_nDisk, this));
      }
      return;
    case stateDiskFull:
      EndWithMessage(IDS_DISK_FULL);
      return;
    case stateNoAccess:
      EndWithMessage(IDS_NO_ACCESS);
      return;
    default:
      break;
  }
  // A worker that ended without naming why (a package step failed without a
  // state of its own) would leave the page waiting for ever: it is taken as
  // a folder that cannot be written. Its last state is read after its end.
  if (m_pThread && m_pThread->WaitForSingleObject(0) == platform::WAIT_OBJECT_0 &&
      m_status.m_nState == stateRunning) {
    EndWithMessage(IDS_NO_ACCESS);
    return;
  }
  const bool finished = m_status.m_nState == stateFinished;
  // The idle loop polls about every 10 ms; the file name and the bar are
  // redrawn at most every kRefreshInterval, which a reader cannot tell
  // apart and which keeps the waiting user-interface thread nearly idle.
  const auto now = std::chrono::steady_clock::now();
  if (!finished && now - m_lastRefresh < kRefreshInterval) return;
  m_lastRefresh = now;
  std::string shown;
  GetDlgItemText(IDC_CURRENT_FILE, shown, kFileTextBuffer);
  const std::string current = m_status.GetCurrentFile();
  if (current != shown) SetDlgItemText(IDC_CURRENT_FILE, current);
  m_bar.SetPos(ProgressPercent(m_status.m_dwBytesDone, m_status.m_dwBytesTotal));
  if (finished) Succeed();
}

void CProgressDlg::Succeed() {
  m_status.m_nState = stateIdle;
  SetPolling(false);
  m_bar.SetPos(100);
  StopWorker();
  m_pThread.reset();
  CSetupDlg::OnOK();
  wizard::MakeCurrent(new CSetupSuccessDlg());
  delete this;
}

void CProgressDlg::EndWithMessage(std::uint32_t textId) {
  SetPolling(false);
  StopWorker();
  m_pThread.reset();
  CMessageDlg message(textId, IDS_SETUP_TITLE, platform::MB_OK | platform::MB_ICONHAND);
  message.DoModal();
  DestroyWindow();
  wizard::MakeCurrent(new CSetupEndDlg());
  delete this;
}

void CProgressDlg::OnCancel() {
  m_bCancel = true;
  // The worker notices the request before its next package.
  StopWorker();
  SetPolling(false);
  const int focusId = GetFocusId();
  CSetupWizardApp* app = CSetupWizardApp::Current();
  if (GetDlgItem(platform::IDCANCEL) != nullptr && app != nullptr && app->ConfirmExit()) {
    m_pThread.reset();
    DestroyWindow();
    if (app->m_pMainWnd != nullptr) app->m_pMainWnd->UpdateWindow();
    wizard::MakeCurrent(new CSetupEndDlg());
    delete this;
    return;
  }
  // Resumed: the run starts again at disk 1 from the folder it started with.
  if (focusId != 0) GotoDlgCtrl(focusId);
  wizard::State().SetSourceDir(m_strSavedSourceDir);
  ResetRun();
  StartWorker();
}

void CProgressDlg::Abandon() {
  SetPolling(false);
  StopWorker();
  DestroyWindow();
  delete this;
}
