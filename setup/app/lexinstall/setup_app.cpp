/*
 * Carries one setup start from the command line to either a finished unattended run or an open
 * wizard dialog. Questions about the machine and the kit are passed on to the core object, which
 * in turn works on this application's state. InitInstance looks at the options only after
 * BeginStartUp has been given the command line, and creates the frame before any dialog that takes
 * it as parent.
 */
#include "setup/app/lexinstall/setup_app.h"


#include "platform/ui/window_styles.h"
#include "resources/resource_ids.h"
#include "setup/app/command_line.h"
#include "setup/app/lexinstall/first_dialog.h"
#include "setup/wizard/message_dlg.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/setup_frame.h"

CSetupApp::CSetupApp(std::string commandLine) : m_strCommandLine(std::move(commandLine)) {}

CSetupApp::~CSetupApp() {
  // The frame is a member here and is destroyed before the base class's destructor runs, which
  // would otherwise find m_pMainWnd pointing at a dead window.
  if (m_pFrame && m_pMainWnd == m_pFrame.get()) m_pMainWnd = nullptr;
}

bool CSetupApp::IsDedadeAppRunning() { return m_core.IsDedadeAppRunning(); }

bool CSetupApp::GetRunningApps(int& count, std::string& first, std::string& second) {
  return m_core.GetRunningApps(count, first, second);
}

bool CSetupApp::IsDedade97Installed() { return m_core.IsDedade97Installed(); }

bool CSetupApp::HasForeignPackage() { return m_bForeign; }

std::uint16_t CSetupApp::CountToolPackages() { return m_core.CountToolPackages(); }

UnattendedResult CSetupApp::RunUnattended(bool install) { return m_core.RunUnattended(install); }

void CSetupApp::ParseCommandLine(const std::string& text) { m_core.ParseCommandLine(text); }

bool CSetupApp::IsUnattendedStart() const {
  // Parses into locals, so it can be asked before InitInstance without changing any start-up
  // state.
  std::string source, modules, options;
  ParseCommandLineText(CommandLineAfterMarker(m_strCommandLine), source, modules, options);
  return WantsUnattendedRun(options);
}

bool CSetupApp::InitInstance() {
  m_core.BeginStartUp(m_strCommandLine);
  if (WantsUnattendedRun(m_strOptions)) {
    m_nOutcome = RunUnattended(!WantsUnattendedRemoval(m_strOptions));
    return false;
  }
  SetCurrentDialog(nullptr);
  CreateFrame();
  if (!m_core.LoadKit()) {
    // Start-up has failed, yet true is returned: the message loop must run for the interruption
    // dialog to be answered.
    StopWithMessage(IDS_KIT_NOT_FOUND);
    return true;
  }
  m_core.ApplyKit(false);
  if (!IsDedade97Installed()) {
    StopWithMessage(IDS_ZEZIVI_NOT_FOUND);
    return true;
  }
  OpenFirstDialog(m_core.ChooseFirstDialog());
  return true;
}

int CSetupApp::ExitInstance() {
  CSetupWizardApp::ExitInstance();
  return static_cast<int>(m_nOutcome);
}

void CSetupApp::CreateFrame() {
  m_pFrame = std::make_unique<CSetupFrame>();
  m_pFrame->Create(LoadResString(IDS_SETUP_TITLE), platform::WS_OVERLAPPEDWINDOW);
  m_pMainWnd = m_pFrame.get();
  m_pFrame->ShowWindow(platform::SW_SHOWMAXIMIZED);
  m_pFrame->UpdateWindow();
}

void CSetupApp::StopWithMessage(std::uint32_t textId) {
  CMessageDlg message(textId, IDS_SETUP_TITLE, platform::MB_OK | platform::MB_ICONHAND);
  message.DoModal();
  m_nFirstDialog = IDD_SETUP_END;
  SetCurrentDialog(new CSetupEndDlg(m_pMainWnd));
}

void CSetupApp::OpenFirstDialog(std::uint16_t id) {
  m_nFirstDialog = id;
  SetCurrentDialog(CreateFirstWizardDialog(id, m_pMainWnd));
}
