/*
 * Carries out an installation or a removal with no windows: the command line or a ready request
 * goes through the core's start-up, and the options then choose the direction. The free functions
 * parse the same text on their own, so the question can be answered before an application object
 * exists.
 */
#include "setup/app/unattended_app.h"

#include "setup/app/command_line.h"

CUnattendedApp::CUnattendedApp() : m_pPrevious(CurrentSetupAppSlot()) { SetCurrentSetupApp(this); }

// Puts back the slot's earlier holder, so nested objects must end in the reverse order of their
// making.
CUnattendedApp::~CUnattendedApp() { SetCurrentSetupApp(m_pPrevious); }

UnattendedResult CUnattendedApp::Run(const std::string& commandLine, RunObserver* observer) {
  m_run.m_pObserver = observer;
  m_core.BeginStartUp(commandLine);
  // The flag is true for installing, hence the negation: "/s /u" passes false.
  return m_core.RunUnattended(!WantsUnattendedRemoval(m_strOptions));
}

UnattendedResult CUnattendedApp::Run(const StartRequest& request, RunObserver* observer) {
  m_run.m_pObserver = observer;
  m_core.BeginStartUp(request);
  return m_core.RunUnattended(!WantsUnattendedRemoval(m_strOptions));
}

bool IsUnattendedCommandLine(const std::string& commandLine) {
  std::string source, modules, options;
  ParseCommandLineText(CommandLineAfterMarker(commandLine), source, modules, options);
  return WantsUnattendedRun(options);
}

bool IsUnattendedRemovalCommandLine(const std::string& commandLine) {
  std::string source, modules, options;
  ParseCommandLineText(CommandLineAfterMarker(commandLine), source, modules, options);
  return WantsUnattendedRun(options) && WantsUnattendedRemoval(options);
}

std::string SourceFolderOfCommandLine(const std::string& commandLine) {
  std::string source, modules, options;
  ParseCommandLineText(CommandLineAfterMarker(commandLine), source, modules, options);
  return source;
}
