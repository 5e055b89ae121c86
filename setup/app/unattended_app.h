// lexinstall's application object for an unattended run ("/s"): the
// application state, the resource languages and the start-up steps without
// any window, so that the program can install or remove a kit without
// loading the window system's libraries at all.
#pragma once

#include <string>

#include "setup/app/command_line.h"
#include "setup/app/resource_language.h"
#include "setup/app/setup_app_core.h"
#include "setup/app/setup_app_state.h"
#include "setup/app/unattended_result.h"

class RunObserver;

class CUnattendedApp : public CSetupAppState {
 public:
  // The object is the current application while it lives.
  CUnattendedApp();
  ~CUnattendedApp() override;

  // Reads `commandLine` (marker, folders and options) and installs disk 1 of
  // every package, or removes every package with "/s /u". `observer`, when
  // given, is told of (and asked before) every file and shortcut change.
  UnattendedResult Run(const std::string& commandLine, RunObserver* observer = nullptr);
  // The same for a request read already.
  UnattendedResult Run(const StartRequest& request, RunObserver* observer = nullptr);
  // One line naming why the run failed; empty after success.
  std::string DescribeOutcome(UnattendedResult result) const { return m_core.DescribeUnattendedResult(result); }

 private:
  CResourceLanguage m_resources{m_strModuleDir, m_nResourceLanguage};
  CSetupAppCore m_core{*this, m_resources};
  CSetupAppState* m_pPrevious;
};

// Whether the command line (marker and all) asks for an unattended run.
bool IsUnattendedCommandLine(const std::string& commandLine);
// Whether it asks for an unattended removal ("/s /u").
bool IsUnattendedRemovalCommandLine(const std::string& commandLine);
// The source folder it names.
std::string SourceFolderOfCommandLine(const std::string& commandLine);
