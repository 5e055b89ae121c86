/*
 * Keeps the state that the wizard's pages share and offers them their common services. Pages reach
 * the object through Current(), swap themselves in with SetCurrentDialog and leave through
 * ConfirmExit or Finish. Between messages OnIdle gives the current page a turn while polling is
 * switched on.
 */
#include "setup/wizard/setup_wizard_app.h"

#include "platform/win_types.h"
#include "platform/ui/window.h"
#include "platform/ui/window_styles.h"
#include "resources/resource_ids.h"
#include "setup/app/running_apps.h"
#include "setup/wizard/message_dlg.h"
#include "setup/wizard/setup_dlg.h"

std::uint32_t ConfirmExitTextId(bool defaultLanguageStep, bool removing) {
  // Tested first, so the default-language text wins when both flags are set.
  if (defaultLanguageStep) return IDS_CONFIRM_EXIT_DEFAULT_LANGUAGE;
  if (removing) return IDS_CONFIRM_EXIT_REMOVAL;
  return IDS_CONFIRM_EXIT_INSTALL;
}

CSetupWizardApp::CSetupWizardApp() {
  // Only the first object registers itself. The destructor clears the slot only if it holds this
  // very object, so a second one can come and go without disturbing the first.
  if (CurrentSetupAppSlot() == nullptr) SetCurrentSetupApp(this);
}

CSetupWizardApp::~CSetupWizardApp() {
  if (CurrentSetupAppSlot() == this) SetCurrentSetupApp(nullptr);
}

CSetupWizardApp* CSetupWizardApp::Current() { return dynamic_cast<CSetupWizardApp*>(platform::Application::Current()); }

// Only the pointer changes hands: the previous page is neither closed nor deleted, which is left
// to the caller or the page itself.
CSetupDlg* CSetupWizardApp::SetCurrentDialog(CSetupDlg* dialog) {
  CSetupDlg* previous = m_pCurrentDlg;
  m_pCurrentDlg = dialog;
  return previous;
}

bool CSetupWizardApp::LoadResString(std::string& text, std::uint32_t id) const {
  return m_resources.LoadResString(text, id);
}

std::string CSetupWizardApp::LoadResString(std::uint32_t id) const {
  std::string text;
  // The result is ignored, so a missing string comes back as empty text.
  LoadResString(text, id);
  return text;
}

bool CSetupWizardApp::ConfirmExit() {
  CMessageDlg box(ConfirmExitTextId(m_bDefaultLanguageStep, m_bRemoving), IDS_SETUP_TITLE,
                  platform::MB_YESNO | platform::MB_ICONEXCLAMATION);
  return box.DoModal() == platform::IDOK;
}

void CSetupWizardApp::Finish() {
  ReleaseResources();
  if (m_pMainWnd != nullptr) m_pMainWnd->DestroyWindow();
}

std::uint32_t CSetupWizardApp::RunningAppsMask() { return ScanRunningApps(); }

bool CSetupWizardApp::OnIdle(long count) {
  // The page gets its turn only once the platform has no idle work left. After that the result is
  // true while polling is on, even without a current page.
  if (platform::Application::OnIdle(count)) return true;
  if (!m_bPollDialog) return false;
  if (m_pCurrentDlg != nullptr) m_pCurrentDlg->OnIdleWork();
  return true;
}
