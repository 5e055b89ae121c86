/*
 * Gives every wizard page its life cycle: start-up, closing on OK, the exit question on cancel,
 * and painting. The pages share one slot in the wizard application, the current dialog. OnCancel
 * claims it for this page and passes it to the interruption dialog once the user agrees to leave;
 * the destructor clears it if it still names the dying page.
 */
#include "setup/wizard/setup_dlg.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include "platform/ui/icons.h"
#include "platform/ui/system_metrics.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

void RepaintFrame() {
  platform::Application* app = platform::Application::Current();
  if (app != nullptr && app->m_pMainWnd != nullptr) app->m_pMainWnd->UpdateWindow();
}

}  // namespace

// No window is made here: Create leads to the pure virtual InitControls, so a page has to call it
// from its own constructor or later.
CSetupDlg::CSetupDlg(std::uint16_t nIDTemplate, platform::Window* pParentWnd)
    : platform::Dialog(nIDTemplate, pParentWnd),
      m_hIcon(platform::LoadIconResource(IDR_MAINFRAME)),
      m_nHalfCaption(platform::GetSystemMetrics(platform::SM_CYCAPTION) / 2) {}

CSetupDlg::~CSetupDlg() {
  // The wizard's current dialog never names a dialog that is gone.
  if (CSetupWizardApp* app = CSetupWizardApp::Current(); app && app->GetCurrentDialog() == this) {
    app->SetCurrentDialog(nullptr);
  }
}

bool CSetupDlg::Create(std::uint16_t nIDTemplate, platform::Window* pParentWnd) {
  return platform::Dialog::Create(nIDTemplate, pParentWnd);
}

bool CSetupDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  CenterWindow();
  // A child dialog is never the active window; its caption is drawn as if it were.
  SendNcActivate(true);
  InitControls();
  if (platform::Application* app = platform::Application::Current()) app->FlushKeyboardInput();
  return true;
}

void CSetupDlg::OnOK() {
  EndDialog(platform::IDOK);
  DestroyWindow();
  RepaintFrame();
}

void CSetupDlg::OnCancel() {
  CSetupWizardApp* app = CSetupWizardApp::Current();
  if (app != nullptr) app->SetCurrentDialog(this);
  // Read before the question is asked, because the message box takes the focus.
  const int focusId = GetFocusId();
  if (GetDlgItem(platform::IDCANCEL) != nullptr && app != nullptr && app->ConfirmExit()) {
    DestroyWindow();
    RepaintFrame();
    CSetupEndDlg* end = new CSetupEndDlg();
    app->SetCurrentDialog(end);
    // The page must come from `new`, and callers must not touch it afterwards. The slot already
    // names `end`, so the destructor leaves it alone.
    delete this;
    return;
  }
  if (focusId != 0) GotoDlgCtrl(focusId);
}

void CSetupDlg::OnIdleWork() {}

void CSetupDlg::OnPaint(QPainter& painter, const platform::Rect& update) {
  if (!IsIconic()) {
    platform::Dialog::OnPaint(painter, update);
    return;
  }
  const platform::Rect client = GetClientRect();
  // WM_ICONERASEBKGND: the icon sits on the dialog's own background.
  painter.fillRect(0, 0, client.Width(), client.Height(), QApplication::palette().window());
  const int cx = platform::GetSystemMetrics(platform::SM_CXICON);
  const int cy = platform::GetSystemMetrics(platform::SM_CYICON);
  // Adding 1 rounds an odd remainder up: a client width of 101 and an icon of 32 give 70 / 2 = 35.
  const int x = (client.Width() - cx + 1) / 2;
  const int y = (client.Height() - cy + 1) / 2;
  m_hIcon.paint(&painter, x, y, cx, cy);
}

std::optional<QBrush> CSetupDlg::OnCtlColor() const { return m_hBkBrush; }

void CSetupDlg::OnSysColorChange() {
  m_hBkBrush = QBrush(QApplication::palette().color(QPalette::Button));
}
